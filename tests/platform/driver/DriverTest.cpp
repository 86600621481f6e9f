/*
 * Exercises the path from command line to finished run: options are parsed, a JSON script is
 * validated, and the driver then steps the engine until the script or the time limit ends. Load
 * has to succeed before Run, and its error text names the step and field at fault. Run reports its
 * outcome through the exit code, with details on stderr. The script tests share one engine with
 * two small scenes and the static PlayerPrefs store, which the fixture moves into memory before
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/driver/Driver.h"
#include "platform/engine/AllEngine.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace engine;
using nlohmann::json;

namespace {

TEST(CommandLine, ParsesDriverAndGameOptionsAndRejectsBadOnes) {
    const std::vector<OptionSpec> game = {{"level", true, "N", "level"}, {"autoplay", false, "", "bot"}};
    auto r = ParseCommandLine({"--headless", "--seed", "7", "--set", "timeServiceUrl=http://x/y=z", "--seconds", "2.5",
                               "--dump", "-", "--level", "3", "--autoplay"},
                              game);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.seed, 7u);
    ASSERT_EQ(r.options.settings.size(), 1u);
    EXPECT_EQ(r.options.settings[0].second, "http://x/y=z");
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.Get("level"), "3");
    EXPECT_TRUE(r.options.Has("autoplay"));

    // Each entry pairs bad arguments with the text the error must mention. An option at fault is
    // named in the one-line message, but the text given to --set stays out of it because it may be
    // a secret.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--seed", "x"}, "--seed"},
        {{"--seed"}, "--seed"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--set", "novalue"}, "--set"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"stray"}, "stray"},
        {{"--headless=1"}, "--headless"},
        {{"--data-dir", ""}, "--data-dir"},  // would quietly mean the real save folder
        {{"--seconds", "1e308"}, "--seconds"},
        {{"--set", "s3cret-typed-without-a-name"}, "--set"},
    };
    for (const auto& [args, mention] : bad) {
        const auto res = ParseCommandLine(args, game);
        EXPECT_FALSE(res.ok()) << args[0];
        EXPECT_NE(res.error.find(mention), std::string::npos) << res.error;
        EXPECT_EQ(res.error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(res.error.find("s3cret"), std::string::npos) << "a value given to --set is never echoed";
    }
}

// Member order matters: driver keeps working on engine, so engine is declared first, which builds
// it earlier and destroys it later.
class Scripted : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is switched before anything else runs, so values set by a test stay out of a
        // save file.
        PlayerPrefs::UseMemory();
        engine.AddModule<InputModule>();
        engine.RegisterScene("one", [] { GameObject::Create("A"); });
        engine.RegisterScene("two", [] { GameObject::Create("B"); });
        engine.LoadSceneNow("one");
    }
    Engine engine;
    Driver driver{engine, LaunchOptions{}};
};

TEST_F(Scripted, MalformedStepsNameTheStepAndField) {
    // Each script is paired with a piece of the expected error; steps count from 1. The oversized
    // integers matter because a plain cast would hide them: (1 << 32) + 1 cut to 32 bits becomes
    // 1, a believable gem count. Likewise 1e300 is a valid double but far beyond the largest
    // float, about 3.4e38.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::object(), "JSON list"},
        {json::array({{{"wait", "soon"}}}), "step 1 (wait): field 'wait'"},
        {json::array({{{"wait", 1}}, {{"tap", {1}}}}), "step 2 (tap): field 'tap'"},
        {json::array({{{"drag", {{"from", {0, 0}}}}}}), "field 'drag.to'"},
        {json::array({{{"set_prefs", {{"k", true}}}}}), "field 'set_prefs.k'"},
        {json::array({{{"wait", 1}, {"tap", {1, 2}}}}), "two actions"},
        {json::array({{{"jump", 1}}}), "unknown field 'jump'"},
        {json::array({{{"wait_until", {{"scene", "two"}}}, {"timeout", "x"}}}), "field 'timeout'"},
        // Numbers that would run for ever, overflow a cast or wrap are refused.
        {json::array({{{"wait", 1e308}}}), "field 'wait'"},
        {json::array({{{"wait_until", {{"scene", "two"}}}, {"timeout", 1e308}}}), "field 'timeout'"},
        {json::array({{{"drag", {{"from", {0, 0}}, {"to", {1, 1}}, {"seconds", 1e9}}}}}), "field 'drag.seconds'"},
        {json::array({{{"tap", {1e308, 0}}}}), "field 'tap'"},
        {json::array({{{"set_prefs", {{"Gems", UINT64_MAX}}}}}), "field 'set_prefs.Gems': does not fit a 32-bit integer"},
        {json::array({{{"set_prefs", {{"Gems", (1ll << 32) + 1}}}}}), "field 'set_prefs.Gems': does not fit a 32-bit integer"},
        {json::array({{{"set_prefs", {{"Timer", 1e300}}}}}), "field 'set_prefs.Timer': does not fit a 32-bit float"},
    };
    for (const auto& [script, expected] : cases) {
        std::string error;
        EXPECT_FALSE(driver.script().Load(script, error)) << script.dump();
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST_F(Scripted, RunsStepsAcrossFramesAndStoresPrefsByKind) {
    std::string error;
    const json script = json::array({
        {{"load_scene", "two"}},
        {{"wait_until", {{"scene", "two"}}}, {"timeout", 1}},
        {{"wait", 0.5}},
        {{"set_prefs", {{"Gems", 120}, {"Timer", 1.5}, {"Name", "x"}}}},
    });
    ASSERT_TRUE(driver.script().Load(script, error)) << error;
    // Run drives the frames itself: the scene has to change before wait_until passes, then 0.5 s
    // of engine time must go by before the prefs are written.
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(engine.activeSceneName(), "two");
    EXPECT_GE(Time::time(), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Timer"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "x");
    const json snap = driver.Dump();
    // The dump is compared with the store too, and the dotted path objects.0 picks the first entry
    // of the objects array, which is B once scene two has replaced scene one.
    EXPECT_EQ(snap["prefs"]["Gems"], 120);
    EXPECT_EQ(*Snapshot::At(snap, "objects.0"), "B");
}

TEST_F(Scripted, WaitUntilTimesOutWithTheMismatch) {
    std::string error;
    // No scene is called nowhere, so the step can end only through its 0.2 s timeout. The message
    // must also show the value found, here the active scene one.
    ASSERT_TRUE(driver.script().Load(json::array({{{"wait_until", {{"scene", "nowhere"}}}, {"timeout", 0.2}}}), error));
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Run(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("step 1 (wait_until): timed out"), std::string::npos) << err;
    EXPECT_NE(err.find("\"one\""), std::string::npos) << err;
}

TEST_F(Scripted, PressClicksOneHandlerAndTapReachesInput) {
    struct Clicky : Component, IPointerClickHandler {
        int clicks = 0;
        void OnPointerClick(const PointerEventData&) override { ++clicks; }
    };
    struct Watch : Component {
        // Counting both edges per frame shows that a tap is seen as one press and one release, not
        // as a button held or repeated.
        int downs = 0, ups = 0;
        void Update() override {
            downs += Input::GetMouseButtonDown() ? 1 : 0;
            ups += Input::GetMouseButtonUp() ? 1 : 0;
        }
    };
    GameObject* panel = GameObject::Create("Panel");
    auto* button = GameObject::Create("Play", panel->transform())->AddComponent<Clicky>();
    auto* watch = GameObject::Create("W")->AddComponent<Watch>();
    std::string error;
    ASSERT_TRUE(driver.script().Load(json::array({{{"press", "Panel/Play"}}, {{"tap", {10, 20}}}}), error));
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(button->clicks, 1);
    // The press step reaches Clicky without touching the mouse state, so the single down and up
    // seen here come from the tap.
    EXPECT_EQ(watch->downs, 1);
    EXPECT_EQ(watch->ups, 1);
    EXPECT_FALSE(driver.Press("Panel/Missing", error));
    EXPECT_NE(error.find("Panel/Missing"), std::string::npos);
}

// Script files are read with bounds: a device that never ends, or nesting deeper than any step needs.
TEST_F(Scripted, ScriptFilesAreReadWithBounds) {
    const gftest::TempDir dir;
    const std::string nested = (dir / "nested.json").string();
    {
        std::ofstream out(nested);
        // The file is about 200 KB, well below the 1 MB limit, so it must be the depth check that
        // refuses it. The brackets are balanced, which leaves nesting as the reason and not a
        // syntax error.
        out << R"([{"wait_until": {"scene": "two"}, "timeout": )" << std::string(100000, '[') << std::string(100000, ']') << "}]";
    }
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/dev/zero", "larger than 1 MB"},
        {nested, "nested deeper than 64 levels"},
    };
    for (const auto& [file, expected] : cases) {
        LaunchOptions o;
        o.script = file;
        // Loading alone is tested; this driver shares the fixture's engine and is not run.
        Driver d(engine, o);
        std::string error;
        EXPECT_FALSE(d.LoadScript(error)) << file;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

// Keys and texts from outside may be any bytes; the dump still comes out, as valid UTF-8.
TEST_F(Scripted, DumpReplacesBytesThatAreNotUtf8) {
    // The bytes ff and fe cannot occur in UTF-8, so each becomes its own U+FFFD (ef bf bd). c3
    // opens a two-byte sequence, but 28 is no continuation byte: c3 is replaced and 28 survives as
    // '('.
    PlayerPrefs::SetString("\xff\xfekey", "caf\xc3\x28");
    const gftest::TempDir dir;
    std::string error;
    ASSERT_TRUE(driver.WriteDump((dir / "dump.json").string(), error)) << error;
    std::ifstream in(dir / "dump.json");
    const json dump = json::parse(in);
    EXPECT_EQ(dump["prefs"]["\xef\xbf\xbd\xef\xbf\xbdkey"], "caf\xef\xbf\xbd(");
}

// A store that cannot be written fails the step that saves and gives the run an exit code of its own.
TEST_F(Scripted, UnsavedProgressFailsTheSaveStepAndTheRun) {
    const gftest::TempDir dir;
    // A directory with a child takes the place of the store file, so a save can neither open that
    // path as a file nor simply rename over it.
    std::filesystem::create_directories(dir / "prefs.db/in-the-way");
    PlayerPrefs::OpenFile(dir / "prefs.db");
    std::string error;
    ASSERT_TRUE(driver.script().Load(json::array({{{"set_prefs", {{"Gems", 5}}}}}), error));
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Run(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("step 1 (set_prefs): the store could not be saved"), std::string::npos) << err;

    LaunchOptions o;
    o.headless = true;
    o.seconds = 0.1;
    Driver plain(engine, o);
    // A fresh value gives the second driver something to save. It has no script, so the failure
    // shows up at the end of the run and returns kExitNotSaved instead of the 1 of a failed step.
    PlayerPrefs::SetInt("Lifes", 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plain.Run(), Driver::kExitNotSaved);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the save could not be written"), std::string::npos);
    // The store is static and outlives this test, so it must stop pointing into the temporary
    // directory.
    PlayerPrefs::UseMemory();
}

TEST_F(Scripted, HeadlessRunEndsAfterSecondsAndQuitRunsCloseHandlers) {
    struct Closer : Component {
        // The flag lives outside the component, so it can be read after the run whatever has
        // become of the object.
        bool* closed;
        explicit Closer(bool* c) : closed(c) {}
        void OnApplicationQuit() override { *closed = true; }
    };
    bool closed = false;
    GameObject::Create("C")->AddComponent<Closer>(&closed);
    LaunchOptions o;
    o.headless = true;
    o.seconds = 1.0;
    Driver timed(engine, o);
    EXPECT_EQ(timed.Run(), 0);
    // Engine time may overshoot the limit by part of a frame; 0.02 s is a little more than one
    // frame at 60 per second, about 0.0167 s.
    EXPECT_NEAR(Time::time(), 1.0, 0.02);
    EXPECT_TRUE(closed);
}

}  // namespace
