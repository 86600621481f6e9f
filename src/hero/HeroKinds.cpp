/*
 * Turns a kind name from a level into a working object. Build looks the name up in a table and
 * runs the matching function, which reads the optional fields through FieldReader and then adds
 * tag, layer, colliders, sprites, children and behaviour to the object it is given. Tags and
 * layers are the contract with the behaviours, whose rays and contact handlers select by them, so
 * changing one here changes who sees or reacts to the object. Bad field values fall back to
 * defaults and building goes on.
 */
#include "hero/HeroKinds.h"

#include <cmath>
#include <functional>
#include <map>

#include "hero/FieldReader.h"
#include "hero/Gadgets.h"
#include "hero/Goblin.h"
#include "hero/Gold.h"
#include "hero/Hero.h"
#include "hero/HeroTags.h"
#include "hero/Liquid.h"
#include "hero/PinLong.h"
#include "hero/Princess.h"
#include "hero/Spawners.h"
#include "platform/anim/CharacterSkeletons.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::HeroGame {

using engine::GameObject;
using engine::Vector2;

namespace {

// Drawing order of the level's layers.
constexpr int kOrderWall = 0, kOrderPin = 10, kOrderProp = 20, kOrderActor = 30, kOrderEffect = 40;

void SetLayer(GameObject& go, const char* layer) { go.set_layer(engine::LayerMask::NameToLayer(layer)); }

engine::SpriteRenderer* AddSprite(GameObject& go, const char* name, int order, Vector2 tiledSize = {0, 0}) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(name);
    sr->sortingOrder = order;
    // A width of 0, the default, keeps the sprite at its own size; a positive width tiles it over
    // the given area.
    if (tiledSize.x > 0) {
        sr->drawMode = engine::SpriteDrawMode::Tiled;
        sr->size = tiledSize;
    }
    return sr;
}

engine::Rigidbody2D* AddBody(GameObject& go, engine::RigidbodyType2D type, float mass = 1) {
    auto* rb = go.AddComponent<engine::Rigidbody2D>();
    rb->set_bodyType(type);
    // Only dynamic bodies get a mass; for kinematic ones the argument is ignored.
    if (type == engine::RigidbodyType2D::Dynamic) rb->set_mass(mass);
    return rb;
}

engine::BoxCollider2D* AddBox(GameObject& go, Vector2 size, Vector2 offset = {}, bool trigger = false) {
    auto* c = go.AddComponent<engine::BoxCollider2D>();
    c->set_size(size);
    c->set_offset(offset);
    c->set_isTrigger(trigger);
    return c;
}

engine::CircleCollider2D* AddCircle(GameObject& go, float radius, Vector2 offset = {}) {
    auto* c = go.AddComponent<engine::CircleCollider2D>();
    c->set_radius(radius);
    c->set_offset(offset);
    return c;
}

GameObject* Child(GameObject& parent, const std::string& name, Vector2 at = {}) {
    GameObject* c = GameObject::Create(name, parent.transform());
    c->transform()->SetLocalPosition({at.x, at.y, 0});
    return c;
}

void AddFire(GameObject& parent, Vector2 at) {
    GameObject* fire = Child(parent, "Fire", at);
    auto* ps = fire->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->emissionRate = 40;
    ps->startSpeed = {0.5f, 1.5f};
    ps->startSize = {0.2f, 0.4f};
    ps->direction = 90;
    ps->spreadAngle = 50;
    ps->shapeRadius = 0.3f;
    ps->startColor = engine::Color::FromBytes(255, 200, 60);
    ps->endColor = engine::Color(0.9f, 0.2f, 0.05f, 0);
    ps->sortingOrder = kOrderEffect;
    // Starts switched off with playOnAwake false, so whoever lights it must both activate the
    // object and call Play, as the magma contacts of hero and goblin do.
    fire->SetActive(false);
}

