/*
 * Plays hero levels with their actions in every needed order and sorts the orders into wins,
 * losses and hangs. Each order gets a game host of its own, in which the level is loaded, left to
 * settle and played through simulated drags and taps. A first play without actions supplies the
 * names that are then permuted. Orders that share an already decided beginning are skipped. The
 * command-line entry prints the result for each level and turns it into an exit code.
 */
#include "scenes/HeroSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>

#include "hero/Character.h"
#include "hero/Gadgets.h"
#include "hero/Goblin.h"
#include "hero/GameManager.h"
#include "hero/HeroLevelAsset.h"
#include "hero/PinLong.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "hero/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/render/Screen.h"
#include "puzzle_pins/PuzzleManager.h"
#include "scenes/AutoplayOptions.h"
#include "scenes/GameHost.h"
#include "scenes/HeroScenes.h"

namespace Glintfield::Scenes {

namespace {

using HeroGame::GameManager;

// Hang means that the time limit passed with neither a win nor a loss. Error is the starting value
// and stays when a play returns early.
enum class Outcome { Win, Loss, Hang, Error };

// The action returns false when its object can no longer be found, which PlayOrder reports as an
// error.
struct Action {
    std::string name;
    std::function<bool(engine::Driver&)> perform;
};

std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Without a camera the result is the point (0, 0).
engine::Vector2 ScreenOf(engine::Vector2 world) {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 s = cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : engine::Vector3{};
    return {s.x, s.y};
}

// The middle of the collider is preferred because a touch has to land on it, and the object's own
// position may lie elsewhere. Bounds with x 1 and width 2 give a centre at x 2.
engine::Vector2 ColliderCentre(const engine::GameObject& go) {
    if (const auto* c = go.GetComponent<engine::Collider2D>()) {
        const engine::Rect b = c->bounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    const engine::Vector3 p = go.transform()->position();
    return {p.x, p.y};
}

// The level's actions, found by what the objects are; named after the object the player sees.
std::vector<Action> FindActions() {
    std::vector<Action> out;
    auto& e = engine::Engine::Current();
    for (auto* pin : e.FindObjectsOfType<HeroGame::PinLong>()) {
        // The action keeps the path, not the pointer, and looks the object up again when
        // performed, since earlier actions may have removed it.
        const std::string path = PathOf(pin->transform());
        out.push_back({pin->gameObject()->name(), [path](engine::Driver& d) {
                           engine::GameObject* go = engine::GameObject::Find(path);
                           auto* p = go ? go->GetComponent<HeroGame::PinLong>() : nullptr;
                           if (!p) return false;
                           const engine::Vector2 from = ScreenOf(ColliderCentre(*go));
                           const engine::Vector2 dir = p->OutDirection();
                           // The same swipe as in the script step "pull": 0.3 screen widths in
                           // 0.15 s.
                           const float length = 0.3f * static_cast<float>(engine::Screen::width());
                           d.Drag(from, {from.x + dir.x * length, from.y + dir.y * length}, 0.15f);
                           return true;
                       }});
    }
    for (auto* rope : e.FindObjectsOfType<HeroGame::Rope>()) {
        const std::string path = PathOf(rope->transform());
        const engine::Transform* parent = rope->transform()->parent();
        // A rope is named after its parent if it has one, yet the tap goes to the rope itself,
        // found by its full path.
        out.push_back({parent ? parent->gameObject().name() : rope->gameObject()->name(), [path](engine::Driver& d) {
                           engine::GameObject* go = engine::GameObject::Find(path);
                           if (!go) return false;
                           d.Tap(ScreenOf(ColliderCentre(*go)));
                           return true;
                       }});
    }
    for (auto* pad : e.FindObjectsOfType<HeroGame::MoveablePad>()) {
        const std::string path = PathOf(pad->transform());
        // The pad's name is taken two levels up. With no object there, the pad's own name is used.
        const engine::Transform* grand = pad->transform()->parent() ? pad->transform()->parent()->parent() : nullptr;
        out.push_back({grand ? grand->gameObject().name() : pad->gameObject()->name(), [path](engine::Driver& d) {
                           engine::GameObject* go = engine::GameObject::Find(path);
                           if (!go) return false;
                           d.Tap(ScreenOf(ColliderCentre(*go)));
                           return true;
                       }});
    }
    // Sorting by name makes the list independent of the order in which the engine finds the
    // objects.
    std::sort(out.begin(), out.end(), [](const Action& a, const Action& b) { return a.name < b.name; });
    return out;
}

// False while there is no GameManager, so waiting loops keep running during a load.
bool Ended() {
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->Ended();
}

// Nothing moves any more: no pin travels, no door slides, no body drifts, nobody walks.
bool AtRest() {
    auto& e = engine::Engine::Current();
    for (auto* pad : e.FindObjectsOfType<HeroGame::MoveablePad>()) {
        if (pad->isMoving) return false;
    }
    for (auto* pin : e.FindObjectsOfType<HeroGame::PinLong>()) {
        if (pin->isMoving && !pin->pulled) return false;
    }
    for (auto* c : e.FindObjectsOfType<HeroGame::Character>()) {
        // A patrol never ends by itself; it does not keep the level from resting.
        const auto* goblin = dynamic_cast<const HeroGame::Goblin*>(c);
        if (goblin && goblin->runWayPoint) continue;
        // The dead are left out, as their last state could otherwise keep the level from ever
        // resting.
        if (!c->isDied && c->state == HeroGame::PlayerState::Move) return false;
    }
    for (auto* b : e.FindObjectsOfType<engine::Rigidbody2D>()) {
        // Sleeping bodies and those that are not dynamic are ignored. A moving pad or pin is
        // caught by its own flag above.
        if (b->bodyType() != engine::RigidbodyType2D::Dynamic || !b->IsAwake()) continue;
        // A liquid keeps trickling long after it has found its level; solid things must be still.
        const float slow = b->GetComponent<engine::LiquidDrop>() ? 1.0f : 0.3f;
        // At a speed of 0.8 a liquid drop counts as resting, while a solid body does not.
        if (b->velocity().Magnitude() > slow) return false;
    }
    return true;
}

// Waits for an unbroken run of quiet checks, or for the end of the level. Reaching the cap is not
// an error: the caller simply goes on.
void WaitForRest(engine::Driver& driver, float cap) {
    int still = 0;
    driver.RunUntil([&] {
        if (Ended()) return true;
        // One moving check sets the count back to 0, so 39 quiet checks and a twitch start the
        // wait over.
        still = AtRest() ? still + 1 : 0;
        // Longer than the half second between the actors' searches, so they have looked again.
        return still >= 40;
    }, cap);
}

// The played list holds the actions really done, in order. It can be shorter than the order asked
// for, and Solve relies on that to skip others.
struct Play {
    Outcome outcome = Outcome::Error;
    std::vector<std::string> played;
    std::vector<std::string> actions;  // every action of the level
    std::string error;
};

Play PlayOrder(const engine::LaunchOptions& base, int level, const std::vector<std::string>& order) {
    Play result;
    // Every play starts from a fresh run with the same seed, 1 if none was given, so that the
    // order of actions is what differs between plays.
    GameHost host(HostConfig::FreshRun(base, base.seed.value_or(1)));
    if (!host.ok()) {
        result.error = host.error();
        return result;
    }
    host.StartFirstScene();
    StartHeroLevel(level);
    engine::Driver& driver = host.driver();
    // The clock starts before the level has loaded, so loading time counts towards the hang limit
    // below.
    const double start = engine::Time::timeAsDouble();
    // The LevelManager is looked at only once the scene is up. A load that takes too long and a
    // missing level object both end in the same error.
    if (!driver.RunUntil([] { return GameManager::instance.get() != nullptr && engine::Engine::Current().activeSceneName() == "MainGame"; }, 5) ||
        !HeroGame::Manager::LevelManager::_instance || !HeroGame::Manager::LevelManager::_instance->currentLevelObj) {
        result.error = "level " + std::to_string(level) + " did not load";
        return result;
    }
    // The hero first looks about him 2 s after the start.
    driver.RunUntil([&] { return engine::Time::timeAsDouble() - start >= 2.5; }, 3);
    WaitForRest(driver, 10);
    // The actions are searched after the level has come to rest.
    const std::vector<Action> actions = FindActions();
    for (const Action& a : actions) result.actions.push_back(a.name);
    for (const std::string& name : order) {
        // An order stops as soon as the level is decided, so the played list is then a shorter
        // beginning of the order.
        if (Ended()) break;
        // Names come from Solve, which got them from an earlier play of the same level. The first
        // action with the name is taken.
        const auto it = std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return a.name == name; });
        if (it == actions.end() || !it->perform(driver)) {
            result.error = "action '" + name + "' cannot be done";
            return result;
        }
        result.played.push_back(name);
        WaitForRest(driver, 15);
    }
    // Only what remains of the hang limit is waited for. The lower bound of 0 covers plays that
    // have already used it up.
    driver.RunUntil(Ended, static_cast<float>(std::max(0.0, HeroSolver::kHangSeconds - (engine::Time::timeAsDouble() - start))));
    const GameManager* gm = GameManager::instance.get();
    // The win flag is tested first and decides if both flags are set.
    result.outcome = gm && gm->isGameWin ? Outcome::Win : gm && gm->isGameOver ? Outcome::Loss : Outcome::Hang;
    return result;
}

}  // namespace

