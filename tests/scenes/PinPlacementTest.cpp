// Installing puzzle pins in a hero level through the real play scene: the bar of collected pins,
// its arrows, dragging the middle pin into its slot with a finger, and the level coming alive once
// every pin is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/IAds.h"
#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/PinLong.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/AllEngine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzle_pins/GamePinID.h"
#include "puzzle_pins/PinPicker.h"
#include "puzzle_pins/PuzzleManager.h"
#include "scenes/GameHost.h"
#include "support/TempDir.h"

using namespace Glintfield;
using Scripts::Puzzle::GamePinID;
using Scripts::Puzzle::PinPicker;
using Scripts::Puzzle::PuzzleManager;
namespace Keys = Scripts::Core::Keys;

namespace {

// Three pull pins, one above the other; slot k sits on pin k.
constexpr const char* kLevel = R"({"objects": [
    {"name": "Floor", "prefab": "Wall", "position": [0, -5], "size": [9.2, 0.6]},
    {"name": "Pin 1", "prefab": "Pin", "position": [0, 3], "length": 3, "out": "right"},
    {"name": "Pin 2", "prefab": "Pin", "position": [0, 0.5], "length": 3, "out": "right"},
    {"name": "Pin 3", "prefab": "Pin", "position": [0, -2], "length": 3, "out": "left"},
    {"name": "Hero", "prefab": "Hero", "position": [-3, -4.7]},
    {"name": "Chest", "prefab": "Chest", "position": [3, -4.7]}]})";

// The catalogue: one entry playing hero level 1 whose pins are collected as `collected` says.
std::string Catalogue(const std::vector<bool>& collected) {
    std::string pins;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        // Ids follow the index, so {true, false} gives pin 0 collected and pin 1 not, both still
        // unplaced. The comma goes before each entry but the first, which keeps the list valid
        // JSON.
        pins += (i ? "," : "") + std::string(R"({"_pinId":)") + std::to_string(i) + R"(,"isPinCollected":)" +
                (collected[i] ? "true" : "false") + R"(,"isPlaced":false})";
    }
    return R"({"items":[{"Level":1,"HeroPuzzleLevelNumber":1,"isLevelComplete":false,"PinInfo":[)" + pins + "]}]}";
}

// Members are destroyed in reverse order, so the host goes before the directory it was pointed at.
// Tests reach the scene only through Open, which has to run before any helper that uses the driver
// or the bar.
struct PinPlacement : ::testing::Test {
    gftest::TempDir assets;
    std::unique_ptr<Scenes::GameHost> host;