// Hero, princess and goblins: a body at the feet, the skeleton drawn at `scale`, a fire effect.
void Character(GameObject& go, const char* tag, const char* layer, std::shared_ptr<const engine::SkeletonData> rig, float mass) {
    go.set_tag(tag);
    SetLayer(go, layer);
    auto* rb = AddBody(go, engine::RigidbodyType2D::Dynamic, mass);
    // Keeps the actor upright: without it a knock could tip the box over, and the walking probes
    // assume feet below and body above.
    rb->set_freezeRotation(true);
    rb->set_linearDrag(2);
    // The centre is raised by half the height, so the box spans y 0 to 1.3 and the object's
    // position is the feet.
    auto* box = AddBox(go, {0.7f, 1.3f}, {0, 0.65f});
    box->set_friction(0);
    GameObject* skin = Child(go, "Skeleton");
    // The scale is on the child, so the drawing shrinks to half while the collider on the parent
    // keeps its size.
    skin->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* sk = skin->AddComponent<engine::SkeletonAnimation>();
    sk->sortingOrder = kOrderActor;
    sk->Initialize(std::move(rig));
    AddFire(go, {0, 0.6f});
}

using Kind = std::function<void(const FieldReader&, GameObject&)>;

void Wall(const FieldReader& r, GameObject& go) {
    const Vector2 size = r.Vec2("size", {2, 0.5f});
    const std::string look = r.OneOf("look", {"wall", "ground"}, "ground");
    // Ground on the Static layer is what the hero's wall probe, the goblins' line of sight and the
    // coins' ground check look for. Both looks behave alike.
    go.set_tag(Tags::Ground);
    SetLayer(go, Layers::Static);
    AddSprite(go, look == "wall" ? "Hero/wall_tile" : "Hero/ground_tile", kOrderWall, size)->size = size;
    AddBox(go, size);
}

// A pin lies along its outward direction; its root is turned so local +x points out.
void Pin(const FieldReader& r, GameObject& go) {
    const float length = r.Float("length", 3);
    const std::string out = r.OneOf("out", {"left", "right", "up", "down"}, "left");
    // The left-over case is "left". For "down" the root is turned by 270 degrees, so local +x,
    // where the handle sits, points down the screen.
    const float angle = out == "right" ? 0 : out == "up" ? 90 : out == "down" ? 270 : 180;
    go.transform()->SetLocalEulerZ(angle);
    go.set_tag(Tags::Pin);
    SetLayer(go, Layers::Drag);
    AddBody(go, engine::RigidbodyType2D::Kinematic);
    // The touch area is a little thicker than the rod so a finger finds it.
    AddBox(go, {length, 0.6f}, {}, true);
    AddSprite(go, "Hero/pin_rod", kOrderPin, {length - 0.3f, 0.96f})->size = {length - 0.3f, 0.96f};
    GameObject* handle = Child(go, "Handle", {length / 2, 0});
    AddSprite(*handle, "Hero/pin_handle", kOrderPin + 1)->color = engine::Color::white();
    handle->transform()->SetLocalScale({0.7f, 0.7f, 1});
    // The root is a trigger on the Drag layer for the finger; this child is the solid rod. Its
    // Static layer and Pin tag make it a wall to the hero and block a goblin's view, while gold
    // lying on it does not count as grounded.
    GameObject* box = Child(go, "Box");
    box->set_tag(Tags::Pin);
    SetLayer(*box, Layers::Static);
    AddBox(*box, {length, 0.26f});
    // Just past the touch area, so the probe does not find the pin itself.
    Child(*box, "Edge", {length / 2 + 0.02f, 0});
    // All positions are local, so the turn of the root carries them along. With length 3 the
    // handle is at 1.5, Edge at 1.52 and To at 2.5.
    GameObject* path = Child(go, "Path");
    Child(*path, "From", {0, 0});
    // Beyond the leading end, so the edge probe (Edge -> To) looks ahead of the pin.
    Child(*path, "To", {length / 2 + 1, 0});
    go.AddComponent<PinLong>();
}

void HeroKind(const FieldReader&, GameObject& go) {
    Character(go, Tags::Hero, Layers::Hero, engine::CharacterSkeletons::Hero(), 10);
    go.AddComponent<Hero>()->speed = 40;
}

