/*
 * Builds the bar of puzzle pins and the matching slots on the hero level's pull pins, then exposes
 * both to the dump and to the script driver. A pin and its slot are tied only by an equal id,
 * taken from the same level entry. The level must already be loaded when the bar is built, because
 * the slots are attached to the pull pins found under it. The script step changes no placement
 * state itself: it pushes pointer events over many calls and reads the puzzle manager and the
 * slots to see what came of them.
 */
#include "scenes/PinPlacement.h"

#include <memory>
#include <string>

#include "core/IAds.h"
#include "hero/LevelManager.h"
#include "hero/PinLong.h"
#include "hero/SoundManager.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/json/JsonUtility.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/GamePinID.h"
#include "puzzle_pins/PuzzleLevels.h"
#include "puzzle_pins/PinPicker.h"
#include "puzzle_pins/PuzzleManager.h"
#include "puzzle_pins/UiButton.h"

namespace Glintfield::Scenes {

namespace {

using Scripts::Puzzle::GamePinID;
using Scripts::Puzzle::PinPicker;
using Scripts::Puzzle::PuzzleLevels;
using Scripts::Puzzle::PuzzleManager;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The bar lies under the level's floor, above the home and replay buttons.
constexpr float kBarY = -6.0f;
// Spacing of the three markers: they stand at x = -2.1, 0 and 2.1 in the bar.
constexpr float kMarkerX = 2.1f;
// Outside the markers but still on the panel: the arrow's touch circle ends at 3.45 + 0.6 * 0.85 =
// 3.96, and the 8.6 wide panel at 4.3.
constexpr float kArrowX = 3.45f;
// A pin in the bar; lifted, and in its slot, it is twice as big.
constexpr float kPinScale = 0.75f;
constexpr int kZoom = 2;
// 0.96 * 0.75 * 2 = 1.44 units, so a slot grows with the lifted pin when either scale is changed.
constexpr float kSlotSize = 0.96f * kPinScale * kZoom;
// Base of the drawing order: panel 40, socket 45, slots 50, slot numbers 51, pins 60, pin numbers
// 61, arrows 65. Keep the gaps when adding a layer.
constexpr int kOrder = 60;

// The position is local, so it is measured in the parent's scale and rotation. The parent's
// transform is attached without keeping the world placement.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
}

engine::SpriteRenderer* Picture(GameObject& go, const char* sprite, int order) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(sprite);
    sr->sortingOrder = order;
    return sr;
}

// The outline is a share of the text size, so both keep their proportion. Callers pass the id plus
// one: pin id 0 is labelled 1.
void Number(GameObject& parent, int n, float size, int order, engine::Color color) {
    GameObject* label = Child(parent, "Number", {0.22f, -0.22f, 0});
    auto* t = label->AddComponent<engine::TextMesh>();
    t->text = std::to_string(n);
    t->characterSize = size;
    t->bold = true;
    t->color = color;
    t->outlineWidth = size * 0.12f;
    t->sortingOrder = order;
}