    // The level files must be on disk before the host is built, and the catalogue must be stored
    // before MainGame loads. It returns void because the ASSERT macros need that; a failed one
    // leaves Open but does not stop the calling test by itself.
    void Open(const std::vector<bool>& collected, int lastPassed = 0) {
        std::filesystem::create_directories(assets / "Resources/levels");
        std::ofstream(assets / "Resources/levels/Level 1.json") << kLevel;
        std::ofstream(assets / "Resources/levels/LevelTypes.json") << R"({"levelTypeLst": ["BIG_COIN"]})";
        Scenes::HostConfig c;
        c.options.headless = true;
        c.options.seed = 5;
        c.options.assetsDir = assets.path().string();
        c.memoryStore = true;
        host = std::make_unique<Scenes::GameHost>(c);
        ASSERT_TRUE(host->ok()) << host->error();
        host->StartFirstScene();
        // Written after the first scene has started and before the hero scene loads, so MainGame
        // begins with this catalogue and its single entry, level 1, as the current one.
        engine::PlayerPrefs::SetInt(Keys::HeroPuzzle_CurrentLevel_, 1);
        engine::PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, lastPassed);
        engine::PlayerPrefs::SetString(Keys::HeroPuzzle_LevelInfo, Catalogue(collected));
        host->engine().LoadScene("MainGame");
        ASSERT_TRUE(driver().RunUntil([] { return HeroGame::GameManager::instance.get() != nullptr; }, 2));
        // The chosen pin slides to the middle in half a second.
        driver().Frames(45);
    }
    engine::Driver& driver() { return host->driver(); }
    // Valid only while the hero scene is loaded, since the instance is dereferenced unchecked.
    static PuzzleManager& Bar() { return *PuzzleManager::Instance.get(); }
    static nlohmann::json Placement(engine::Driver& d) { return d.Dump()["hero"]["placement"]; }
    // World to screen: the origin lies at (360, 640) and one unit is 80 pixels, so (-3, 1.5)
    // becomes (120, 760). z is ignored.
    static engine::Vector2 Screen(engine::Vector3 world) { return {360 + world.x * 80, 640 + world.y * 80}; }
    // A hidden arrow and one that does not exist both give nullptr. An arrow also counts as hidden
    // when its parent is inactive, which is the case with a single pin.
    static engine::GameObject* Arrow(const char* name) {
        engine::Transform* t = Bar().buttonObjects->transform()->Find(name);
        return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
    // nullptr when the level has no slot with that id; the tests dereference the result, so they
    // ask only for ids listed in their catalogue.
    static GamePinID* Slot(int id) {
        for (GamePinID* s : engine::Engine::Current().FindObjectsOfType<GamePinID>()) {
            if (s->pinId == id) return s;
        }
        return nullptr;
    }
    // Read anew on each call, because the selection changes with the arrows and when a pin is
    // installed.
    static PinPicker* Selected() { return Bar().currentSelectedPin->GetComponent<PinPicker>(); }
    // A finger drag from the middle pin to a world point, slow enough for the slots to notice.
    void DragSelectedTo(engine::Vector3 world) {
        driver().Drag(Screen(Selected()->transform()->position()), Screen(world), 0.4f);
        driver().Frames(2);
    }
    // One press carried through the points, 20 frames between two of them, released at the last.
    void FingerThrough(const std::vector<engine::Vector2>& points) {
        engine::InputModule* in = engine::InputModule::Current();
        in->Push(engine::PointerEvent{engine::PointerAction::Down, points.front(), 0});
        driver().Frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            for (int f = 1; f <= 20; ++f) {
                in->Push(engine::PointerEvent{engine::PointerAction::Move, engine::Vector2::Lerp(points[i - 1], points[i], f / 20.0f), 0});
                driver().Frames(1);
            }
        }
        in->Push(engine::PointerEvent{engine::PointerAction::Up, points.back(), 0});
        driver().Frames(2);
    }
    // False with a message in error when a step cannot be loaded or fails while running. A script
    // still unfinished after 600 frames also gives false, but then nothing here fills error.
    bool Run(const std::string& script, std::string& error) {
        if (!driver().script().Load(nlohmann::json::parse(script), error)) return false;
        for (int frame = 0; frame < 600 && !driver().script().done(); ++frame) {
            if (!driver().script().Tick(error)) return false;
            driver().Frames(1);
        }
        return driver().script().done();
    }
    // Counts since the log was last cleared, so later checks in a test see the earlier sounds too.
    static int Sounds(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::AudioSystem::Instance()->PlayedLog()) n += e.clip == clip ? 1 : 0;
        return n;
    }
    // Swipes the pin 0.3 * 720 = 216 pixels to the right in 0.15 seconds, the way out for "Pin 2"
    // in kLevel.
    bool PinMoves(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(std::string("Level 1/") + name);
        auto* pin = go ? go->GetComponent<HeroGame::PinLong>() : nullptr;
        const engine::Vector2 from = Screen(go->transform()->position());
        driver().Drag(from, {from.x + 0.3f * 720, from.y}, 0.15f);
        driver().Frames(10);
        // A pin that has already left the scene counts as moved. The lookup by name comes before
        // isMoving on purpose: the stored pointer is read only while the object can still be
        // found.
        return pin == nullptr || engine::GameObject::Find(std::string("Level 1/") + name) == nullptr || pin->isMoving;
    }
};

}  // namespace

