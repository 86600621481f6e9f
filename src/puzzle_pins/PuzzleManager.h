#pragma once
// The placement bar of a hero level: the collected puzzle pins the level still misses, one in the
// middle (the only one that can be dragged), the others waiting left and right behind two arrows.
// Pins, ropes and pads stay inert until every puzzle pin of the level is installed
// (`_isDragStarted`); from then on the bar is hidden.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::Puzzle {

struct PuzzleLevels;
class PinPicker;

// What a pin of the bar does, for its sound.
enum class PinEvent { Lifted, Installed, SnappedBack };

class PuzzleManager : public engine::Component {
public:
    static inline engine::Handle<PuzzleManager> Instance;
    static inline bool _isDragStarted = false;
    // Set by tools that play a level directly (solver, --hero-level): its pins count as installed.
    static inline bool forceInstalled = false;
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kResetTime = 0.1f;

    engine::Handle<engine::GameObject> pinParent;      // the bar; its children are the pin objects
    engine::Handle<engine::GameObject> buttonObjects;  // child 0 the left arrow, child 1 the right one
    engine::Handle<engine::GameObject> picture;        // the bar's background
    engine::Handle<engine::Transform> animatedPosParent;  // markers: 0 left, 1 middle, 2 right
    std::vector<engine::Handle<engine::Transform>> allAnimatedPos;
    std::vector<engine::Handle<engine::GameObject>> allPins;
    std::vector<engine::Handle<engine::GameObject>> _onlyActivePins;
    int maxPinCounter = 0;
    int pinCounter = 0;
    engine::Handle<engine::GameObject> currentSelectedPin;
    // The hero level on screen; the entry played is the checker's, or the first one for this level.
    int heroLevel = 0;
    // The banner ad of the bar (shown at start past match-3 level 4, hidden once the puzzle starts).
    std::function<void()> showBanner, hideBanner;
    // Heard when a pin is lifted, goes in, or jumps back (the scene plays its sounds).
    std::function<void(PinEvent)> onPinEvent;
    // The line that says how many pins the match-3 mode still owes; hidden once play starts.
    engine::Handle<engine::Text> notice;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshData();
    void movePin(const std::string& buttonClicked);
    void SinglePinMoveToMiddle();
    void LeftRightButtonCases();
    void ResetPinDisplay();
    void CheckAndAddActivePins();
    void isDragStarted();

    // The catalogue entry this bar fills, or null when the level is outside the catalogue.
    PuzzleLevels* PlayedEntry() const;
    // Marks the entry's pin installed and stores the catalogue; then the next pin comes to the
    // middle, or the puzzle starts.
    void Install(int pinId);
    PinPicker* Picker(int pinId) const;
    engine::Transform* Marker(int i) const;
    // How many pins the played entry still waits for from the match-3 mode (0 when it plays).
    int MissingPins() const;

private:
    void TweenTo(engine::GameObject* pin, int marker, float seconds);
    void ShowArrow(int i, bool shown);
    void ShowNotice();
    bool bannerShown_ = false;
};

}  // namespace Glintfield::Scripts::Puzzle