// The pull pins of the level, in file order: slot k sits on pin k, further slots along the same
// pins a little inwards.
void PlaceSlots(const PuzzleLevels& entry) {
    const auto* lm = Glintfield::HeroGame::Manager::LevelManager::_instance.get();
    GameObject* level = lm ? lm->currentLevelObj.get() : nullptr;
    if (!level) return;
    std::vector<HeroGame::PinLong*> pins;
    // The search covers the whole scene, so each pin's parents are walked upward and only pins
    // below the current level object are kept.
    for (HeroGame::PinLong* p : engine::Engine::Current().FindObjectsOfType<HeroGame::PinLong>()) {
        for (const engine::Transform* t = p->transform(); t; t = t->parent()) {
            if (t == level->transform()) {
                pins.push_back(p);
                break;
            }
        }
    }
    // Also keeps the modulo and the division by pins.size() below from dividing by zero.
    if (pins.empty()) return;
    // The slot areas meet only the puzzle pins, not the drops, actors and rocks of the level.
    const int fx = engine::LayerMask::NameToLayer("TransparentFX");
    const int drag = engine::LayerMask::NameToLayer("PuzzleDrag");
    // Sets the rule for the whole layer, not for single objects: the slot layer ignores every
    // layer, itself included, except the one the bar's pins are on.
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) engine::Physics2D::IgnoreLayerCollision(fx, layer, layer != drag);
    for (std::size_t k = 0; k < entry.PinInfo.size(); ++k) {
        // Slots go round the pull pins. With 2 pull pins and 3 slots, k = 2 returns to the first
        // pull pin and is shifted by -0.9 * 1.44 * 1 = -1.296 along it.
        HeroGame::PinLong* pin = pins[k % pins.size()];
        // Side by side, their trigger areas apart.
        const float along = -0.9f * kSlotSize * static_cast<float>(k / pins.size());
        GameObject* area = Child(*pin->gameObject(), "PinSlot " + std::to_string(k + 1), {along, 0, 0});
        // Kept inactive until the collider, the id and the pictures are all in place.
        area->SetActive(false);
        // Upright whatever way the pin points.
        area->transform()->SetLocalEulerZ(-pin->transform()->localEulerZ());
        area->set_layer(fx);
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->set_size({kSlotSize * 0.8f, kSlotSize * 0.8f});
        box->set_isTrigger(true);
        // The trigger is on the area, while the id component sits two children deeper. Both
        // children have a zero offset, so the slot's screen position is also the area's.
        GameObject* place = Child(*Child(*area, "Box"), "Box");
        auto* slot = place->AddComponent<GamePinID>();
        // The bar's pin made from the same entry carries this id in dragPinId, which is how
        // SlotFor pairs the two.
        slot->pinId = entry.PinInfo[k]._pinId;
        engine::SpriteRenderer* look = Picture(*place, "Hero/puzzle_pin_slot", kOrder - 10);
        place->transform()->SetLocalScale({kSlotSize / 0.96f, kSlotSize / 0.96f, 1});
        slot->look = engine::Handle<engine::SpriteRenderer>(look);
        Number(*place, slot->pinId + 1, 0.34f, kOrder - 9, engine::Color(1, 0.92f, 0.6f, 0.9f));
        area->SetActive(true);
    }
}

}  // namespace

