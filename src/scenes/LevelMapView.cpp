/*
 * Builds the level map out of world objects under one inactive "LevelsMap" object.
 * MapPointPosition sets the layout: level points, waypoints, path dots, the map's upper edge and
 * the camera bounds are computed from it. BuildLevelMap lays the scenery first, then makes a
 * waypoint and a point per level, and at the end connects the character, its mover and the camera
 * to the LevelsMap component.
 */
#include "scenes/LevelMapView.h"

#include <cmath>
#include <string>

#include "match3/map/LevelsMap.h"
#include "match3/map/MapCamera.h"
#include "match3/map/MapLevel.h"
#include "match3/map/MapLevelNumber.h"
#include "match3/map/WaypointsMover.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace Glintfield::Scenes {

using engine::GameObject;
using engine::SpriteCache;
using engine::Vector3;
namespace Map = Scripts::MapScripts;

namespace {

constexpr float kBottom = -6.0f;   // lower edge of the map picture
constexpr float kFirstY = -3.4f;   // level 1
constexpr float kStepY = 1.5f;     // between two levels
// The path swings at most 1.5 to either side, which leaves room for scenery up to this edge. The
// camera bounds use the same width.
constexpr float kHalfWidth = 3.3f;
constexpr float kTileHeight = 10.0f;

engine::SpriteRenderer* Sprite(GameObject* go, const char* sprite, int order, float scale = 1) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = SpriteCache::Get(sprite);
    sr->sortingOrder = order;
    // A scale of 1 leaves the transform untouched. BuildPoint relies on this: it sets 0.8 on the
    // point before calling here, and that must survive.
    if (scale != 1) go->transform()->SetLocalScale({scale, scale, 1});
    return sr;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    return go;
}

// Makes one level's point with its lock, stars and number, and hands MapLevel the handles to the
// parts it works with. The point is scaled to 0.8, so the children's offsets shrink with it: the
// stars' 0.72 becomes 0.576 in the world.
GameObject* BuildPoint(GameObject* points, GameObject* waypoint, int n) {
    GameObject* point = Child(points, "Level" + std::to_string(n), MapPointPosition(n));
    point->transform()->SetLocalScale({0.8f, 0.8f, 1});
    Sprite(point, "Map/level_open", 0);
    point->AddComponent<engine::CircleCollider2D>()->set_radius(0.62f);
    auto* level = point->AddComponent<Map::MapLevel>();
    level->Number = n;
    level->PathPivot = waypoint->handle();

    GameObject* lock = Child(point, "Lock", {0, 0, 0});
    Sprite(lock, "Map/level_locked", 1);
    level->Lock = lock->handle();

    // Three stars in an arc over the point, the middle one highest.
    GameObject* stars = Child(point, "StarsHoster", {0, 0.72f, 0});
    level->StarsHoster = stars->handle();
    const float xs[] = {-0.45f, 0, 0.45f}, ys[] = {-0.08f, 0.06f, -0.08f};
    // The slots pair loop index and field, so i = 0 fills Star1 and i = 2 fills Star3.
    engine::Handle<GameObject>* slots[] = {&level->Star1, &level->Star2, &level->Star3};
    for (int i = 0; i < 3; ++i) {
        GameObject* back = Child(stars, "StarBack" + std::to_string(i + 1), {xs[i], ys[i], 0});
        Sprite(back, "UI/star_empty", 2, 0.32f);
        // The filled star lies over the empty one, one sorting step higher and slightly larger, so
        // it hides the empty star while it is shown.
        GameObject* star = Child(stars, "Star" + std::to_string(i + 1), {xs[i], ys[i], 0});
        Sprite(star, "UI/star_filled", 3, 0.34f);
        *slots[i] = star->handle();
    }
    GameObject* solid = Child(point, "SolidStarsHoster", {0, 0.72f, 0});
    level->SolidStarsHoster = solid->handle();
    // These four are alternatives at one spot, numbered from zero stars to three; their scale
    // grows from 0.30 to 0.42.
    engine::Handle<GameObject>* solidSlots[] = {&level->SolidStars0, &level->SolidStars1, &level->SolidStars2, &level->SolidStars3};
    for (int i = 0; i < 4; ++i) {
        GameObject* s = Child(solid, "SolidStars" + std::to_string(i), {0, 0, 0});
        Sprite(s, i == 0 ? "UI/star_empty" : "UI/star_filled", 3, 0.3f + 0.04f * i);
        *solidSlots[i] = s->handle();
    }
    solid->SetActive(false);

    // The caller supplies the parent and gets the new object back. Order -1 puts the glow behind
    // the point's own picture at 0.
    level->idleEffect = [](engine::Transform& parent) {
        GameObject* fx = GameObject::Create("IdleCircleMapEffect", &parent);
        Sprite(fx, "Map/highlight", -1);
        return fx;
    };

    // The number sits on a holder under the point and moves itself under "WorldCanvas".
    GameObject* holder = Child(point, "NumberHolder", {0, 0.02f, 0});
    GameObject* number = Child(holder, "Number", {0, 0, 0});
    auto* text = number->AddComponent<engine::TextMesh>();
    text->characterSize = 0.42f;
    text->bold = true;
    text->outlineWidth = 0.05f;
    text->outlineColor = engine::Color::FromBytes(30, 40, 90);
    // Above the point's sprites, which use 0 to 3, and below the character at 20.
    text->sortingOrder = 8;
    number->AddComponent<Map::MapLevelNumber>();
    return point;
}