void PrincessKind(const FieldReader&, GameObject& go) {
    Character(go, Tags::Princess, Layers::Hero, engine::CharacterSkeletons::Princess(), 10);
    go.AddComponent<Princess>();
}

void GoblinKind(const FieldReader&, GameObject& go) {
    Character(go, Tags::Goblin, Layers::Goblin, engine::CharacterSkeletons::Goblin(), 10);
    // Replaces the speed of 25 that the Goblin constructor sets.
    go.AddComponent<Goblin>()->speed = 35;
}

void Coins(const FieldReader& r, GameObject& go) {
    auto* s = go.AddComponent<GoalSpawner>();
    s->totalCoin = r.Int("count", 30);
    // A count out of range is reported and replaced by the default, not clamped: 500 gives 30
    // coins, not 200.
    if (s->totalCoin < 1 || s->totalCoin > 200) {
        r.Problem(r.Path("count"), "must be 1 to 200");
        s->totalCoin = 30;
    }
}

void Chest(const FieldReader&, GameObject& go) {
    go.set_tag(Tags::Chest);
    auto* rb = AddBody(go, engine::RigidbodyType2D::Dynamic, 3);
    rb->set_freezeRotation(true);
    // The box starts almost at y 0, so the object's position is the base of the chest. The picture
    // is a child so that its scale leaves the collider alone.
    AddBox(go, {1.2f, 0.95f}, {0, 0.48f});
    GameObject* art = Child(go, "Art");
    AddSprite(*art, "Hero/chest_closed", kOrderProp);
    art->transform()->SetLocalScale({0.75f, 0.75f, 1});
    // The same component as on coins; the Chest tag is what makes the hero and the ground probe
    // treat it differently.
    go.AddComponent<Gold>();
}

// Shared by water and lava, which differ only in the prefab the spawner is given. As with coins, a
// count outside 1 to 400 is reported and becomes 60.
void Liquid(const FieldReader& r, GameObject& go, const char* prefab) {
    auto* s = go.AddComponent<DropSpawner>();
    s->DropObject = prefab;
    s->sizeOfLiquid = r.Int("count", 60);
    if (s->sizeOfLiquid < 1 || s->sizeOfLiquid > 400) {
        r.Problem(r.Path("count"), "must be 1 to 400");
        s->sizeOfLiquid = 60;
    }
    s->spread = r.Vec2("spread", {0.25f, 0.25f});
    s->initSpeed = r.Vec2("initSpeed", {0, 0});
}

void Rock(const FieldReader& r, GameObject& go) {
    const float radius = r.Float("radius", 0.4f);
    go.set_tag(Tags::Rock);
    AddBody(go, engine::RigidbodyType2D::Dynamic, 4);
    AddCircle(go, radius);
    AddSprite(go, "Hero/rock", kOrderProp);
    // The scale fits sprite and collider to the wanted radius together. For 0.4 it is about 0.833,
    // and the collider radius of 0.48 set below comes out as 0.48 * 0.833 = 0.4 in the level.
    go.transform()->SetLocalScale({radius / 0.48f, radius / 0.48f, 1});
    // The collider scales with the object: keep its radius in the object's own units.
    go.GetComponent<engine::CircleCollider2D>()->set_radius(0.48f);
}

void Weight(const FieldReader&, GameObject& go) {
    go.set_tag(Tags::Weight);
    auto* rb = AddBody(go, engine::RigidbodyType2D::Dynamic, 20);
    rb->set_freezeRotation(true);
    AddBox(go, {1.1f, 1.15f}, {0, 0});
    AddSprite(go, "Hero/weight", kOrderProp);
}

void Saw(const FieldReader& r, GameObject& go) {
    go.set_tag(Tags::Saw);
    // On the Static layer a saw blocks a goblin's line of sight, which checks no tag, but its Saw
    // tag keeps the hero's probe from taking it for a wall.
    SetLayer(go, Layers::Static);
    AddBody(go, engine::RigidbodyType2D::Kinematic);
    AddCircle(go, 0.7f);
    AddSprite(go, "Hero/saw", kOrderProp);
    // One full turn per second by default; the negative sign turns it clockwise. The kinematic
    // body above makes Rotate turn it through physics.
    go.AddComponent<Rotate>()->degreesPerSecond = r.Float("spin", -360);
}