// Fills in the manager first, then makes the pins, the arrows and finally the slots. Without a
// level entry the panel and arrows are still built, but no pins or slots.
void BuildPlacementBar(engine::Text* notice, int heroLevel) {
    GameObject* managerObject = GameObject::Create("PuzzleManager");
    // Stays inactive while its level number, callbacks, markers and pin parent are filled in
    // below.
    managerObject->SetActive(false);
    auto* pm = managerObject->AddComponent<PuzzleManager>();
    pm->heroLevel = heroLevel;
    pm->showBanner = [] { Scripts::Core::IAds::Instance().ShowBanner("bottom", "smart"); };
    pm->hideBanner = [] { Scripts::Core::IAds::Instance().HideBanner(); };
    pm->onPinEvent = [](Scripts::Puzzle::PinEvent e) {
        using Scripts::Puzzle::PinEvent;
        // Any event other than a lift or an installation gets the refusal sound.
        HeroGame::SoundManager::PlayEffect(e == PinEvent::Lifted ? "_pin" : e == PinEvent::Installed ? "_sword" : "_pinRefuse");
    };
    // The notice is optional; without one the manager's field is left as it was.
    if (notice) {
        pm->notice = engine::Handle<engine::Text>(notice);
        // Above the level, clear of the bar and of the top bar's rows.
        if (auto* rt = notice->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 390});
    }

    GameObject* bar = GameObject::Create("PuzzleBar");
    bar->transform()->SetPosition({0, kBarY, 0});
    GameObject* backObject = Child(*bar, "Picture");
    auto* back = Picture(*backObject, "UI/panel", kOrder - 20);
    back->drawMode = engine::SpriteDrawMode::Sliced;
    back->size = {8.6f, 1.6f};
    back->color = engine::Color(0.55f, 0.45f, 0.85f, 0.9f);
    pm->picture = engine::Handle<GameObject>(backObject);
    GameObject* markers = Child(*bar, "Markers");
    for (int i = 0; i < 3; ++i) {
        static const char* const names[] = {"Left", "Middle", "Right"};
        // The factor i - 1 runs over -1, 0 and 1, which puts Left, Middle and Right in that order.
        Child(*markers, names[i], {kMarkerX * static_cast<float>(i - 1), 0, 0});
    }
    // A socket in the middle shows where the chosen pin waits.
    Picture(*Child(*backObject, "Socket"), "Hero/puzzle_pin_slot", kOrder - 15)->color = engine::Color(1, 1, 1, 0.5f);
    pm->animatedPosParent = engine::Handle<engine::Transform>(markers->transform());

    GameObject* pinsObject = Child(*bar, "Pins");
    pm->pinParent = engine::Handle<GameObject>(pinsObject);
    const int drag = engine::LayerMask::NameToLayer("PuzzleDrag");
    // Switched on before the entry is asked for and before any pin exists. The arrows are handed
    // over only further down.
    managerObject->SetActive(true);
    // May be null. The count is then 0, so the pin loop is skipped and no slots are placed.
    const PuzzleLevels* entry = pm->PlayedEntry();
    const std::size_t count = entry ? entry->PinInfo.size() : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int id = entry->PinInfo[k]._pinId;
        // All pins start on top of each other at the Right marker.
        GameObject* pin = Child(*pinsObject, "Pin " + std::to_string(id + 1), {kMarkerX, 0, 0});
        pin->SetActive(false);
        pin->set_layer(drag);
        pin->transform()->SetLocalScale({kPinScale, kPinScale, 1});
        // A kinematic body is not pulled by gravity or pushed by forces, so the pin stays where
        // code puts it.
        pin->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = pin->AddComponent<engine::BoxCollider2D>();
        // A finger-sized touch area around the picture.
        box->set_size({1.5f, 1.5f});
        box->set_isTrigger(true);
        GameObject* picture = Child(*pin, "Picture");
        Picture(*picture, "Hero/puzzle_pin", kOrder);
        Number(*pin, id + 1, 0.42f, kOrder + 1, engine::Color::white());
        auto* picker = pin->AddComponent<PinPicker>();
        picker->dragPinId = id;
        // The same factor is part of kSlotSize, so a lifted pin and its slot stay the same scale:
        // 0.75 * 2 = 1.5.
        picker->zoomedScale = kZoom;
        pin->SetActive(true);
    }

    GameObject* arrows = Child(*bar, "Arrows");
    pm->buttonObjects = engine::Handle<GameObject>(arrows);
    for (int i = 0; i < 2; ++i) {
        // PlacePin finds the arrows by these two names under buttonObjects, so renaming one breaks
        // the script step.
        GameObject* arrow = Child(*arrows, i == 0 ? "Left" : "Right", {i == 0 ? -kArrowX : kArrowX, 0, 0});
        engine::SpriteRenderer* sr = Picture(*arrow, "UI/arrow", kOrder + 5);
        // One sprite serves both arrows; the left one is mirrored.
        sr->flipX = i == 0;
        arrow->transform()->SetLocalScale({0.85f, 0.85f, 1});
        arrow->AddComponent<engine::CircleCollider2D>()->set_radius(0.6f);
        arrow->AddComponent<Scripts::Puzzle::UiButton>();
    }
    if (entry) PlaceSlots(*entry);
}

}  // namespace Glintfield::Scenes

namespace Glintfield::Scenes {

namespace {

// Gives -1 for a null object or one without a PinPicker. The script step accepts ids from 0 up, so
// -1 never matches a requested pin.
int PinIdOf(const GameObject* go) {
    const PinPicker* p = go ? go->GetComponent<PinPicker>() : nullptr;
    return p ? p->dragPinId : -1;
}

// The first slot found wins if two share an id; null means the level has no such slot.
GamePinID* SlotFor(int id) {
    for (GamePinID* s : engine::Engine::Current().FindObjectsOfType<GamePinID>()) {
        if (s->pinId == id) return s;
    }
    return nullptr;
}

// Turns a world position into the screen point that pointer events use. Without a main camera it
// gives the zero point.
Vector2 ScreenOf(const engine::Transform& t) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    const Vector3 s = cam->WorldToScreenPoint(t.position());
    return {s.x, s.y};
}

// Arrows to a pin, then drags it from the middle of the bar into its slot, as a finger would.
class PlacePin {
public:
    explicit PlacePin(int id) : id_(id) {}