// Both cases install pin 0. With {true} that fills the only slot and the level starts; with {true,
// false} slot 1 stays empty, so the pull pins remain locked and the banner stays up.
TEST_F(PinPlacement, OneCollectedPinWaitsInTheMiddleWithoutArrowsAndInstallingTheLastOneStartsThePuzzle) {
    struct Case {
        std::vector<bool> collected;
        bool startsAfter;
    } cases[] = {{{true}, true}, {{true, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected.size());
        Open(c.collected, 5);
        EXPECT_TRUE(Scripts::Core::IAds::Instance().BannerShown()) << "past match-3 level 4 the bar shows the banner";
        nlohmann::json placement = Placement(driver());
        EXPECT_EQ(placement["bar"], nlohmann::json::array({0}));
        EXPECT_EQ(placement["selected"], 0);
        EXPECT_EQ(placement["started"], false);
        EXPECT_FALSE(Bar().buttonObjects->activeInHierarchy()) << "one pin: no arrows";
        EXPECT_NEAR(Selected()->transform()->position().x, Bar().Marker(1)->position().x, 1e-3);
        EXPECT_FALSE(PinMoves("Pin 2")) << "the pull pins wait for the puzzle pins";

        std::string error;
        ASSERT_TRUE(Run(R"([{"place_pin": 0}])", error)) << error;
        placement = Placement(driver());
        EXPECT_EQ(placement["slots"][0], (nlohmann::json{{"id", 0}, {"filled", true}}));
        EXPECT_EQ(placement["started"], c.startsAfter);
        EXPECT_EQ(Scripts::Core::IAds::Instance().BannerShown(), !c.startsAfter);
        // The placement must reach the stored catalogue, not just the scene. The search is on raw
        // text, so it depends on the key order and on there being no spaces.
        EXPECT_NE(engine::PlayerPrefs::GetString(Keys::HeroPuzzle_LevelInfo).find(R"("_pinId":0,"isPinCollected":true,"isPlaced":true)"),
                  std::string::npos);
        EXPECT_EQ(PinMoves("Pin 2"), c.startsAfter);
        if (c.startsAfter) EXPECT_EQ(engine::GameObject::Find("PuzzleBar/Pins"), nullptr) << "the bar goes once the puzzle starts";
        // Without this the next Open would build its new host while the old one still existed, as
        // the assignment releases the old one last.
        host.reset();
        // The second case ends with the banner still showing, and the ads object is reached
        // without the host, so it is hidden here to keep it out of later tests.
        Scripts::Core::IAds::Instance().HideBanner();
    }
}

TEST_F(PinPlacement, TheArrowsWalkThroughThreePinsShowingOnlyTheWayThatLeadsOn) {
    Open({true, true, true});
    // The first row presses nothing and checks the opening state. Left moves on to a higher pin
    // and Right to a lower one: 0, 1, 2, then back to 1. The ends offer one arrow, the middle pin
    // both.
    struct Step {
        const char* press;
        int selected;
        bool left, right;
    } steps[] = {{nullptr, 0, true, false}, {"Left", 1, true, true}, {"Left", 2, false, true}, {"Right", 1, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.selected);
        if (s.press) {
            std::string error;
            ASSERT_TRUE(driver().Press(std::string("PuzzleBar/Arrows/") + s.press, error)) << error;
            driver().Frames(40);
        }
        EXPECT_EQ(Placement(driver())["selected"], s.selected);
        EXPECT_EQ(Arrow("Left") != nullptr, s.left);
        EXPECT_EQ(Arrow("Right") != nullptr, s.right);
        EXPECT_NEAR(Selected()->transform()->position().x, Bar().Marker(1)->position().x, 1e-3);
    }
    // The pin left behind waits at the left marker, the next one at the right.
    EXPECT_NEAR(Bar()._onlyActivePins[0]->transform()->position().x, Bar().Marker(0)->position().x, 1e-3);
    EXPECT_NEAR(Bar()._onlyActivePins[2]->transform()->position().x, Bar().Marker(2)->position().x, 1e-3);
}

TEST_F(PinPlacement, APinDroppedOnAnotherSlotOrCarriedPastItsOwnSnapsBackToTheMiddle) {
    Open({true, true});
    const engine::Vector3 middle = Bar().Marker(1)->position();
    // Drops whatever was played while the scene opened, so the counts below belong to the drags.
    engine::AudioSystem::Instance()->ClearPlayedLog();
    DragSelectedTo(Slot(1)->transform()->position());
    EXPECT_EQ(Sounds("_pin"), 1) << "lifted";
    EXPECT_EQ(Sounds("_pinRefuse"), 1) << "refused by the other slot";
    EXPECT_NEAR(Selected()->transform()->position().x, middle.x, 1e-3);
    EXPECT_NEAR(Selected()->transform()->position().y, middle.y, 1e-3);
    EXPECT_FALSE(Slot(1)->isPinPlaced);
    EXPECT_FALSE(Slot(0)->isPinPlaced);
    // Over its own slot and on to empty ground before letting go.
    const engine::Vector2 from = Screen(Selected()->transform()->position());
    const engine::Vector2 over = Screen(Slot(0)->transform()->position());
    // The finger crosses slot 0 while still down and is released at pixel (120, 760), so this
    // fails if touching the slot alone were enough to install the pin.
    FingerThrough({from, over, Screen({-3, 1.5f, 0})});
    EXPECT_FALSE(Slot(0)->isPinPlaced) << "a drop away from the slot does not install the pin";
    EXPECT_EQ(Placement(driver())["selected"], 0);
    DragSelectedTo(Slot(0)->transform()->position());
    EXPECT_TRUE(Slot(0)->isPinPlaced);
    // Still the one refusal from slot 1: neither the drop on empty ground nor the successful
    // placement added another.
    EXPECT_EQ(Sounds("_pinRefuse"), 1);
    EXPECT_EQ(Sounds("_sword"), 1) << "the click of a pin going in";
    EXPECT_EQ(Placement(driver())["bar"], nlohmann::json::array({1}));
}

TEST_F(PinPlacement, ATapEnlargesThePinOnceAndALongerDragUndoesIt) {
    for (const bool bySize : {false, true}) {
        SCOPED_TRACE(bySize ? "picture size" : "scale");
        Open({true, true});
        PinPicker* pin = Selected();
        // Exactly one of the two ways to enlarge is switched on per round, and size() reads the
        // scale that way changes: the picture's or the whole pin's.
        pin->isChangedInScale = !bySize;
        pin->isChangeIn_Height_n_Width = bySize;
        engine::Transform* picture = pin->picture->transform();
        auto size = [&] { return bySize ? picture->localScale().x : pin->transform()->localScale().x; };
        const float original = size();
        const float zoomed = bySize ? original * pin->changeCriteria.x : original * static_cast<float>(pin->zoomedScale);
        // Every tap must leave the same size. If taps added up, the third would show the factor
        // applied three times.
        for (int tap = 0; tap < 3; ++tap) {
            driver().Tap(Screen(pin->transform()->position()));
            driver().Frames(40);
            EXPECT_NEAR(size(), zoomed, 1e-3) << "tap " << tap;
        }
        // Ends on empty ground, so the pin is not installed and its size can still be read
        // afterwards.
        DragSelectedTo({-3, 1.5f, 0});
        driver().Frames(40);
        EXPECT_NEAR(size(), original, 1e-3);
        host.reset();
    }
}

TEST_F(PinPlacement, PlacePinSaysWhyItCannotPlaceAPin) {
    Open({true, false});
    std::string error;
    // Pin 1 exists in the catalogue but was not collected, so the script loads and the step fails
    // only when it runs. The message lists the pins that are waiting.
    EXPECT_FALSE(Run(R"([{"place_pin": 1}])", error));
    EXPECT_NE(error.find("pin 1 is not waiting in the bar (waiting: 0)"), std::string::npos) << error;
    // A value that is not a number is already rejected by Load, before any frame runs.
    EXPECT_FALSE(driver().script().Load(nlohmann::json::parse(R"([{"place_pin": "a"}])"), error));
    EXPECT_NE(error.find("place_pin"), std::string::npos);
}
