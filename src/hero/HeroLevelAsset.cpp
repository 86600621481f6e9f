/*
 * Turns a parsed level file into game objects and offers the result as an engine prefab. Data
 * flows downward: Build walks the "objects" list, BuildObject creates one object and lets
 * HeroKinds fill it, then BuildObjectInto lays the file's fields over that and recurses into
 * "children". The readers use the object's present values as defaults, so an omitted field usually
 * keeps what the kind set, and this order must stay. Bad input is reported through
 * FieldReader::Problem and building carries on, so one pass can collect many mistakes.
 * RegisterPrefab wraps Build for play, while Levels finds the numbered assets.
 */
#include "hero/HeroLevelAsset.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "hero/Gadgets.h"
#include "hero/Goblin.h"
#include "hero/Gold.h"
#include "hero/Hero.h"
#include "hero/HeroKinds.h"
#include "hero/HeroTags.h"
#include "hero/Level.h"
#include "hero/LevelManager.h"
#include "hero/Liquid.h"
#include "hero/PinLong.h"
#include "hero/Princess.h"
#include "hero/Spawners.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/io/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::HeroGame {

using engine::GameObject;
using engine::Vector2;

namespace {

// Gives the fallback for a missing or malformed colour; only the malformed one is reported. The
// checks on length, '#' and hex digits come first because std::stoul throws on text it cannot
// convert and would stop early at a stray character.
engine::Color ParseColor(const FieldReader& r, const char* key, engine::Color fallback) {
    const std::string s = r.String(key, "");
    if (s.empty()) return fallback;
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        r.Problem(r.Path(key), "must be a colour like \"#RRGGBB\"");
        return fallback;
    }
    // Six hex digits fit in 24 bits, and each cast keeps the lowest byte after the shift:
    // "#FF8000" gives 255, 128, 0.
    const auto v = std::stoul(s.substr(1), nullptr, 16);
    return engine::Color::FromBytes(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

// Reuses the renderer the kind may have added, so a level can change one property, such as the
// colour, and keep the others.
void ReadSprite(const FieldReader& r, GameObject& go) {
    auto* sr = go.GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = go.AddComponent<engine::SpriteRenderer>();
    const std::string name = r.String("name", "");
    if (!name.empty()) {
        if (!engine::SpriteCache::Find(name) && !engine::SpriteCache::Get(name)) r.Problem(r.Path("name"), "no picture named '" + name + "'");
        sr->sprite = engine::SpriteCache::Get(name);
    }
    // The present draw mode is turned into its file word to serve as the default; without that,
    // leaving out "mode" would reset a tiled or sliced sprite to simple.
    const std::string mode = r.OneOf("mode", {"simple", "tiled", "sliced"}, sr->drawMode == engine::SpriteDrawMode::Tiled ? "tiled" : sr->drawMode == engine::SpriteDrawMode::Sliced ? "sliced" : "simple");
    sr->drawMode = mode == "tiled" ? engine::SpriteDrawMode::Tiled : mode == "sliced" ? engine::SpriteDrawMode::Sliced : engine::SpriteDrawMode::Simple;
    sr->size = r.Vec2("size", sr->size);
    sr->sortingOrder = r.Int("order", sr->sortingOrder);
    sr->color = ParseColor(r, "color", sr->color);
    sr->flipX = r.Bool("flipX", sr->flipX);
}

// Adds a body only when the object has none. Type, gravity scale, drag and frozen rotation default
// to the body's own values, so "body" may state just what differs.
void ReadBody(const FieldReader& r, GameObject& go) {
    auto* rb = go.GetComponent<engine::Rigidbody2D>();
    if (!rb) rb = go.AddComponent<engine::Rigidbody2D>();
    const std::string current = rb->bodyType() == engine::RigidbodyType2D::Static ? "Static"
                                : rb->bodyType() == engine::RigidbodyType2D::Kinematic ? "Kinematic" : "Dynamic";
    const std::string type = r.OneOf("type", {"Dynamic", "Kinematic", "Static"}, current);
    rb->set_bodyType(type == "Static" ? engine::RigidbodyType2D::Static
                     : type == "Kinematic" ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
    // Mass is touched only when the file gives it, and a zero or negative mass is reported and
    // leaves the old one in place.
    if (r.Has("mass")) {
        const float m = r.Float("mass", 1);
        if (m <= 0) r.Problem(r.Path("mass"), "must be above 0");
        else rb->set_mass(m);
    }
    rb->set_gravityScale(r.Float("gravityScale", rb->gravityScale()));
    rb->set_linearDrag(r.Float("linearDrag", rb->linearDrag()));
    rb->set_freezeRotation(r.Bool("freezeRotation", rb->freezeRotation()));
}

// The list check comes before anything is removed, so a value of the wrong type leaves the kind's
// colliders alone. An empty list is valid and gives the object no colliders of its own.
void ReadColliders(const FieldReader& r, GameObject& go) {
    const auto& list = r.json();
    if (!list.is_array()) {
        r.Problem(r.path(), "must be a list of colliders");
        return;
    }
    // Colliders given in the file replace the kind's own.
    for (auto* c : go.GetComponents<engine::Collider2D>()) engine::Destroy(c);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each entry gets its own reader with the index in its path, such as "[0]" for the first,
        // so a problem points at the exact collider.
        const FieldReader c{list[i], r.path() + "[" + std::to_string(i) + "]", r.problems(), r.file()};
        engine::Collider2D* col = nullptr;
        // An entry makes one collider: if it holds both "box" and "circle", the box is used and
        // the circle is ignored.
        if (c.Has("box")) {
            const Vector2 size = c.Vec2("box", {1, 1});
            if (size.x <= 0 || size.y <= 0) c.Problem(c.Path("box"), "sizes must be above 0");
            auto* box = go.AddComponent<engine::BoxCollider2D>();
            box->set_size(size);
            col = box;
        } else if (c.Has("circle")) {
            const float radius = c.Float("circle", 0.5f);
            if (radius <= 0) c.Problem(c.Path("circle"), "must be above 0");
            auto* circle = go.AddComponent<engine::CircleCollider2D>();
            circle->set_radius(radius);
            col = circle;
        } else {
            c.Problem(c.path(), "needs \"box\": [w, h] or \"circle\": r");
            // An entry with no shape is skipped, which also keeps the null col away from the
            // setters below; later entries are still built.
            continue;
        }
        // The collider is new, so offset and trigger start from fixed defaults, while friction and
        // bounciness fall back to what the new collider already has.
        col->set_offset(c.Vec2("offset", {0, 0}));
        col->set_isTrigger(c.Bool("trigger", false));
        col->set_friction(c.Float("friction", col->friction()));
        col->set_bounciness(c.Float("bounciness", col->bounciness()));
    }
}

// Returns the component the kind already added, or adds one. This lets "components" adjust a
// prefab's actor instead of giving the object a second one.
template <class T>
T* Ensure(GameObject& go) {
    if (T* c = go.GetComponent<T>()) return c;
    return go.AddComponent<T>();
}

// Reads the fields that Hero, Princess and Goblin share through their Character base.
void ReadCharacter(const FieldReader& r, Character& c) {
    c.speed = r.Float("speed", c.speed);
    c.climbForce = r.Float("climbForce", c.climbForce);
}

// Scene values of the game's components, by class name.
const std::map<std::string, std::function<void(const FieldReader&, GameObject&)>, std::less<>>& Configurators() {
    // Built once, on the first call, and shared by later calls. A class can be named under
    // "components" only if it has an entry here; Rope, Gold and Sword read no fields, so naming
    // them just makes sure the component is there.
    static const std::map<std::string, std::function<void(const FieldReader&, GameObject&)>, std::less<>> m = {
        {"Hero", [](const FieldReader& r, GameObject& go) { ReadCharacter(r, *Ensure<Hero>(go)); }},
        {"Princess", [](const FieldReader& r, GameObject& go) { ReadCharacter(r, *Ensure<Princess>(go)); }},
        {"Goblin", [](const FieldReader& r, GameObject& go) {
             auto* g = Ensure<Goblin>(go);
             ReadCharacter(r, *g);
             g->runWayPoint = r.Bool("runWayPoint", g->runWayPoint);
             // The current type goes to a word for the default and the chosen word goes back to
             // the enum. A new goblin type has to be added to the word list and to both
             // conversions, or it will turn into NO_WEAPON.
             const std::string t = r.OneOf("type", {"NO_WEAPON", "SWORD", "BOW"},
                                           g->_currentType == Goblin::GoblinType::SWORD ? "SWORD"
                                           : g->_currentType == Goblin::GoblinType::BOW ? "BOW" : "NO_WEAPON");
             g->_currentType = t == "SWORD" ? Goblin::GoblinType::SWORD : t == "BOW" ? Goblin::GoblinType::BOW : Goblin::GoblinType::NO_WEAPON;
         }},
        {"PinLong", [](const FieldReader& r, GameObject& go) {
             auto* p = Ensure<PinLong>(go);
             p->speed = r.Float("speed", p->speed);
             p->WPradius = r.Float("WPradius", p->WPradius);
         }},
        {"MoveablePad", [](const FieldReader& r, GameObject& go) {
             auto* p = Ensure<MoveablePad>(go);
             p->isVertical = r.Bool("isVertical", p->isVertical);
         }},
        {"Rotate", [](const FieldReader& r, GameObject& go) {
             auto* p = Ensure<Rotate>(go);
             p->degreesPerSecond = r.Float("degreesPerSecond", p->degreesPerSecond);
         }},
        {"Rope", [](const FieldReader&, GameObject& go) { Ensure<Rope>(go); }},
        {"Gold", [](const FieldReader&, GameObject& go) { Ensure<Gold>(go); }},
        {"Sword", [](const FieldReader&, GameObject& go) { Ensure<Sword>(go); }},
        {"GoalSpawner", [](const FieldReader& r, GameObject& go) {
             auto* s = Ensure<GoalSpawner>(go);
             s->totalCoin = r.Int("totalCoin", s->totalCoin);
             // The range is tested on the final value, whether it came from the file or was there
             // before. A count of 500 is reported and becomes 30, so the spawner still has a
             // usable number.
             if (s->totalCoin < 1 || s->totalCoin > 200) {
                 r.Problem(r.Path("totalCoin"), "must be 1 to 200");
                 s->totalCoin = 30;
             }
         }},
        {"DropSpawner", [](const FieldReader& r, GameObject& go) {
             auto* s = Ensure<DropSpawner>(go);
             s->DropObject = r.OneOf("DropObject", {"Hero/WaterDrop", "Hero/LavaDrop"}, s->DropObject);
             s->sizeOfLiquid = r.Int("sizeOfLiquid", s->sizeOfLiquid);
             // Zero is allowed here, and a count outside the range, such as 401, is reported and
             // becomes 0.
             if (s->sizeOfLiquid < 0 || s->sizeOfLiquid > 400) {
                 r.Problem(r.Path("sizeOfLiquid"), "must be 0 to 400");
                 s->sizeOfLiquid = 0;
             }
             s->size = r.Float("size", s->size);
             s->initSpeed = r.Vec2("initSpeed", s->initSpeed);
             s->spread = r.Vec2("spread", s->spread);
         }},
    };
    return m;
}

// Declared ahead because BuildObjectInto and BuildObject call each other, once for each level of
// nested children.
void BuildObject(const FieldReader& r, GameObject& parent, const std::set<std::string>* seen = nullptr);

// Applies the fields to an object that already exists. It must run after the kind is built, since
// position, rotation, scale and the parts take their defaults from the object as it stands.
void BuildObjectInto(const FieldReader& r, GameObject& go) {
    if (r.Has("tag")) go.set_tag(r.String("tag", ""));
    if (r.Has("layer")) {
        const std::string layer = r.String("layer", "Default");
        const int index = engine::LayerMask::NameToLayer(layer);
        if (index < 0) r.Problem(r.Path("layer"), "no physics layer named '" + layer + "'");
        else go.set_layer(index);
    }
    const Vector2 p = r.Vec2("position", {go.transform()->localPosition().x, go.transform()->localPosition().y});
    // Depth is optional: [2, 3, -1] sets z to -1, while [2, 3] keeps the present z. Has and the
    // type checks run before the value is read, because indexing a missing key or converting a
    // non-number would fail.
    const float z = r.Has("position") && r.json()["position"].is_array() && r.json()["position"].size() == 3 && r.json()["position"][2].is_number()
                        ? r.json()["position"][2].get<float>() : go.transform()->localPosition().z;
    go.transform()->SetLocalPosition({p.x, p.y, z});
    go.transform()->SetLocalEulerZ(r.Float("rotation", go.transform()->localEulerZ()));
    const engine::Vector3 s0 = go.transform()->localScale();
    const Vector2 s = r.Vec2("scale", {s0.x, s0.y});
    // The file scales x and y only; z is set to 1 whatever it was before.
    go.transform()->SetLocalScale({s.x, s.y, 1});
    if (r.Has("sprite")) ReadSprite(r.Child("sprite"), go);
    if (r.Has("body")) ReadBody(r.Child("body"), go);
    if (r.Has("colliders")) ReadColliders(r.Child("colliders"), go);
    if (r.Has("components")) {
        const FieldReader comps = r.Child("components");
        if (!comps.json().is_object()) {
            comps.Problem(comps.path(), "must be an object of class names");
        } else {
            for (const auto& [name, value] : comps.json().items()) {
                const auto it = Configurators().find(name);
                if (it == Configurators().end()) {
                    // An unknown class name is reported and skipped, and the other components are
                    // still applied.
                    comps.Problem(comps.Path(name), "no component named '" + name + "'");
                    continue;
                }
                it->second(FieldReader{value, comps.Path(name), r.problems(), r.file()}, go);
            }
        }
    }
    if (r.Has("children")) {
        const auto& list = r.json()["children"];
        if (!list.is_array()) {
            r.Problem(r.Path("children"), "must be a list of objects");
        } else {
            // Children are built with this object as parent, so their positions are local to it.
            for (std::size_t i = 0; i < list.size(); ++i) BuildObject(r.Item(list[i], "children", i), go);
        }
    }
}

// Creates one object under the parent. Only an entry that is not a JSON object is dropped; a
// missing name or an unknown kind is reported and the object is still built, so mistakes in its
// other fields and children show up in the same pass.
void BuildObject(const FieldReader& r, GameObject& parent, const std::set<std::string>*) {
    if (!r.json().is_object()) {
        r.Problem(r.path(), "must be an object");
        return;
    }
    const std::string name = r.String("name", "");
    if (name.empty()) r.Problem(r.Path("name"), "every object needs a name");
    GameObject* go = GameObject::Create(name.empty() ? "Object" : name, parent.transform());
    const std::string kind = r.String("prefab", "");
    if (!kind.empty() && !HeroKinds::Build(kind, r, *go)) r.Problem(r.Path("prefab"), "no kind named '" + kind + "'");
    BuildObjectInto(r, *go);
}

}  // namespace

void HeroLevelAsset::Build(const nlohmann::json& level, GameObject& root, const std::string& file,
                           std::vector<HeroLevelProblem>* problems) {
    // The root is kept inactive while it is filled, so components do not start before their fields
    // and neighbours are in place. Its earlier state is put back at the end, which lets a caller
    // that wants nothing to run pass in an inactive root.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    root.AddComponent<Level>();
    const FieldReader r{level, "", problems, file};
    // The tests run left to right, so "objects" is looked up only once it is known to exist. On
    // failure the root keeps its Level component, gets no objects and still has its active state
    // restored.
    if (!level.is_object() || !level.contains("objects") || !level["objects"].is_array()) {
        r.Problem("objects", "must be a list of objects");
    } else {
        const auto& list = level["objects"];
        for (std::size_t i = 0; i < list.size(); ++i) BuildObject(r.Item(list[i], "objects", i), root);
    }
    root.SetActive(wasActive);
}

// True means only that the asset exists now; broken JSON shows up when the prefab is made. The
// templates are registered first, even if the asset then turns out to be missing.
bool HeroLevelAsset::RegisterPrefab(const std::string& assetPath, std::string* why) {
    RegisterTemplates();
    if (!engine::Resources::Exists(assetPath)) {
        if (why) *why = "no level asset '" + assetPath + ".json'";
        return false;
    }
    // Read when the prefab is made, so a designer's edited file plays without a restart.
    engine::Prefabs::Register(assetPath, [assetPath](GameObject& root) {
        std::string error;
        const auto json = engine::Resources::LoadJson(assetPath, &error);
        if (!json) {
            engine::Debug::LogError(assetPath + ".json: " + error);
            // After a load error the root is left as it came, without a Level component or
            // objects.
            return;
        }
        Build(*json, root, assetPath + ".json", nullptr);
    });
    return true;
}

// Takes the number from each asset path: "levels/Level 12" gives 12, while a path with anything
// but digits after the prefix is passed over.
std::vector<int> HeroLevelAsset::Levels() {
    std::vector<int> out;
    for (const std::string& path : engine::Resources::List("levels")) {
        const std::string prefix = "levels/Level ";
        if (path.rfind(prefix, 0) != 0) continue;
        const std::string number = path.substr(prefix.size());
        // At most six digits are accepted, so the value is 999999 or less and std::stoi cannot
        // overflow.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6) continue;
        out.push_back(std::stoi(number));
    }
    // Sorted as numbers, so 2 comes before 10, which sorting the paths as text would reverse.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Glintfield::HeroGame
