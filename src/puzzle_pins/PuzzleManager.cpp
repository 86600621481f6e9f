/*
 * Runs the bar from which collected pins are placed into a hero level. RefreshData is the hub: it
 * rereads the bar's children, keeps those the played entry lists as collected but not placed,
 * brings one to the middle marker and then decides whether the level may start. Start calls it
 * once, and Install calls it again after recording a placement, so a placement leads either to the
 * next pin or to play. The static _isDragStarted carries that decision to Update, which then keeps
 * the bar hidden.
 */
#include "puzzle_pins/PuzzleManager.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/GamePinID.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"
#include "puzzle_pins/PinPicker.h"

namespace Glintfield::Scripts::Puzzle {

namespace {
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void PuzzleManager::Awake() {
    Instance = engine::Handle<PuzzleManager>(this);
    // The flag is static and outlives the manager, so a new level has to clear what the last one
    // left.
    _isDragStarted = false;
}

void PuzzleManager::OnDestroy() {
    // Leaving the level (home, replay, next) takes the bar's banner with it.
    if (bannerShown_ && hideBanner) hideBanner();
    // Cleared only if it still points here: a manager that woke before this one was destroyed
    // keeps its registration.
    if (Instance.get() == this) Instance = {};
}

// The markers must be collected before RefreshData, since TweenTo does nothing for a marker that
// is not in the list.
void PuzzleManager::Start() {
    if (HeroPuzzleLevelChecker::lastPassedLevelNumber() > 4 && showBanner) {
        showBanner();
        bannerShown_ = true;
    }
    ShowArrow(0, true);
    ShowArrow(1, false);
    allAnimatedPos.clear();
    if (engine::Transform* markers = animatedPosParent.get()) {
        for (engine::Transform* c : markers->children()) allAnimatedPos.emplace_back(c);
    }
    // The slots look the pins up among the shown ones, so they start before the first refresh hides any.
    for (GamePinID* slot : engine::Engine::Current().FindObjectsOfType<GamePinID>()) slot->EnsureStarted();
    RefreshData();
}

// Checked on each frame, so a part that is switched on again after play began is hidden at the
// next update.
void PuzzleManager::Update() {
    if (!_isDragStarted) return;
    if (engine::GameObject* bar = pinParent.get(); bar && bar->activeSelf()) bar->SetActive(false);
    if (engine::GameObject* arrows = buttonObjects.get(); arrows && arrows->activeSelf()) arrows->SetActive(false);
    if (engine::GameObject* back = picture.get(); back && back->activeSelf()) back->SetActive(false);
    if (engine::Text* t = notice.get(); t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

// The checker's current entry wins when it matches heroLevel, or when heroLevel is 0, which
// accepts whatever the checker plays. The final comparison rejects an entry of another level, so
// callers get null rather than the wrong pins.
PuzzleLevels* PuzzleManager::PlayedEntry() const {
    HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    if (!checker) return nullptr;
    PuzzleLevels* entry = checker->Entry(checker->currentHeroPuzzleINDEX);
    if (entry && (heroLevel == 0 || entry->HeroPuzzleLevelNumber == heroLevel)) return entry;
    // Not the entry the checker plays: the first one for this level, if any.
    entry = checker->Entry(checker->GetIndexOfLevel(heroLevel));
    return entry && entry->HeroPuzzleLevelNumber == heroLevel ? entry : nullptr;
}

// An entry of 3 pins with 1 collected gives 2. Placement plays no part here: a collected pin still
// lying in the bar is not missing.
int PuzzleManager::MissingPins() const {
    const PuzzleLevels* entry = PlayedEntry();
    if (forceInstalled || !entry) return 0;
    return static_cast<int>(entry->PinInfo.size()) - entry->CollectedPins();
}

PinPicker* PuzzleManager::Picker(int pinId) const {
    for (const auto& h : allPins) {
        engine::GameObject* go = h.get();
        PinPicker* p = go ? go->GetComponent<PinPicker>() : nullptr;
        if (p && p->dragPinId == pinId) return p;
    }
    return nullptr;
}

engine::Transform* PuzzleManager::Marker(int i) const {
    return i >= 0 && i < static_cast<int>(allAnimatedPos.size()) ? allAnimatedPos[static_cast<std::size_t>(i)].get() : nullptr;
}

// The order matters. The counter and list are emptied first because CheckAndAddActivePins only
// adds to the counter; the selection needs the active list; and ShowNotice comes last because it
// reads the _isDragStarted that isDragStarted has just set.
void PuzzleManager::RefreshData() {
    maxPinCounter = 0;
    allPins.clear();
    if (engine::GameObject* bar = pinParent.get()) {
        for (engine::Transform* c : bar->transform()->children()) allPins.emplace_back(&c->gameObject());
    }
    CheckAndAddActivePins();
    if (maxPinCounter == 1) {
        SinglePinMoveToMiddle();
    } else if (maxPinCounter > 1) {
        if (engine::GameObject* arrows = buttonObjects.get()) arrows->SetActive(true);
        movePin("left");
    } else if (engine::GameObject* arrows = buttonObjects.get()) {
        // Nothing to choose from: no arrow that does nothing.
        arrows->SetActive(false);
    }
    LeftRightButtonCases();
    isDragStarted();
    ShowNotice();
}

void PuzzleManager::ShowNotice() {
    engine::Text* t = notice.get();
    if (!t) return;
    const int missing = MissingPins();
    t->set_text(missing == 1 ? "Win 1 more puzzle pin in match-3 to play this level"
                             : "Win " + std::to_string(missing) + " more puzzle pins in match-3 to play this level");
    t->gameObject()->SetActive(!_isDragStarted && missing > 0);
}

// Hides every pin first, then shows the ones that wait to be placed, in the order of the entry's
// PinInfo rather than of the bar's children. That order is the one movePin steps through. A picker
// whose setup is done is passed over even if the entry still lists its pin as unplaced.
void PuzzleManager::CheckAndAddActivePins() {
    _onlyActivePins.clear();
    const PuzzleLevels* entry = PlayedEntry();
    for (const auto& h : allPins) {
        if (engine::GameObject* g = h.get()) g->SetActive(false);
    }
    if (!entry || forceInstalled) return;
    for (const PinInfos& p : entry->PinInfo) {
        for (const auto& h : allPins) {
            engine::GameObject* g = h.get();
            const PinPicker* picker = g ? g->GetComponent<PinPicker>() : nullptr;
            if (!picker || picker->dragPinId != p._pinId || picker->isPinSetupDone) continue;
            if (p.isPinCollected && !p.isPlaced) {
                ++maxPinCounter;
                g->SetActive(true);
                _onlyActivePins.push_back(h);
            }
        }
    }
}

void PuzzleManager::TweenTo(engine::GameObject* pin, int marker, float seconds) {
    engine::Transform* to = Marker(marker);
    if (!pin || !to) return;
    // The running move is ended first, so that a quick second press does not leave two tweens
    // pulling the pin to different markers.
    engine::Tweens::Kill(*pin->transform());
    engine::Tweens::Move(*pin->transform(), to->position(), seconds);
}

void PuzzleManager::SinglePinMoveToMiddle() {
    pinCounter = 0;
    currentSelectedPin = _onlyActivePins.empty() ? engine::Handle<engine::GameObject>() : _onlyActivePins.front();
    TweenTo(currentSelectedPin.get(), kMiddle, kMoveTime);
    if (engine::GameObject* arrows = buttonObjects.get()) arrows->SetActive(false);
}

// Steps through the active pins as a ring: the selected pin leaves to the side of the press and
// its neighbour comes to the middle. With 3 pins, "left" takes pinCounter 0 to 1 and 2 back to 0,
// while "right" takes 2 to 1. Any other name moves nothing.
void PuzzleManager::movePin(const std::string& buttonClicked) {
    const std::string name = Lower(buttonClicked);
    if (maxPinCounter == 0 || _onlyActivePins.empty()) return;
    const int count = static_cast<int>(_onlyActivePins.size());
    auto select = [&] {
        currentSelectedPin = _onlyActivePins[static_cast<std::size_t>(pinCounter)];
        TweenTo(currentSelectedPin.get(), kMiddle, kMoveTime);
    };
    if (name == "left") {
        // With nothing selected, as on the first refresh or after ResetPinDisplay, "left" does not
        // advance: it brings in the pin at pinCounter. RefreshData relies on this to show the
        // first pin.
        if (!currentSelectedPin) {
            pinCounter = std::clamp(pinCounter, 0, count - 1);
        } else {
            TweenTo(currentSelectedPin.get(), kLeft, kMoveTime);
            pinCounter = pinCounter + 1 >= count ? 0 : pinCounter + 1;
        }
        select();
    } else if (name == "right") {
        TweenTo(currentSelectedPin.get(), kRight, kMoveTime);
        // The right arrow is hidden at the first pin; a stray press wraps rather than leaving the list.
        pinCounter = pinCounter - 1 < 0 ? count - 1 : pinCounter - 1;
        select();
    }
    LeftRightButtonCases();
}

void PuzzleManager::ShowArrow(int i, bool shown) {
    engine::GameObject* arrows = buttonObjects.get();
    if (!arrows || i >= static_cast<int>(arrows->transform()->childCount())) return;
    arrows->transform()->GetChild(i)->gameObject().SetActive(shown);
}

// The last check overrides the ones before it. With 3 pins, position 0 shows only the left arrow,
// 1 shows both and 2 only the right one. These calls set the arrows themselves; with one pin or
// none their parent is inactive, so neither is seen.
void PuzzleManager::LeftRightButtonCases() {
    if (pinCounter == 0) {
        ShowArrow(0, true);
        ShowArrow(1, false);
    } else if (pinCounter > 0) {
        ShowArrow(0, true);
        ShowArrow(1, true);
    }
    if (pinCounter + 1 == maxPinCounter) {
        ShowArrow(0, false);
        ShowArrow(1, true);
    }
}

// Uses the active list of the previous refresh, so it must run before RefreshData rebuilds it.
// Dropping the selection makes the next movePin("left") start at the first pin.
void PuzzleManager::ResetPinDisplay() {
    currentSelectedPin = {};
    pinCounter = 0;
    for (const auto& h : _onlyActivePins) TweenTo(h.get(), kRight, kResetTime);
}

// Play starts when the placed pins equal the entry's size: 2 of 3 keeps the bar, 3 of 3 starts. An
// entry without pins starts at once (0 of 0), and so does a level with no entry.
void PuzzleManager::isDragStarted() {
    const PuzzleLevels* entry = PlayedEntry();
    int installed = 0;
    if (entry) {
        for (const PinInfos& p : entry->PinInfo) installed += p.isPinCollected && p.isPlaced ? 1 : 0;
    }
    _isDragStarted = forceInstalled || !entry || installed == static_cast<int>(entry->PinInfo.size());
    if (_isDragStarted && bannerShown_ && hideBanner) {
        hideBanner();
        // Cleared so that OnDestroy does not hide the banner a second time.
        bannerShown_ = false;
    }
}

void PuzzleManager::Install(int pinId) {
    PuzzleLevels* entry = PlayedEntry();
    HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    // pinId is used as a position in PinInfo. One outside the list changes and stores nothing, but
    // the bar is still rebuilt below.
    if (entry && pinId >= 0 && pinId < static_cast<int>(entry->PinInfo.size())) {
        entry->PinInfo[static_cast<std::size_t>(pinId)].isPlaced = true;
        if (checker) checker->Set();
    }
    ResetPinDisplay();
    RefreshData();
}

}  // namespace Glintfield::Scripts::Puzzle
