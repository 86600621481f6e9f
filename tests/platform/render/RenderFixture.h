/*
 * Sets up a small headless renderer for a test and turns world positions into pixel colours. SetUp
 * resets the shared sorting layers and sprite cache before it creates the engine, render module
 * and camera; a test then adds sprites, calls ReadPixels on the module and probes the image with
 * At or AtWorld. Image rows run from the top, whereas the probes count y from the bottom.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace engine::test {

struct Rgba {
    int r, g, b, a;
};

// An engine with an offscreen 100 x 100 output and a camera at the origin showing 10 x 10 units
// (10 pixels a unit), background black.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SortingLayers::Reset();
        SpriteCache::Reset();
        engine_ = std::make_unique<Engine>(EngineConfig{.headless = true, .seed = 7});
        module_ = &engine_->AddModule<RenderModule>(CreateOffscreenBackend(100, 100));
        ASSERT_NE(module_->backend(), nullptr);
        GameObject* c = GameObject::Create("Main Camera");
        c->set_tag("MainCamera");
        c->transform()->SetPosition({0, 0, -10});
        camera_ = c->AddComponent<Camera>();
        // Half the visible height: 5 gives 10 units over 100 pixels.
        camera_->orthographicSize = 5;
        camera_->backgroundColor = Color::black();
    }
    void TearDown() override {
        // The module belongs to the engine, so the pointer is cleared before the engine goes.
        module_ = nullptr;
        engine_.reset();
        SpriteCache::Reset();
    }

    // 10 pixels at 10 pixels per unit make a 1-unit sprite, which is why AddSprite can use
    // sizeUnits directly as scale.
    static SpriteRef WhiteSprite(int px = 10, float ppu = 10) {
        Image img(px, px);
        for (auto& b : img.rgba) b = 255;
        return Sprite::FromImage(std::move(img), "white", {0.5f, 0.5f}, ppu);
    }

    SpriteRenderer* AddSprite(Color color, Vector3 pos, int order = 0, const char* layer = "Default", float sizeUnits = 2) {
        GameObject* g = GameObject::Create("Sprite");
        g->transform()->SetPosition(pos);
        g->transform()->SetLocalScale({sizeUnits, sizeUnits, 1});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = white_;
        sr->color = color;
        sr->sortingOrder = order;
        sr->sortingLayerName = layer;
        return sr;
    }

    // Pixel at (x, y) with y counted up from the bottom row.
    static Rgba At(const Image& img, int x, int yUp) {
        // For height 100, yUp 0 reads row 99 and yUp 99 reads row 0.
        const uint8_t* p = img.pixel(x, img.height - 1 - yUp);
        return {p[0], p[1], p[2], p[3]};
    }
    // Screen pixel under a world point.
    Rgba AtWorld(const Image& img, Vector2 w) const {
        const Vector3 s = camera_->WorldToScreenPoint({w.x, w.y, 0});
        // The casts drop the fraction; a point on the right or top edge of the view maps to 100,
        // one past the last pixel.
        return At(img, static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<Engine> engine_;
    RenderModule* module_ = nullptr;
    Camera* camera_ = nullptr;
    SpriteRef white_ = WhiteSprite();
};

}  // namespace engine::test
