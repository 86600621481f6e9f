/*
 * Builds the whole demo scene in one call: the camera, a row of sprites, a walled box with bodies
 * above it, a particle emitter and a canvas with a panel and a scroll list. Two local helpers make
 * the plain sprites and the walls, and UIBuilder makes the interface. The world objects are placed
 * in world units, the interface in canvas units.
 */
#include "scenes/EngineDemoScene.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIBuilder.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {
namespace {

using engine::Color;
using engine::SpriteCache;
using engine::UIBuilder;
using engine::Vector2;
using engine::Vector3;

// Returns the renderer so that a caller can adjust it further; the calls below take it as it is.
engine::SpriteRenderer* Sprite(const std::string& name, const std::string& sprite, Vector3 pos, float scale, int order,
                               const std::string& layer = "Default") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = SpriteCache::Get(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// The collider and the picture get the same size, so the bodies stop where the wall is seen to be.
// There is no Rigidbody2D, so the wall stays in place.
void Wall(const std::string& name, Vector2 center, Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->AddComponent<engine::BoxCollider2D>()->set_size(size);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = SpriteCache::Get("Hero/wall_tile");
    // Tiled drawing repeats the tile over the size instead of stretching it.
    r->drawMode = engine::SpriteDrawMode::Tiled;
    r->size = size;
}

}  // namespace

void BuildEngineDemo() {
    CreateMainCamera(Color::FromBytes(28, 32, 58));

    // Overlapping pieces: later orders draw on top, the "UI" layer above them all.
    for (int i = 0; i < 6; ++i) {
        // The pieces run from x = -2.6 to 0.5 in steps of 0.62.
        Sprite("Piece" + std::to_string(i), "Items/piece_" + std::to_string(i), {-2.6f + i * 0.62f, 3.0f, 0}, 1.0f, i);
    }
    // Its order of 0 is no higher than the first piece's; the layer is what puts it in front.
    Sprite("OnTop", "Items/multicolor", {1.6f, 3.0f, 0}, 1.1f, 0, "UI");

    // The box and the bodies falling into it.
    Wall("Floor", {0, -4.4f}, {6.4f, 0.3f});
    // The walls' inner faces lie at x = -2.9 and 2.9, and their lower ends at -4.5 reach below the
    // floor's top at -4.25, which leaves no gap in the corners.
    Wall("LeftWall", {-3.05f, -2.4f}, {0.3f, 4.2f});
    Wall("RightWall", {3.05f, -2.4f}, {0.3f, 4.2f});
    for (int i = 0; i < kEngineDemoBodies; ++i) {
        const int color = i % 6;
        engine::GameObject* ball = engine::GameObject::Create("Ball" + std::to_string(i));
        // The integer division i / 20 stacks the balls in bands of 20, each 0.3 higher: ball 45 is
        // in band 2 and starts between 1.1 and 1.3. With x kept within 2.6 of the centre, a ball
        // starts clear of the walls' inner faces.
        ball->transform()->SetPosition({engine::Random::Range(-2.6f, 2.6f), 0.5f + (i / 20) * 0.3f + engine::Random::Range(0.0f, 0.2f), 0});
        ball->transform()->SetLocalScale({0.24f, 0.24f, 1});
        auto* r = ball->AddComponent<engine::SpriteRenderer>();
        r->sprite = SpriteCache::Get("Items/piece_" + std::to_string(color));
        ball->AddComponent<engine::Rigidbody2D>();
        // The radius is in the object's own units; at a scale of 0.24 it comes to 0.12 in the
        // world.
        ball->AddComponent<engine::CircleCollider2D>()->set_radius(0.5f);
    }

    // A burst of sparks above the box.
    engine::GameObject* sparks = engine::GameObject::Create("Sparks");
    sparks->transform()->SetPosition({1.6f, 1.2f, 0});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->emissionRate = 60;
    ps->startColor = Color::FromBytes(255, 220, 120);
    ps->gravity = {0, -2};
    ps->sprite = SpriteCache::Get("Particles/sparkle");

    // The interface: a header panel with text and buttons, and a scroll view.
    engine::Canvas* canvas = UIBuilder::CreateCanvas("Canvas");
    engine::Transform* root = canvas->transform();
    auto* panel = UIBuilder::CreateImage(root, "Panel", SpriteCache::Get("UI/panel"), {660, 220}, {0, 500});
    engine::Text* title = UIBuilder::CreateText(panel->transform(), "Title", "Engine demo", 44, {600, 70}, {0, 55});
    title->bold = true;
    title->outlineWidth = 3;
    title->outlineColor = Color::FromBytes(60, 30, 80);
    // The buttons are children of the panel, so their positions are offsets within it and move
    // with it.
    UIBuilder::CreateButton(panel->transform(), "Play", "Play", {260, 84}, {-150, -40}, SpriteCache::Get("UI/button_green"));
    UIBuilder::CreateButton(panel->transform(), "Shop", "Shop", {260, 84}, {150, -40}, SpriteCache::Get("UI/button_blue"));
    constexpr int kRows = 20;
    constexpr float kRowHeight = 56;
    // The content is 20 * 56 = 1120 units high in a view of 230, so about four rows show at a time
    // and the rest need scrolling.
    engine::ScrollRect* scroll = UIBuilder::CreateScrollView(root, "List", {300, 230}, {-170, 120}, kRows * kRowHeight,
                                                             Color(0, 0, 0, 0.35f));
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    // Rows are placed from the content's centre, top row first.
    for (int i = 0; i < kRows; ++i) {
        // Row 0 sits at 560 - 28 = 532 and the last at 532 - 19 * 56 = -532, so the rows fill the
        // content evenly from edge to edge.
        UIBuilder::CreateText(content, "Row" + std::to_string(i), "Row " + std::to_string(i + 1), 30, {280, 50},
                              {0, kRows * kRowHeight / 2 - kRowHeight / 2 - i * kRowHeight}, engine::TextAnchor::MiddleCenter);
    }
}

}  // namespace Glintfield::Scenes
