/*
 * Runs the engine frame by frame under a JSON script, command-line options or direct calls. A
 * script step is a pair of functions: one checks the step's fields and returns an error text,
 * empty when valid, and the other makes a task that is polled until it is done or failed. Run
 * ticks the script before each engine frame, so input pushed by a step is there for the frame that
 * follows; Tap and Drag push the same events but run the frames themselves. Run does not load the
 * script, so LoadScript has to come first.
 */
#include "platform/driver/Driver.h"

#include <cfloat>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/json/JsonUtility.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {
namespace {

using nlohmann::json;

// Bounds of script values: far beyond any real use, near enough that no cast or loop runs away.
constexpr double kMaxStepSeconds = 3600.0;
constexpr double kMaxDragSeconds = 60.0;
constexpr double kMaxCoordinate = 100000.0;
constexpr std::size_t kMaxScriptBytes = 1 << 20;

bool IsCoordinate(const json& v) { return JsonUtility::NumberIn(v, -kMaxCoordinate, kMaxCoordinate).has_value(); }
// The size test comes before the indexing, and ToPoint relies on this check having passed, since
// it converts both entries without looking.
bool IsPoint(const json& v) { return v.is_array() && v.size() == 2 && IsCoordinate(v[0]) && IsCoordinate(v[1]); }
Vector2 ToPoint(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// Returns an empty string for a valid field, otherwise a message such as "field 'wait': expected a
// number of seconds from 0 to 3600". The key must be present, because at() throws on a missing
// one.
std::string Expect(const json& step, const char* key, bool (*check)(const json&), const char* what) {
    return check(step.at(key)) ? "" : std::string("field '") + key + "': expected " + what;
}

bool IsStepSeconds(const json& v) { return JsonUtility::NumberIn(v, 0, kMaxStepSeconds).has_value(); }
bool IsText(const json& v) { return v.is_string() && !v.get<std::string>().empty(); }
bool IsBool(const json& v) { return v.is_boolean(); }

// Wraps an action that finishes in a single poll: the task returns Done or Failed and does not
// report Running. An action that returns false should have filled in the error text, since that is
// what gets reported.
StepTask Instant(std::function<bool(std::string&)> action) {
    return [action = std::move(action)](std::string& error) { return action(error) ? StepState::Done : StepState::Failed; };
}

}  // namespace

Driver::Driver(Engine& engine, LaunchOptions options) : engine_(engine), options_(std::move(options)) {
    script_.AllowModifier("timeout");
    AddBuiltinSteps();
}

// Null when the engine has no such module. The steps look it up at every poll instead of keeping
// the pointer, and test it each time.
InputModule* Driver::input() const { return engine_.GetModule<InputModule>(); }

void Driver::AddBuiltinSteps() {
    script_.AddStep("wait", {[](const json& s) { return Expect(s, "wait", IsStepSeconds, "a number of seconds from 0 to 3600"); },
                             [](const json& s) -> StepTask {
                                 // The deadline is fixed in game time when the task is made: a
                                 // wait of 2 made at 3.5 s ends at 5.5 s. The tiny 1e-9 allowance
                                 // keeps rounding in the summed frame times from costing one more
                                 // frame.
                                 const double until = Time::timeAsDouble() + s.at("wait").get<double>();
                                 return [until](std::string&) { return Time::timeAsDouble() + 1e-9 >= until ? StepState::Done : StepState::Running; };
                             }});

    script_.AddStep("wait_until",
                    {[](const json& s) {
                         const json& cond = s.at("wait_until");
                         // An empty object is refused because it has nothing to mismatch and would
                         // count as met on the first poll.
                         if (!cond.is_object() || cond.empty()) return std::string("field 'wait_until': expected an object of dotted paths to values");
                         if (s.contains("timeout") && !IsStepSeconds(s.at("timeout"))) return std::string("field 'timeout': expected a number of seconds from 0 to 3600");
                         return std::string();
                     },
                     [this](const json& s) -> StepTask {
                         // Copied, because the task goes on using the condition after this
                         // function has returned.
                         const json cond = s.at("wait_until");
                         const double timeout = s.value("timeout", 10.0);
                         const double until = Time::timeAsDouble() + timeout;
                         return [this, cond, until, timeout](std::string& error) {
                             // A fresh snapshot for each poll, so all paths are compared against
                             // the same moment of the game and must match together.
                             const json snap = snapshot_.Take();
                             std::string mismatch;
                             for (const auto& [path, want] : cond.items()) {
                                 const json* have = Snapshot::At(snap, path);
                                 // JSON equality compares numbers by value, so 3 matches 3.0, but
                                 // a text "3" does not match the number 3. The loop stops at the
                                 // first mismatch, which is the one a timeout message names.
                                 if (!have || *have != want) {
                                     mismatch = "'" + path + "' is " + (have ? JsonUtility::Dump(*have) : "absent") + ", not " + JsonUtility::Dump(want);
                                     break;
                                 }
                             }
                             if (mismatch.empty()) return StepState::Done;
                             // Tested after the match, so a condition that comes true on the last
                             // poll still succeeds, and a timeout of 0 still gets one look.
                             if (Time::timeAsDouble() + 1e-9 >= until) {
                                 std::ostringstream msg;
                                 msg << "timed out after " << timeout << " s: " << mismatch;
                                 error = msg.str();
                                 return StepState::Failed;
                             }
                             return StepState::Running;
                         };
                     }});

    script_.AddStep("load_scene", {[](const json& s) { return Expect(s, "load_scene", IsText, "a scene name"); },
                                   [this](const json& s) {
                                       const std::string name = s.at("load_scene").get<std::string>();
                                       return Instant([this, name](std::string& error) {
                                           // The checker sees just the form of the name; whether
                                           // the scene exists is asked here, when the step runs.
                                           if (!engine_.HasScene(name)) {
                                               error = "field 'load_scene': no scene named '" + name + "'";
                                               return false;
                                           }
                                           engine_.LoadScene(name);
                                           return true;
                                       });
                                   }});

    script_.AddStep("tap", {[](const json& s) { return Expect(s, "tap", IsPoint, "[x, y] in screen pixels (within 100000)"); },
                            [this](const json& s) -> StepTask {
                                const Vector2 p = ToPoint(s.at("tap"));
                                // The returned lambda cannot change its own captures, so the poll
                                // count sits behind a shared pointer, and copies of the task share
                                // one count.
                                auto phase = std::make_shared<int>(0);
                                return [this, p, phase](std::string& error) {
                                    InputModule* in = input();
                                    if (!in) {
                                        error = "no input module";
                                        return StepState::Failed;
                                    }
                                    // Down goes out on the first poll and Up on the second, so the
                                    // game gets a frame with the pointer held. The third poll
                                    // pushes nothing and returns Done, which leaves a frame for
                                    // the release to be handled before the next step.
                                    if (*phase == 0) in->Push(PointerEvent{PointerAction::Down, p, 0});
                                    if (*phase == 1) in->Push(PointerEvent{PointerAction::Up, p, 0});
                                    return ++*phase > 2 ? StepState::Done : StepState::Running;
                                };
                            }});

    script_.AddStep("drag",
                    {[](const json& s) {
                         // The nested fields are checked one by one so that the message can name
                         // the wrong one. The bound on seconds also keeps the later cast to int in
                         // range, at no more than 3600 moves.
                         const json& d = s.at("drag");
                         if (!d.is_object()) return std::string("field 'drag': expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
                         if (!d.contains("from") || !IsPoint(d["from"])) return std::string("field 'drag.from': expected [x, y] (within 100000)");
                         if (!d.contains("to") || !IsPoint(d["to"])) return std::string("field 'drag.to': expected [x, y] (within 100000)");
                         if (d.contains("seconds") && !JsonUtility::NumberIn(d["seconds"], 0, kMaxDragSeconds)) return std::string("field 'drag.seconds': expected a number from 0 to 60");
                         return std::string();
                     },
                     [this](const json& s) -> StepTask {
                         const json& d = s.at("drag");
                         const Vector2 from = ToPoint(d["from"]), to = ToPoint(d["to"]);
                         // Sixty moves per second, rounded to the nearest: the default 0.2 s gives
                         // 12. The minimum of one makes a drag of 0 seconds still reach its end
                         // point.
                         const int moves = std::max(1, static_cast<int>(d.value("seconds", 0.2) * 60.0 + 0.5));
                         auto phase = std::make_shared<int>(0);
                         return [this, from, to, moves, phase](std::string& error) {
                             InputModule* in = input();
                             if (!in) {
                                 error = "no input module";
                                 return StepState::Failed;
                             }
                             // With 12 moves, poll 0 presses, polls 1 to 12 move, poll 13 releases
                             // and poll 14 returns Done.
                             const int i = (*phase)++;
                             if (i == 0) {
                                 in->Push(PointerEvent{PointerAction::Down, from, 0});
                             } else if (i <= moves) {
                                 // The fraction runs from 1/moves up to exactly 1, so the last
                                 // move lands on the end point before the release; move 6 of 12 is
                                 // the midpoint.
                                 in->Push(PointerEvent{PointerAction::Move, Vector2::Lerp(from, to, static_cast<float>(i) / moves), 0});
                             } else if (i == moves + 1) {
                                 in->Push(PointerEvent{PointerAction::Up, to, 0});
                             } else {
                                 return StepState::Done;
                             }
                             return StepState::Running;
                         };
                     }});

    script_.AddStep("press", {[](const json& s) { return Expect(s, "press", IsText, "the path of a button, like \"Canvas/Play\""); },
                              [this](const json& s) {
                                  const std::string path = s.at("press").get<std::string>();
                                  // Calls the object's handlers directly instead of pushing
                                  // pointer events, so it needs no screen position and no input
                                  // module.
                                  return Instant([this, path](std::string& error) { return Press(path, error); });
                              }});

    script_.AddStep("key", {[](const json& s) { return Expect(s, "key", IsText, "a key name like \"Escape\""); },
                            [this](const json& s) -> StepTask {
                                const std::string key = s.at("key").get<std::string>();
                                auto phase = std::make_shared<int>(0);
                                return [this, key, phase](std::string& error) {
                                    InputModule* in = input();
                                    if (!in) {
                                        error = "no input module";
                                        return StepState::Failed;
                                    }
                                    // The same three polls as a tap: key down, key up, then one
                                    // that pushes nothing, so the game gets a frame with the key
                                    // held.
                                    if (*phase == 0) in->Push(KeyEvent{key, true});
                                    if (*phase == 1) in->Push(KeyEvent{key, false});
                                    return ++*phase > 2 ? StepState::Done : StepState::Running;
                                };
                            }});

    script_.AddStep("pause", {[](const json& s) { return Expect(s, "pause", IsBool, "true or false"); },
                              [this](const json& s) {
                                  const bool paused = s.at("pause").get<bool>();
                                  return Instant([this, paused](std::string&) {
                                      engine_.SetPaused(paused);
                                      return true;
                                  });
                              }});

    script_.AddStep("quit", {[](const json& s) { return Expect(s, "quit", IsBool, "true"); },
                             [](const json& s) {
                                 const bool quit = s.at("quit").get<bool>();
                                 return Instant([quit](std::string&) {
                                     // A value of false passes the check and does nothing.
                                     if (quit) Application::Quit();
                                     return true;
                                 });
                             }});

    script_.AddStep("screenshot", {[](const json& s) { return Expect(s, "screenshot", IsText, "a file name"); },
                                   [this](const json& s) {
                                       const std::string path = s.at("screenshot").get<std::string>();
                                       return Instant([this, path](std::string& error) { return WriteScreenshot(path, error); });
                                   }});

    script_.AddStep("dump", {[](const json& s) { return Expect(s, "dump", IsText, "a file name or -"); },
                             [this](const json& s) {
                                 const std::string path = s.at("dump").get<std::string>();
                                 return Instant([this, path](std::string& error) { return WriteDump(path, error); });
                             }});

    script_.AddStep("set_prefs",
                    {[](const json& s) {
                         const json& p = s.at("set_prefs");
                         if (!p.is_object()) return std::string("field 'set_prefs': expected an object of keys to values");
                         for (const auto& [k, v] : p.items()) {
                             // JSON true and false are not numbers here, so they are refused along
                             // with null, arrays and objects.
                             if (!v.is_number() && !v.is_string()) return "field 'set_prefs." + k + "': expected a number or a text";
                             // Whole numbers and fractions have separate limits because they are
                             // stored as different types: 3000000000 is refused as an integer,
                             // while 3000000000.0 passes as a float.
                             if (v.is_number_integer() && !JsonUtility::IntegerIn(v, INT32_MIN, INT32_MAX)) {
                                 return "field 'set_prefs." + k + "': does not fit a 32-bit integer";
                             }
                             if (v.is_number_float() && !JsonUtility::NumberIn(v, -FLT_MAX, FLT_MAX)) {
                                 return "field 'set_prefs." + k + "': does not fit a 32-bit float";
                             }
                         }
                         return std::string();
                     },
                     [](const json& s) {
                         const json prefs = s.at("set_prefs");
                         return Instant([prefs](std::string& error) {
                             for (const auto& [k, v] : prefs.items()) {
                                 // The way a number is written picks its type: 3 is stored as an
                                 // int and 3.0 as a float. This test must come before is_number,
                                 // which is true for both.
                                 if (v.is_number_integer()) {
                                     PlayerPrefs::SetInt(k, static_cast<int32_t>(*JsonUtility::IntegerIn(v, INT32_MIN, INT32_MAX)));
                                 } else if (v.is_number()) {
                                     PlayerPrefs::SetFloat(k, v.get<float>());
                                 } else {
                                     PlayerPrefs::SetString(k, v.get<std::string>());
                                 }
                             }
                             // Saved once, after all the keys are set, and a failed save fails the
                             // step.
                             if (!PlayerPrefs::Save()) {
                                 error = "the store could not be saved: " + PlayerPrefs::SaveProblem();
                                 return false;
                             }
                             return true;
                         });
                     }});
}

bool Driver::LoadScript(std::string& error) {
    // Having no script counts as success; Run then relies on its other ways to end.
    if (options_.script.empty()) return true;
    std::ifstream in(options_.script, std::ios::binary);
    if (!in) {
        error = "--script: cannot read '" + options_.script + "'";
        return false;
    }
    // Read with a bound: the name may be a device that never ends.
    std::string text(kMaxScriptBytes + 1, '\0');
    // The buffer is one byte larger than the limit, so a file that is too big shows itself by
    // filling it. A smaller file hits its end and puts the stream in a failed state, which is
    // expected here; gcount gives the true length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = "--script: '" + options_.script + "' is larger than 1 MB";
        return false;
    }
    std::string parseError;
    const auto parsed = JsonUtility::Parse(text, &parseError);
    if (!parsed) {
        error = "--script: '" + options_.script + "' is not valid JSON (" + parseError + ")";
        return false;
    }
    std::string why;
    if (!script_.Load(*parsed, why)) {
        error = "--script '" + options_.script + "': " + why;
        return false;
    }
    return true;
}

void Driver::Frames(int count) {
    // Quit is tested before each frame, so fewer than count frames may run.
    for (int i = 0; i < count && !engine_.hasQuit(); ++i) engine_.Frame(kHeadlessFrame);
}

bool Driver::RunUntil(const std::function<bool()>& predicate, float maxGameSeconds) {
    return engine_.RunUntil(predicate, maxGameSeconds, kHeadlessFrame);
}

void Driver::Tap(Vector2 screen) {
    // The frame after each push lets the game handle the press before the release arrives. Without
    // an input module nothing is pushed and no frame is run.
    if (InputModule* in = input()) {
        in->Push(PointerEvent{PointerAction::Down, screen, 0});
        Frames(1);
        in->Push(PointerEvent{PointerAction::Up, screen, 0});
        Frames(1);
    }
}

void Driver::Drag(Vector2 from, Vector2 to, float seconds) {
    InputModule* in = input();
    if (!in) return;
    // The same count as in the drag step: 0.1 s gives 6 moves, and with the press and the release
    // 8 frames in all. Zero or negative seconds give one move.
    const int moves = std::max(1, static_cast<int>(seconds * 60.0f + 0.5f));
    in->Push(PointerEvent{PointerAction::Down, from, 0});
    Frames(1);
    for (int i = 1; i <= moves; ++i) {
        in->Push(PointerEvent{PointerAction::Move, Vector2::Lerp(from, to, static_cast<float>(i) / moves), 0});
        Frames(1);
    }
    in->Push(PointerEvent{PointerAction::Up, to, 0});
    Frames(1);
}

namespace {
// The object at a name path, shown or not (a hidden one gets its own message).
GameObject* FindShownOrHidden(Engine& engine, std::string_view path) {
    // A shown object wins over a hidden one at the same path; the search below runs when this
    // lookup finds nothing. The returned pointer is not owned by the caller.
    if (GameObject* shown = GameObject::Find(path)) return shown;
    // Without this a leading slash would make the first name empty.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // The first name is compared with all the engine's objects, not just top-level ones, and the
    // rest is looked up below the match. "Canvas/Play" looks for "Play" under an object named
    // "Canvas"; if it is not there, the search goes on to the next "Canvas". Objects being
    // destroyed are passed over.
    for (const auto& o : engine.objects()) {
        if (o->destroying() || o->name() != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform()->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

// Presses the object at a path by calling its pointer handlers. All the checks come before the
// first call, so a press that fails has run no handler, and error then says which check stopped
// it.
bool Driver::Press(const std::string& path, std::string& error) {
    GameObject* target = FindShownOrHidden(engine_, path);
    if (!target) {
        error = "field 'press': no object at '" + path + "'";
        return false;
    }
    if (!target->activeInHierarchy()) {
        error = "field 'press': '" + path + "' is hidden";
        return false;
    }
    PointerEventData data;
    IPointerClickHandler* click = nullptr;
    IPointerDownHandler* down = nullptr;
    IPointerUpHandler* up = nullptr;
    for (const auto& c : target->components()) {
        if (!c->isActiveAndEnabled()) continue;
        // One disabled control refuses the whole press, even when another component on the object
        // has a handler.
        if (const auto* control = dynamic_cast<const Selectable*>(c.get()); control && !control->IsInteractable()) {
            error = "field 'press': '" + path + "' is not tappable now (its control is disabled)";
            return false;
        }
        // One press is one click, even if the object has several handlers.
        if (!click) click = dynamic_cast<IPointerClickHandler*>(c.get());
        // The first handler of each kind is kept, and the three may sit on different components.
        if (!down) down = dynamic_cast<IPointerDownHandler*>(c.get());
        if (!up) up = dynamic_cast<IPointerUpHandler*>(c.get());
    }
    if (!click && !down && !up) {
        error = "field 'press': '" + path + "' has nothing to press";
        return false;
    }
    // A world object (a collider with pointer handlers) gets the whole touch, as a finger gives it.
    const bool world = !target->GetComponent<RectTransform>();
    if (world && down) down->OnPointerDown(data);
    if (world && up) up->OnPointerUp(data);
    // For an object that has all three handlers, a world object gets down, up and click, while a
    // UI object gets the click alone. A UI object without a click handler gets down and up
    // instead, so it still reacts.
    if (click) click->OnPointerClick(data);
    else if (!world) {
        if (down) down->OnPointerDown(data);
        if (up) up->OnPointerUp(data);
    }
    return true;
}

bool Driver::WriteDump(const std::string& target, std::string& error) {
    // Keys and texts may come from outside (a pref key, a folder name): bad UTF-8 is replaced.
    const std::string text = snapshot_.Take().dump(2, ' ', false, json::error_handler_t::replace);
    // A dash writes to standard output, flushed at once so that a program reading it through a
    // pipe need not wait for the run to end.
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // The stream is tested first, so nothing is written when the file could not be opened.
    if (!out || !(out << text << '\n')) {
        error = "cannot write the dump to '" + target + "'";
        return false;
    }
    return true;
}

bool Driver::WriteScreenshot(const std::string& path, std::string& error) {
    // Empty when no renderer has supplied a screenshot function; the step and the command-line
    // option then both fail with this message.
    if (!screenshot_) {
        error = "screenshots need the renderer, which this run does not have";
        return false;
    }
    return screenshot_(path, error);
}

int Driver::Run() {
    int exitCode = 0;
    // Without a pump there is no window to take frame times from, so the run counts as headless
    // even if that was not asked for.
    const bool headless = options_.headless || !pump_;
    std::optional<double> seconds = options_.seconds;
    // A headless run with nothing to end it would never stop.
    if (headless && !seconds && !script_.loaded()) seconds = 5.0;
    while (!engine_.hasQuit()) {
        std::string error;
        // A failed step ends the loop with code 1, but the dump, the screenshot and Finish below
        // still happen.
        if (!script_.Tick(error)) {
            std::fprintf(stderr, "glintfield: %s\n", error.c_str());
            exitCode = 1;
            break;
        }
        // A finished script ends the run even if seconds has time left; when both are given,
        // whichever comes first wins. A script without seconds has no time limit here.
        if (script_.loaded() && script_.done()) break;
        if (seconds && Time::timeAsDouble() + 1e-9 >= *seconds) break;
        float delta = kHeadlessFrame;
        // The pump fills in delta for a windowed run. A headless run does not call it and uses a
        // fixed step, so its game time does not depend on the speed of the machine.
        if (!headless && !pump_(delta)) break;  // window closed
        engine_.Frame(headless ? kHeadlessFrame : delta);
    }
    // What the command line asked for is taken as the run ends, before the close handlers.
    std::string error;
    if (!options_.dump.empty() && !WriteDump(options_.dump, error)) {
        std::fprintf(stderr, "glintfield: --dump: %s\n", error.c_str());
        // An earlier failure keeps its code; this one counts if the run was fine until now. The
        // screenshot below is attempted either way.
        exitCode = exitCode ? exitCode : 1;
    }
    if (!options_.screenshot.empty()) {
        if (WriteScreenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "glintfield: screenshot written to %s\n", options_.screenshot.c_str());
        } else {
            std::fprintf(stderr, "glintfield: --screenshot: %s\n", error.c_str());
            exitCode = exitCode ? exitCode : 1;
        }
    }
    Finish();
    // Asked after Finish, so that it covers saves made while quitting and the last retry. The
    // special code is returned when nothing else went wrong.
    if (!PlayerPrefs::AllSaved()) {
        std::fprintf(stderr, "glintfield: the save could not be written (%s); what this run changed is lost\n",
                     PlayerPrefs::SaveProblem().c_str());
        exitCode = exitCode ? exitCode : kExitNotSaved;
    }
    return exitCode;
}

void Driver::Finish() {
    // Makes a second call do nothing. The flag is set before Quit, so a call that comes back here
    // while the engine is quitting returns at once.
    if (finished_) return;
    finished_ = true;
    engine_.Quit();
    // Comes after Quit so that the retry also covers what was saved during the shutdown.
    PlayerPrefs::Retry();
}

}  // namespace engine