void BuildScenery(GameObject* map, int levels) {
    // The map ends 4 units above the last level. Ten levels put that point at 10.1 and the top at
    // 14.1, so tiles start at -6, 4 and 14, and the last one runs past the top.
    const float top = MapPointPosition(levels).y + 4.0f;
    GameObject* ground = Child(map, "Ground", {0, 0, 0});
    int tile = 0;
    for (float y = kBottom; y < top; y += kTileHeight, ++tile) {
        GameObject* t = Child(ground, "Meadow" + std::to_string(tile), {0, y + kTileHeight / 2, 1});
        Sprite(t, "Map/meadow", -100);
        t->transform()->SetLocalScale({kHalfWidth * 2 / 6.0f, 1.0f, 1});
    }
    // The path: dots between each two points.
    GameObject* path = Child(map, "PathDots", {0, 0, 0});
    // The dots stand at a quarter, a half and three quarters of the way, clear of the points
    // themselves. A single level gets no dots.
    for (int n = 1; n < levels; ++n) {
        const Vector3 a = MapPointPosition(n), b = MapPointPosition(n + 1);
        for (int k = 1; k <= 3; ++k) {
            const float t = k / 4.0f;
            GameObject* dot = Child(path, "Dot", {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0});
            Sprite(dot, "Map/path_dot", -50, 0.8f);
        }
    }
    // Trees and ponds on the side the path leaves free.
    GameObject* trees = Child(map, "Scenery", {0, 0, 0});
    int i = 0;
    for (float y = kBottom + 1.0f; y < top; y += 1.7f, ++i) {
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // The distance from the middle stays between 2.2 and 2.9, outside the path's widest swing
        // of 1.5.
        const float x = side * (2.55f + 0.35f * std::sin(y * 1.7f));
        GameObject* tree = Child(trees, "Tree", {x, y, 0});
        // Lower trees draw over higher ones.
        Sprite(tree, "Map/tree", -40 - i, 1.0f + 0.15f * std::sin(y));
        if (i % 5 == 2) {
            // Ponds lie on the far side from the path at their height.
            const float pathX = 1.5f * std::sin((y + 0.8f - kFirstY) / kStepY * 0.8f);
            // The path's x above is the curve of MapPointPosition worked back from a height, so a
            // change to that curve must be repeated there.
            GameObject* pond = Child(trees, "Pond", {pathX > 0 ? -2.0f : 2.0f, y + 0.8f, 0});
            Sprite(pond, "Map/pond", -60);
        }
    }
}

}  // namespace

// Levels count from 1: level 1 lies at (0, -3.4), level 2 at about (1.08, -1.9).
Vector3 MapPointPosition(int n) {
    const float i = static_cast<float>(n - 1);
    return {1.5f * std::sin(i * 0.8f), kFirstY + i * kStepY, 0};
}

void BuildLevelMap(int levels) {
    GameObject* map = GameObject::Create("LevelsMap");
    // Built hidden: showing the map (the map state) reads the stars and places the character.
    map->SetActive(false);
    BuildScenery(map, levels);
    Child(map, "WorldCanvas", {0, 0, 0});
    GameObject* waypoints = Child(map, "Waypoints", {0, 0, 0});
    GameObject* points = Child(map, "Points", {0, 0, 0});
    for (int n = 1; n <= levels; ++n) {
        // The waypoint lies 0.42 above its point, and the point keeps a handle to it as its path
        // pivot.
        GameObject* wp = Child(waypoints, "Waypoint" + std::to_string(n), MapPointPosition(n) + Vector3{0, 0.42f, 0});
        BuildPoint(points, wp, n);
    }
    GameObject* character = Child(map, "Character", MapPointPosition(1));
    Sprite(character, "Map/avatar", 20, 0.9f);
    auto* mover = character->AddComponent<Map::WaypointsMover>();
    mover->Path = waypoints->handle();

    auto* levelsMap = map->AddComponent<Map::LevelsMap>();
    levelsMap->Count = levels;
    levelsMap->WaypointsMover = mover;
    levelsMap->TranslationType = Map::TranslationType::Walk;
    levelsMap->IsClickEnabled = true;
    // A tap opens the level-start popup; the character moves only when a level is won.
    levelsMap->IsConfirmationEnabled = true;
    auto* camera = map->AddComponent<Map::MapCamera>();
    // The main camera is taken once, here, so it must exist before the map is built.
    camera->Camera = engine::Camera::main();
    // The same formula as in BuildScenery; the two must agree, or the camera's range and the
    // ground end at different heights.
    const float top = MapPointPosition(levels).y + 4.0f;
    // The order is left, bottom, width, height. Ten levels give -3.3, -6, 6.6 and 20.1.
    camera->Bounds = {-kHalfWidth, kBottom, kHalfWidth * 2, top - kBottom};
    levelsMap->MapCamera = camera;
}

}  // namespace Glintfield::Scenes