    // Does one small piece of the gesture per call and returns Running, so press, moves and
    // release fall into separate calls. The input and the manager are looked up every time, so the
    // step fails if the bar goes away halfway.
    engine::StepState operator()(std::string& error) {
        engine::InputModule* in = engine::InputModule::Current();
        PuzzleManager* pm = PuzzleManager::Instance.get();
        const std::string pin = "field 'place_pin': pin " + std::to_string(id_);
        if (!in || !pm) return Fail(error, "field 'place_pin': no placement bar here (it belongs to a hero level)");
        // Idle calls after an arrow press, counted down before the next phase may act.
        if (wait_ > 0) {
            --wait_;
            return engine::StepState::Running;
        }
        switch (phase_) {
            case Phase::Choose: {
                int index = -1;
                for (std::size_t i = 0; i < pm->_onlyActivePins.size(); ++i) {
                    if (PinIdOf(pm->_onlyActivePins[i].get()) == id_) index = static_cast<int>(i);
                }
                if (index < 0) return Fail(error, pin + " is not waiting in the bar (" + Waiting(*pm) + ")");
                if (!SlotFor(id_)) return Fail(error, pin + " has no slot in this level");
                // Checked before any press, so a pin already in the middle is lifted without
                // touching the arrows.
                if (PinIdOf(pm->currentSelectedPin.get()) == id_) {
                    phase_ = Phase::Lift;
                    return engine::StepState::Running;
                }
                // Bounds the search so that a bar that does not react cannot hang the script. With
                // 3 waiting pins 2 * 3 + 2 = 8 presses are allowed and the ninth attempt fails.
                if (++presses_ > 2 * static_cast<int>(pm->_onlyActivePins.size()) + 2) return Fail(error, pin + ": the arrows never brought it to the middle");
                // A pin later in the list than pinCounter is brought in by the Left arrow, an
                // earlier one by the Right. The side is chosen again after each press.
                const char* arrow = index > pm->pinCounter ? "Left" : "Right";
                engine::Transform* t = pm->buttonObjects ? pm->buttonObjects->transform()->Find(arrow) : nullptr;
                engine::GameObject* go = t ? &t->gameObject() : nullptr;
                if (!go || !go->activeInHierarchy()) return Fail(error, pin + ": the " + std::string(arrow) + " arrow is not shown");
                const Vector2 at = ScreenOf(*go->transform());
                in->Push(engine::PointerEvent{engine::PointerAction::Down, at, 0});
                // Remembered so that the release lands exactly where the press did.
                release_ = at;
                phase_ = Phase::ArrowUp;
                return engine::StepState::Running;
            }
            case Phase::ArrowUp:
                in->Push(engine::PointerEvent{engine::PointerAction::Up, release_, 0});
                // Goes back to look at the bar again rather than assuming that the press brought
                // the right pin.
                phase_ = Phase::Choose;
                // The pins slide for half a second.
                wait_ = Frames(PuzzleManager::kMoveTime + 0.15f);
                return engine::StepState::Running;
            case Phase::Lift: {
                engine::GameObject* go = pm->currentSelectedPin.get();
                GamePinID* slot = SlotFor(id_);
                if (!go || !slot) return Fail(error, pin + " left the middle of the bar");
                // Both ends are measured once, before the pin is lifted, so the drag follows a
                // fixed straight line on the screen.
                from_ = ScreenOf(*go->transform());
                to_ = ScreenOf(*slot->transform());
                in->Push(engine::PointerEvent{engine::PointerAction::Down, from_, 0});
                phase_ = Phase::Carry;
                step_ = 0;
                return engine::StepState::Running;
            }
            case Phase::Carry:
                // The counter rises before it is used: the first move goes 1/20 of the way and the
                // twentieth lands exactly on the slot. Four calls without an event follow, then
                // the release.
                if (step_ < kMoves) {
                    ++step_;
                    in->Push(engine::PointerEvent{engine::PointerAction::Move, Vector2::Lerp(from_, to_, static_cast<float>(step_) / kMoves), 0});
                } else if (step_ < kMoves + kHold) {
                    // Held over the slot for a few physics steps so its trigger notices the pin.
                    ++step_;
                } else {
                    in->Push(engine::PointerEvent{engine::PointerAction::Up, to_, 0});
                    phase_ = Phase::Check;
                }
                return engine::StepState::Running;
            // Reached on the call after the release was pushed. Only the slot's own flag counts as
            // success, not the pin's position.
            case Phase::Check: {
                const GamePinID* slot = SlotFor(id_);
                if (slot && slot->isPinPlaced) return engine::StepState::Done;
                return Fail(error, pin + " was dropped on its slot but did not go in");
            }
        }
        // Every phase above returns by itself; this only gives the function a result after the
        // switch.
        return engine::StepState::Failed;
    }

private:
    enum class Phase { Choose, ArrowUp, Lift, Carry, Check };
    static constexpr int kMoves = 20, kHold = 4;
    // Assumes 60 calls a second, drops the fraction and adds one, so a wait is never zero: 0.5 s
    // gives 30 + 1 = 31.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f) + 1; }
    static engine::StepState Fail(std::string& error, const std::string& why) {
        error = why;
        return engine::StepState::Failed;
    }
    // Lists the waiting ids for the error text, for example "waiting: 0, 2".
    static std::string Waiting(const PuzzleManager& pm) {
        std::string ids;
        for (const auto& h : pm._onlyActivePins) ids += (ids.empty() ? "" : ", ") + std::to_string(PinIdOf(h.get()));
        return ids.empty() ? "no pin is waiting" : "waiting: " + ids;
    }
    int id_;
    Phase phase_ = Phase::Choose;
    // presses_ is not reset between arrow presses, so its limit covers the whole step; step_
    // counts the moves and the hold together.
    int wait_ = 0, presses_ = 0, step_ = 0;
    Vector2 from_, to_, release_;
};

}  // namespace

