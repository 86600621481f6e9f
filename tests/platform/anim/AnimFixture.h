/*
 * Gives the animation tests a live engine and an empty sprite cache. SpriteCache is static, so it
 * is reset on both sides of a test, and sprites put in by one cannot reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace engine::test {

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override { SpriteCache::Reset(); }
    void TearDown() override { SpriteCache::Reset(); }

    // A named 1x1 sprite registered in the cache.
    static SpriteRef PutSprite(const std::string& name) {
        Image img(1, 1);
        for (auto& b : img.rgba) b = 255;
        SpriteRef s = Sprite::FromImage(std::move(img), name);
        SpriteCache::Put(name, s);
        return s;
    }

    GameObject* NewObject(const char* name = "Piece") { return GameObject::Create(name); }

    Animator* AddAnimator(GameObject* go, AnimatorController c) {
        return go->AddComponent<Animator>(std::make_shared<const AnimatorController>(std::move(c)));
    }

    // Built before SetUp and destroyed after TearDown, so an engine exists for the whole test
    // body.
    Engine e;
};

}  // namespace engine::test