// The error key is written only when there is one, so its presence marks an unfinished solve.
nlohmann::json HeroSolveResult::ToJson() const {
    nlohmann::json j{{"level", level}, {"orders", orders}, {"wins", wins}, {"losses", losses}, {"hangs", hangs}};
    if (!error.empty()) j["error"] = error;
    return j;
}

// On an error the orders counted so far stay in the result together with the message. The probe is
// not counted among the orders.
HeroSolveResult HeroSolver::Solve(const engine::LaunchOptions& base, int level) {
    HeroSolveResult r;
    r.level = level;
    // A first play with no action finds the actions (and shows whether the level ends by itself).
    const Play probe = PlayOrder(base, level, {});
    if (!probe.error.empty()) {
        r.error = probe.error;
        return r;
    }
    std::vector<std::string> names = probe.actions;
    // next_permutation visits all orders only when it starts from the sorted one. A level without
    // actions still gets one pass, with the empty order.
    std::sort(names.begin(), names.end());
    std::set<std::vector<std::string>> decided;  // orders cut short: the level ended before their last action
    do {
        bool covered = false;
        for (const auto& d : decided) {
            // Suppose A, B, C ends after A. Then {A} is stored, A, C, B is skipped, and B, A, C is
            // played next. The size check comes first because std::equal reads as many names as
            // the stored order has.
            if (d.size() <= names.size() && std::equal(d.begin(), d.end(), names.begin())) covered = true;
        }
        // In a do-while loop, continue jumps to the condition, so the next permutation is still
        // made.
        if (covered) continue;
        const Play p = PlayOrder(base, level, names);
        if (!p.error.empty()) {
            r.error = p.error;
            return r;
        }
        ++r.orders;
        // An empty played list, from a level that ends before any action, is a beginning of every
        // order and so ends the search after one play.
        decided.insert(p.played);
        (p.outcome == Outcome::Win ? r.wins : p.outcome == Outcome::Loss ? r.losses : r.hangs).push_back(p.played);
    } while (std::next_permutation(names.begin(), names.end()));
    return r;
}

