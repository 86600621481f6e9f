/*
 * Drags one puzzle pin from the bar to its slot. Update polls the mouse: a press on this pin,
 * while it is the manager's selected one, goes to Press, the held pointer moves the pin, and the
 * release goes to Release. In between, the trigger callbacks note the slot under the pin, and
 * Release reads that note to choose between installing and jumping back. isMouseDrag ties the
 * steps together, since no slot is noted without it. Once InstallIn has set isPinSetupDone, Update
 * returns at once.
 */
#include "puzzle_pins/PinPicker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "puzzle_pins/GamePinID.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PuzzleManager.h"

namespace Glintfield::Scripts::Puzzle {

namespace {
// Only x and y are kept, so the caller picks its own z. Without a main camera the screen point
// comes back unconverted.
engine::Vector2 World(engine::Vector2 screen) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return screen;
    const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    return {w.x, w.y};
}
engine::Vector2 Touch() {
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}
}  // namespace

void PinPicker::Awake() {
    // Kept before any enlarging, because Enlarge, UndoEnlarge and InstallIn all work out their
    // size from it.
    originalPinScaleReference = transform()->localScale();
    if (engine::Transform* p = transform()->Find("Picture")) picture = engine::Handle<engine::SpriteRenderer>(p->gameObject().GetComponent<engine::SpriteRenderer>());
}

GamePinID* PinPicker::SlotOf(engine::Collider2D& area) {
    engine::Transform* place = area.transform()->Find("Box/Box");
    return place ? place->gameObject().GetComponent<GamePinID>() : nullptr;
}