// Null without a puzzle manager. The bar lists ids in the manager's own order, and an entry whose
// pin is gone shows as -1.
nlohmann::json PlacementSnapshot() {
    const PuzzleManager* pm = PuzzleManager::Instance.get();
    if (!pm) return nullptr;
    nlohmann::json bar = nlohmann::json::array();
    for (const auto& h : pm->_onlyActivePins) bar.push_back(PinIdOf(h.get()));
    nlohmann::json slots = nlohmann::json::array();
    for (const GamePinID* s : engine::Engine::Current().FindObjectsOfType<GamePinID>()) slots.push_back({{"id", s->pinId}, {"filled", s->isPinPlaced}});
    // The missing-pin value -1 is written as null here, so a reader need not know it.
    const int selected = PinIdOf(pm->currentSelectedPin.get());
    return {{"bar", bar}, {"selected", selected >= 0 ? nlohmann::json(selected) : nlohmann::json(nullptr)}, {"slots", slots},
            {"started", PuzzleManager::_isDragStarted}};
}

void RegisterPlacementDriver(engine::Driver& driver) {
    driver.snapshot().AddSection("hero.placement", [] { return PlacementSnapshot(); });
    driver.script().AddStep(
        "place_pin", {[](const nlohmann::json& s) {
                          // Ids are counted from 0 while the labels start at 1, so "place_pin": 0
                          // moves the pin labelled 1.
                          return engine::JsonUtility::IntegerIn(s.at("place_pin"), 0, 1000) ? std::string()
                                                                                            : std::string("field 'place_pin': expected a pin id from 0 to 1000");
                      },
                      [](const nlohmann::json& s) -> engine::StepTask {
                          // Each step gets its own PlacePin, so the phase and counters start
                          // fresh.
                          return PlacePin(s.at("place_pin").get<int>());
                      }});
}

}  // namespace Glintfield::Scenes