void Cloud(const FieldReader&, GameObject& go) {
    go.set_tag(Tags::ToxicCloud);
    SetLayer(go, Layers::Air);
    // A trigger, so actors move into the cloud instead of being stopped at its edge.
    AddBox(go, {1.7f, 1.0f}, {}, true);
    AddSprite(go, "Hero/toxic_cloud", kOrderEffect);
}

void SwordKind(const FieldReader&, GameObject& go) {
    go.set_tag(Tags::Sword);
    auto* rb = AddBody(go, engine::RigidbodyType2D::Dynamic, 1);
    rb->set_freezeRotation(true);
    // The box begins at y 0, so the sword's position is its lower end. SeekSword compares that
    // with the hero's feet, which makes a sword on his own floor match.
    AddBox(go, {0.5f, 0.9f}, {0, 0.45f});
    GameObject* art = Child(go, "Art", {0, 0.1f});
    AddSprite(*art, "Hero/sword", kOrderProp);
    art->transform()->SetLocalScale({0.5f, 0.5f, 1});
    AddFire(go, {0, 0.5f});
    go.AddComponent<Sword>();
}

// A rope and the plank it holds: a tap on the rope removes both, dropping what lay on the plank.
void RopeKind(const FieldReader& r, GameObject& go) {
    const float length = r.Float("length", 2);
    const Vector2 plank = r.Vec2("plank", {2, 0.3f});
    // The line runs from the plank's centre up to `length`. Its name is built from the object's
    // own, because Rope::Update compares names to find which rope was tapped.
    GameObject* line = Child(go, go.name() + " Line", {0, length / 2});
    SetLayer(*line, Layers::Rope);
    AddBox(*line, {0.6f, length}, {}, true);
    AddSprite(*line, "Hero/rope", kOrderPin, {0.16f, length})->size = {0.16f, length};
    line->AddComponent<Rope>();
    GameObject* board = Child(go, "Plank");
    // Acts like a closed pin: solid, a wall to the hero, and not ground for the coins lying on it.
    board->set_tag(Tags::Pin);
    SetLayer(*board, Layers::Static);
    AddBox(*board, plank);
    AddSprite(*board, "Hero/wall_tile", kOrderWall, plank)->size = plank;
}

// A box that slides between two markers on a tap of its handle.
void Pad(const FieldReader& r, GameObject& go) {
    const Vector2 size = r.Vec2("size", {2, 0.5f});
    const float travel = r.Float("travel", 2);
    const bool vertical = r.Bool("vertical", false);
    const std::string start = r.OneOf("start", {"centre", "near", "far"}, "centre");
    GameObject* path = Child(go, "Path");
    // Order: centre, right, left. A tap sends the box to "left" when it is left of (below, for a
    // vertical pad) the centre... so "left" is the far marker on the other side.
    Child(*path, "Center");
    Child(*path, "Right", vertical ? Vector2{0, travel} : Vector2{-travel, 0});
    Child(*path, "Left", vertical ? Vector2{0, -travel} : Vector2{travel, 0});
    // Uses the same offsets as the markers. With travel 2, "near" starts a horizontal box at x -2
    // and the first tap sends it to 2; from "centre" the first tap sends it to -2.
    const Vector2 at = start == "near" ? (vertical ? Vector2{0, travel} : Vector2{-travel, 0})
                       : start == "far" ? (vertical ? Vector2{0, -travel} : Vector2{travel, 0}) : Vector2{};
    // Path and BoxZone are both children of the root, and Path stays at its origin, so the local
    // positions of box and markers can be compared directly.
    GameObject* zone = Child(go, "BoxZone", at);
    zone->set_tag(Tags::Ground);
    SetLayer(*zone, Layers::Static);
    AddBody(*zone, engine::RigidbodyType2D::Kinematic);
    AddBox(*zone, size);
    AddSprite(*zone, "Hero/ground_tile", kOrderWall + 1, size)->size = size;
    // MoveablePad relies on this nesting: the handle's parent is the box to move and its
    // grandparent is the root that holds Path. The layer must match the one its touch ray uses.
    GameObject* handle = Child(*zone, "Handle");
    SetLayer(*handle, Layers::IgnoreRaycast);
    // Larger than the box by 0.2 on each side and 0.3 above and below, to be easier to hit with a
    // finger.
    AddBox(*handle, {size.x + 0.4f, size.y + 0.6f}, {}, true);
    GameObject* knob = Child(*handle, "Knob");
    AddSprite(*knob, "Hero/pin_handle", kOrderPin + 2);
    knob->transform()->SetLocalScale({0.6f, 0.6f, 1});
    handle->AddComponent<MoveablePad>()->isVertical = vertical;
}

