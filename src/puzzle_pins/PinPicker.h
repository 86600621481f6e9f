#pragma once
// One collected puzzle pin in the placement bar. Only the pin in the middle can be dragged: a
// press on it lifts and enlarges it, it follows the finger, and released over the slot of its own
// id it is installed there; released anywhere else it jumps back to the middle.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Glintfield::Scripts::Puzzle {

class GamePinID;

class PinPicker : public engine::Component {
public:
    static constexpr float MAX_SWIPE_TIME = 5.5f;
    static constexpr float MIN_SWIPE_DISTANCE = 0.17f;  // screen widths
    static constexpr float kEnlargeTime = 0.5f;

    int dragPinId = 0;
    bool isMouseDrag = false;
    engine::Handle<engine::GameObject> target;
    engine::Vector2 startPos;
    float startTime = 0;
    engine::Vector3 originalPinScaleReference{1, 1, 1};
    bool isReturn = false;
    bool isOnCorrectPlace = false;
    engine::Handle<engine::Transform> PinCorrectLocation;
    bool isPinSetupDone = false;
    bool isChangedInScale = true;
    int zoomedScale = 2;
    bool isChangeIn_Height_n_Width = false;
    engine::Vector2 changeCriteria{1.5f, 1.5f};
    // The pin's picture: the child "Picture".
    engine::Handle<engine::SpriteRenderer> picture;

    void Awake() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool enlarged() const { return enlarged_; }
    // The slot at the trigger area's "Box/Box", or null for any other collider.
    static GamePinID* SlotOf(engine::Collider2D& area);

private:
    void Press(engine::Vector2 touch);
    void Release(engine::Vector2 touch);
    void Enlarge();
    void UndoEnlarge();
    void InstallIn(GamePinID& slot);
    // Enlarging twice, or undoing twice, would drift the pin's size: each happens once per lift.
    bool enlarged_ = false;
};

}  // namespace Glintfield::Scripts::Puzzle
