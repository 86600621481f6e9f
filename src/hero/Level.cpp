/*
 * Publishes the level as a service and keeps a handle to its hero, which Update goes on looking up
 * by tag until one is found.
 */
#include "hero/Level.h"

#include "hero/Hero.h"
#include "hero/HeroTags.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::HeroGame {

void Level::Awake() { _instance = engine::Handle<Level>(this); }

void Level::Update() {
    if (!_hero) hero();
}

Hero* Level::hero() {
    if (!_hero) {
        if (engine::GameObject* go = engine::GameObject::FindWithTag(Tags::Hero)) _hero = engine::Handle<Hero>(go->GetComponent<Hero>());
    }
    return _hero.get();
}

}  // namespace Glintfield::HeroGame