void Spinner(const FieldReader& r, GameObject& go) {
    const float length = r.Float("length", 2.4f);
    // Counts as ground and as a wall while it turns, so it can turn the hero round and let gold
    // settle on it.
    go.set_tag(Tags::Ground);
    SetLayer(go, Layers::Static);
    AddBody(go, engine::RigidbodyType2D::Kinematic);
    AddBox(go, {length, 0.3f});
    AddSprite(go, "Hero/ground_tile", kOrderWall + 1, {length, 0.3f})->size = {length, 0.3f};
    GameObject* hub = Child(go, "Hub");
    AddSprite(*hub, "Hero/pin_handle", kOrderPin);
    hub->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // At the default 100 degrees per second a full turn takes 3.6 seconds.
    go.AddComponent<Rotate>()->degreesPerSecond = r.Float("spin", 100);
}

void WayPointKind(const FieldReader& r, GameObject& go) {
    go.set_tag(Tags::WayPoint);
    // Centred 0.75 above the object, so the default height of 1.5 starts at its position; a height
    // of 3 would reach from -0.75 to 2.25. It is a trigger, so goblins turn at it without being
    // blocked.
    AddBox(go, r.Vec2("size", {0.3f, 1.5f}), {0, 0.75f}, true);
}

const std::map<std::string, Kind, std::less<>>& Kinds() {
    // Built on the first call and shared afterwards. Lookups need the exact spelling and case, and
    // a kind added here must also be added to HeroKinds::Names, which is a separate list.
    static const std::map<std::string, Kind, std::less<>> m = {
        {"Wall", Wall},
        {"Pin", Pin},
        {"Hero", HeroKind},
        {"Princess", PrincessKind},
        {"Goblin", GoblinKind},
        {"Coins", Coins},
        {"Chest", Chest},
        {"Water", [](const FieldReader& r, GameObject& go) { Liquid(r, go, "Hero/WaterDrop"); }},
        {"Lava", [](const FieldReader& r, GameObject& go) { Liquid(r, go, "Hero/LavaDrop"); }},
        {"Rock", Rock},
        {"Weight", Weight},
        {"Saw", Saw},
        {"ToxicCloud", Cloud},
        {"Sword", SwordKind},
        {"Rope", RopeKind},
        {"Pad", Pad},
        {"Spinner", Spinner},
        {"WayPoint", WayPointKind},
    };
    return m;
}

}  // namespace

bool HeroKinds::Build(const std::string& kind, const FieldReader& r, GameObject& go) {
    const auto it = Kinds().find(kind);
    // An unknown kind leaves the object untouched and records no problem; the false result is the
    // only sign the caller gets.
    if (it == Kinds().end()) return false;
    it->second(r, go);
    return true;
}

const char* const* HeroKinds::Names() {
    // The closing nullptr marks the end for callers, who get no count, so it must stay last.
    static const char* const names[] = {"Wall", "Pin", "Hero", "Princess", "Goblin", "Coins", "Chest", "Water", "Lava",
                                        "Rock", "Weight", "Saw", "ToxicCloud", "Sword", "Rope", "Pad", "Spinner", "WayPoint", nullptr};
    return names;
}

}  // namespace Glintfield::HeroGame
