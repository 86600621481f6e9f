#include "scenes/Autoplay.h"

#include <chrono>
#include <optional>

#include "match3/bot/BotPlayer.h"
#include "match3/core/GameState.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/MenuReference.h"
#include "match3/level/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"

namespace Glintfield::Scenes {

namespace {

using Scripts::Core::GameState;

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void GiveUpIfOffered() {
    Scripts::GUI::MenuReference* menus = Scripts::GUI::MenuReference::THIS.get();
    engine::GameObject* offer = menus ? menus->Menu("PreFailed") : nullptr;
    if (!offer || !offer->activeInHierarchy()) return;
    if (auto* events = offer->GetComponent<Scripts::GUI::AnimationEventManager>()) events->GiveUp();
}

bool Ended(GameState s) { return s == GameState::Win || s == GameState::GameOver; }
// The targets were met or the limit ran out: what is left of the limit is read here, before the
// end-of-level sequence spends it.
bool Decided(GameState s) {
    return Ended(s) || s == GameState::PreWinAnimations || s == GameState::PreFailed || s == GameState::BombFailed;
}

double Average(double sum, int n) { return n > 0 ? sum / n : 0.0; }

}  // namespace

uint64_t Autoplay::RunSeed(uint64_t seed, int level, int run) {
    return SplitMix(SplitMix(SplitMix(seed) ^ static_cast<uint64_t>(level)) ^ static_cast<uint64_t>(run));
}

AutoplayRun Autoplay::PlayOnce(const engine::LaunchOptions& base, int level, int run, float capGameSeconds) {
    AutoplayRun result;
    result.level = level;
    result.run = run;
    result.seed = RunSeed(base.seed.value_or(1), level, run);

    HostConfig config;
    config.options = base;
    config.options.headless = true;
    config.options.seed = result.seed;
    config.options.scene.clear();
    config.options.script.clear();
    config.options.screenshot.clear();
    config.options.dump.clear();
    config.options.seconds.reset();
    // The run starts its level itself; the host must not start one of its own.
    config.options.extra.clear();
    // Every run starts from a fresh save, so lives never run out.
    config.memoryStore = true;
    GameHost host(config);
    if (!host.ok()) {
        result.error = host.error();
        return result;
    }
    host.StartFirstScene();
    const double start = engine::Time::timeAsDouble();
    if (!StartMatch3Level(level, result.error)) return result;

    Scripts::Bot::BotPlayer bot;
    std::optional<int> limitLeft;
    GameState state = GameState::PrepareGame;
    result.ended = host.driver().RunUntil(
        [&] {
            const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
            if (!lm) return false;
            state = lm->GameStatus;
            if (Decided(state) && !limitLeft && lm->levelData) limitLeft = lm->levelData->limit;
            if (Ended(state)) {
                result.won = state == GameState::Win;
                result.stars = lm->stars;
                result.score = Scripts::Core::LevelManager::Score;
                return true;
            }
            // The bot declines the continue offer, as a player who gives up.
            if (state == GameState::PreFailed || state == GameState::BombFailed) GiveUpIfOffered();
            bot.Step();
            return false;
        },
        capGameSeconds);
    result.state = result.ended ? Scripts::Core::GameStateName(state) : Scripts::Bot::BotPlayer::WaitingFor();
    if (!result.ended && !bot.lastError().empty()) result.state += "; last swap refused: " + bot.lastError();
    result.gameSeconds = engine::Time::timeAsDouble() - start;
    result.movesLeft = limitLeft.value_or(0);
    result.moves = bot.movesMade();
    return result;
}

LevelReport Autoplay::Summarise(int level, const std::vector<AutoplayRun>& runs, double wallSeconds) {
    LevelReport r;
    r.level = level;
    r.runs = static_cast<int>(runs.size());
    double stars = 0, score = 0, left = 0, seconds = 0;
    for (const AutoplayRun& run : runs) {
        r.wins += run.won ? 1 : 0;
        r.threeStarWins += run.won && run.stars >= 3 ? 1 : 0;
        stars += run.stars;
        score += run.score;
        left += run.movesLeft;
        seconds += run.gameSeconds;
    }
    r.avgStars = Average(stars, r.runs);
    r.avgScore = Average(score, r.runs);
    r.avgMovesLeft = Average(left, r.runs);
    r.avgGameSeconds = Average(seconds, r.runs);
    r.runsPerSecond = wallSeconds > 0 ? r.runs / wallSeconds : 0.0;
    return r;
}

std::string Autoplay::TextLine(const LevelReport& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %3d  win %5.1f%% (%d/%d)  stars %.2f  score %8.1f  moves left %5.2f  game %6.1f s  %6.2f runs/s",
                  r.level, r.runs > 0 ? 100.0 * r.wins / r.runs : 0.0, r.wins, r.runs, r.avgStars, r.avgScore,
                  r.avgMovesLeft, r.avgGameSeconds, r.runsPerSecond);
    return line;
}

nlohmann::ordered_json Autoplay::JsonLine(const LevelReport& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["runs"] = r.runs;
    j["wins"] = r.wins;
    j["three_star_wins"] = r.threeStarWins;
    j["avg_stars"] = r.avgStars;
    j["avg_score"] = r.avgScore;
    j["avg_moves_left"] = r.avgMovesLeft;
    j["avg_game_seconds"] = r.avgGameSeconds;
    j["runs_per_second"] = r.runsPerSecond;
    return j;
}

int Autoplay::Run(const AutoplayOptions& request, const engine::LaunchOptions& base, std::FILE* out, std::FILE* err,
                  float capGameSeconds) {
    int code = 0;
    for (const int level : request.levels) {
        std::vector<AutoplayRun> runs;
        const auto wallStart = std::chrono::steady_clock::now();
        for (int i = 0; i < request.runs; ++i) {
            AutoplayRun run = PlayOnce(base, level, i, capGameSeconds);
            if (!run.error.empty()) {
                std::fprintf(err, "autoplay: level %d run %d cannot start: %s\n", level, i + 1, run.error.c_str());
                code = 1;
            } else if (!run.ended) {
                std::fprintf(err, "autoplay: level %d run %d hung: no win or loss after %.0f s of game time (%s; %d moves made)\n",
                             level, i + 1, run.gameSeconds, run.state.c_str(), run.moves);
                code = 1;
            }
            runs.push_back(std::move(run));
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const LevelReport report = Summarise(level, runs, wall);
        const std::string line = request.json ? JsonLine(report).dump() : TextLine(report);
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
    }
    return code;
}

}  // namespace Glintfield::Scenes