void PinPicker::Update() {
    PuzzleManager* pm = PuzzleManager::Instance.get();
    if (!pm || isPinSetupDone) return;
    const engine::GameObject* selected = pm->currentSelectedPin.get();
    // Stays null when nothing is selected, so the test against this below then refuses the press.
    const PinPicker* chosen = selected ? selected->GetComponent<PinPicker>() : nullptr;
    // Hero level 24 has its second slot's pin drawn a little higher in the bar.
    if (const HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
        checker && checker->currentHeroPuzzleLevel == 24 && chosen == this && dragPinId == 2 && !isMouseDrag) {
        // Written again on each frame the pin is at rest; the isMouseDrag test above is what lets
        // it follow the finger.
        transform()->SetLocalPosition({0, 0.4f, 0});
    }
    const engine::Vector2 touch = Touch();
    if (engine::Input::GetMouseButtonDown(0)) {
        isReturn = false;
        // The direction is zero, so only the point under the pointer is probed, and only on the
        // PuzzleDrag layer.
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(World(touch), {0, 0}, 1.0f, engine::LayerMask::GetMask("PuzzleDrag"));
        if (hit) {
            target = engine::Handle<engine::GameObject>(hit.collider()->gameObject());
            // Only the pin in the middle takes a press, and only a press on itself: the pins
            // waiting at the sides are chosen with the arrows.
            if (chosen != this || target.get() != gameObject()) {
                // Makes the matching release end early in the branch below instead of reaching
                // Release.
                isReturn = true;
                return;
            }
            Press(touch);
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (isReturn) {
            isReturn = false;
            return;
        }
        // A release that ends no press of this pin (an arrow tap, a tap on the level) leaves it be.
        if (isMouseDrag) Release(touch);
    }
    // Checked after the release, which has cleared isMouseDrag by then, so the position chosen by
    // Release or InstallIn is not overwritten by the pointer's.
    if (isMouseDrag) {
        if (engine::GameObject* t = target.get()) {
            const engine::Vector2 w = World(touch);
            t->transform()->SetPosition({w.x, w.y, 0});
        }
    }
}

namespace {
void Tell(PinEvent e) {
    if (PuzzleManager* pm = PuzzleManager::Instance.get(); pm && pm->onPinEvent) pm->onPinEvent(e);
}
}  // namespace

void PinPicker::Press(engine::Vector2 touch) {
    isMouseDrag = true;
    Tell(PinEvent::Lifted);
    // Must come before Enlarge, which may start a scale tween on this same transform that the kill
    // would end too.
    engine::Tweens::Kill(*transform());
    Enlarge();
    const float width = static_cast<float>(engine::Screen::width());
    // Both axes are divided by the width, so distances come out in screen widths like
    // MIN_SWIPE_DISTANCE. On a screen 1000 wide, 170 pixels in either direction is 0.17.
    startPos = {touch.x / width, touch.y / width};
    startTime = engine::Time::time();
}

void PinPicker::Release(engine::Vector2 touch) {
    isMouseDrag = false;
    bool installed = false;
    GamePinID* slot = nullptr;
    if (engine::Transform* place = PinCorrectLocation.get()) slot = place->gameObject().GetComponent<GamePinID>();
    // The triggers note a slot of any id, so the id and the free place are checked here, at the
    // moment of release.
    if (isOnCorrectPlace && slot && slot->pinId == dragPinId && !slot->isPinPlaced) {
        InstallIn(*slot);
        installed = true;
    } else if (PuzzleManager* pm = PuzzleManager::Instance.get(); pm && pm->currentSelectedPin.get() == gameObject()) {
        // A drop on another pin's slot is refused aloud; a tap or a drop elsewhere only jumps back.
        if (isOnCorrectPlace) Tell(PinEvent::SnappedBack);
        // The note is dropped with the jump back, so the next release cannot act on this slot
        // unless a trigger notes it again.
        isOnCorrectPlace = false;
        PinCorrectLocation = {};
        if (engine::Transform* middle = pm->Marker(1)) transform()->SetPosition(middle->position());
    }
    const float width = static_cast<float>(engine::Screen::width());
    const engine::Vector2 moved{touch.x / width - startPos.x, touch.y / width - startPos.y};
    // Only a long enough move within the time limit shrinks the pin again. On a width of 1000, 300
    // pixels is 0.3 and shrinks it, while 100 pixels is 0.1 and leaves it enlarged, so the next
    // Press finds enlarged_ set and does not scale it twice.
    if (!installed && engine::Time::time() - startTime <= MAX_SWIPE_TIME && moved.Magnitude() >= MIN_SWIPE_DISTANCE) UndoEnlarge();
}

void PinPicker::Enlarge() {
    if (enlarged_) return;
    enlarged_ = true;
    if (isChangedInScale) {
        engine::Tweens::Scale(*transform(), originalPinScaleReference * static_cast<float>(zoomedScale), kEnlargeTime);
    } else if (isChangeIn_Height_n_Width) {
        // This way of enlarging multiplies the picture's present scale at once, without a tween,
        // and UndoEnlarge divides by the same factors. It therefore relies on enlarged_ to keep
        // the two paired.
        if (engine::SpriteRenderer* p = picture.get()) {
            const engine::Vector3 s = p->transform()->localScale();
            p->transform()->SetLocalScale({s.x * changeCriteria.x, s.y * changeCriteria.y, s.z});
        }
    }
}

void PinPicker::UndoEnlarge() {
    if (!enlarged_) return;
    enlarged_ = false;
    if (isChangedInScale) {
        engine::Tweens::Scale(*transform(), originalPinScaleReference, kEnlargeTime);
    } else if (isChangeIn_Height_n_Width) {
        // A zero factor could not be divided out again, so such a picture is left as it is.
        if (engine::SpriteRenderer* p = picture.get(); p && changeCriteria.x != 0 && changeCriteria.y != 0) {
            const engine::Vector3 s = p->transform()->localScale();
            p->transform()->SetLocalScale({s.x / changeCriteria.x, s.y / changeCriteria.y, s.z});
        }
    }
}

void PinPicker::InstallIn(GamePinID& slot) {
    engine::Tweens::Kill(*transform());
    transform()->SetPosition(slot.transform()->position());
    // Set directly, since the kill above may have stopped the enlarging tween partway.
    transform()->SetLocalScale(originalPinScaleReference * static_cast<float>(zoomedScale));
    isPinSetupDone = true;
    isOnCorrectPlace = false;
    PinCorrectLocation = {};
    engine::SpriteRef look;
    if (engine::SpriteRenderer* p = picture.get()) {
        look = p->sprite;
        p->gameObject()->SetActive(false);
    }
    // Release tests this flag, so a second pin cannot go into the same slot.
    slot.isPinPlaced = true;
    slot.ShowPin(look);
    gameObject()->SetActive(false);
    Tell(PinEvent::Installed);
    // Comes last, when the slot is filled and this pin is already hidden.
    if (PuzzleManager* pm = PuzzleManager::Instance.get()) pm->Install(dragPinId);
}

void PinPicker::OnTriggerStay2D(engine::Collider2D& other) {
    if (!isMouseDrag) return;
    if (GamePinID* slot = SlotOf(other)) {
        isOnCorrectPlace = true;
        PinCorrectLocation = engine::Handle<engine::Transform>(slot->transform());
    }
}

void PinPicker::OnTriggerExit2D(engine::Collider2D& other) {
    // Carried past a slot and away: released elsewhere, the pin must not install there.
    GamePinID* slot = SlotOf(other);
    // Compared with the noted slot, so leaving one slot while already over another does not wipe
    // the newer note.
    if (slot && PinCorrectLocation.get() == slot->transform()) {
        isOnCorrectPlace = false;
        PinCorrectLocation = {};
    }
}

}  // namespace Glintfield::Scripts::Puzzle