// Returns 2 for a level list that cannot be parsed, 1 if at least one level fails, and 0
// otherwise. A failing level does not stop the ones after it.
int HeroSolver::Run(const engine::LaunchOptions& options, std::FILE* out, std::FILE* err) {
    std::vector<int> shipped = HeroGame::HeroLevelAsset::Levels();
    const int last = shipped.empty() ? 0 : shipped.back();
    std::vector<int> levels;
    std::string why;
    if (!AutoplayOptions::ParseLevels(options.Get("hero-solve"), last, levels, why)) {
        std::fprintf(err, "glintfield: --hero-solve: %s\n", why.c_str());
        return 2;
    }
    const bool json = options.Has("json");
    int code = 0;
    for (int level : levels) {
        const auto t0 = std::chrono::steady_clock::now();
        const HeroSolveResult r = Solve(options, level);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (json) {
            // One JSON object per line and level, so the output can be read line by line.
            std::fprintf(out, "%s\n", r.ToJson().dump().c_str());
        } else {
            // Joins the actions of an order with " > " and orders with "; ". An order without
            // actions shows as "(none)", while "-" means there are no orders at all.
            auto list = [](const std::vector<std::vector<std::string>>& orders) {
                std::string s;
                for (const auto& o : orders) {
                    std::string one;
                    for (const auto& a : o) one += (one.empty() ? "" : " > ") + a;
                    s += (s.empty() ? "" : "; ") + (one.empty() ? std::string("(none)") : one);
                }
                return s.empty() ? std::string("-") : s;
            };
            // The rate adds 1 for the probe: 23 orders in 8 seconds are 24 plays, or 3.0 a second.
            std::fprintf(out, "level %d: %d orders, %zu win, %zu lose, %zu hang (%.1f plays/s)\n  wins: %s\n  losses: %s\n  hangs: %s\n",
                         level, r.orders, r.wins.size(), r.losses.size(), r.hangs.size(), seconds > 0 ? (r.orders + 1) / seconds : 0.0,
                         list(r.wins).c_str(), list(r.losses).c_str(), list(r.hangs).c_str());
        }
        // Flushed after each level, so that results show during a long run and come before the
        // message on the error stream.
        std::fflush(out);
        if (!r.error.empty()) {
            std::fprintf(err, "glintfield: hero level %d: %s\n", level, r.error.c_str());
            code = 1;
        } else if (!r.hangs.empty() || r.wins.empty() || r.losses.empty()) {
            // A level passes only if no order hangs, at least one wins and at least one loses. The
            // message names the first of these that fails, in that order.
            std::fprintf(err, "glintfield: hero level %d: %s\n", level,
                         !r.hangs.empty() ? "an order hangs" : r.wins.empty() ? "no order wins" : "no order loses");
            code = 1;
        }
    }
    return code;
}

}  // namespace Glintfield::Scenes
