/*
 * Lets a bot play levels many times and reports win rates and averages. Run turns levels and run
 * numbers into a flat job list, RunJobs plays them here or in forked children, and each result
 * returns to the slot of its job, from which finished levels are printed in the requested order. A
 * job is played either by PlayOnce, on a fresh game host advanced frame by frame, or by
 * PlayOnModel, on the rules model. Both take their seed from RunSeed, so a result does not depend
 * on the worker that played it.
 */
#include "scenes/Autoplay.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "match3/bot/BotPlayer.h"
#include "match3/bot/ModelPlay.h"
#include "match3/core/GameState.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/AnimationEventManager.h"
#include "match3/gui/MenuReference.h"
#include "match3/level/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"
#include "scenes/TraceCheck.h"
#include "scenes/TurnRecorder.h"

namespace Glintfield::Scenes {

namespace {

using Scripts::Core::GameState;

// The SplitMix64 step. Each operation can be undone, so different inputs give different outputs,
// and neighbouring numbers end up far apart.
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
    // The offer is declined only while its menu is showing; PlayLevel asks again on later frames
    // until the state moves on.
    if (auto* events = offer->GetComponent<Scripts::GUI::AnimationEventManager>()) events->GiveUp();
}

bool Ended(GameState s) { return s == GameState::Win || s == GameState::GameOver; }
// A lesson is play too: its next hint waits for the hinted move to settle, which an instant clock
// races (level 4's lesson then never let the bot move again).
bool InPlay(GameState s) { return s == GameState::Playing || s == GameState::Tutorial; }
// The targets were met or the limit ran out: what is left of the limit is read here, before the
// end-of-level sequence spends it.
bool Decided(GameState s) {
    // Ended states count as well, so the limit is still read if the win or loss is the first
    // decided state a frame sees.
    return Ended(s) || s == GameState::PreWinAnimations || s == GameState::PreFailed || s == GameState::BombFailed;
}

// Without the check, a level with no runs would divide by zero and put NaN in the report.
double Average(double sum, int n) { return n > 0 ? sum / n : 0.0; }

}  // namespace

// Mixing between the inputs keeps level 1 run 2 apart from level 2 run 1, which a plain XOR would
// merge. The seed depends only on these three numbers, so asking for more runs leaves the earlier
// ones as they were.
uint64_t Autoplay::RunSeed(uint64_t seed, int level, int run) {
    return SplitMix(SplitMix(SplitMix(seed) ^ static_cast<uint64_t>(level)) ^ static_cast<uint64_t>(run));
}

namespace {

// Starts `result.level` on the running host and lets the bot play it to the win or the loss, for
// at most `maxFrames` frames. At logic speed every frame outside play runs in instant mode: the
// level's start (board fill, camera slide, banners) and its end (the bonus sequence and its timers)
// take a frame per step, while play itself (a lesson's too) keeps the game's pace. Play cannot leap: the rules race
// timed waits and delayed calls against falls and effects that run frame by frame, and with an
// instant clock in play the bot won 20 to 50 points less of levels the full game wins.
void PlayLevel(GameHost& host, AutoplayRun& result, Scripts::Bot::BotProfile profile, int maxFrames, bool instantEnds,
               bool trace) {
    const double start = engine::Time::timeAsDouble();
    // A level that cannot start leaves ended false and the error set; Run tells this from a hang
    // by the error text.
    if (!StartMatch3Level(result.level, result.error)) return;
    std::optional<TurnRecorder> recorder;
    if (trace) recorder.emplace(result.level, result.run);

    Scripts::Bot::BotPlayer bot(profile);
    std::optional<int> limitLeft;
    GameState state = GameState::PrepareGame;
    // Called once before each frame: it reads the state, notes the limit and gives the bot its
    // step. While there is no level manager it returns false without stepping the bot.
    const auto done = [&] {
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        if (!lm) return false;
        state = lm->GameStatus;
        // Taken once, at the first decided state; later calls would see what the bonus sequence
        // has left of it.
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
    };
    double leapt = 0;
    for (int frame = 0; !result.ended && frame < maxFrames && !host.engine().hasQuit(); ++frame) {
        result.ended = done();
        if (result.ended) break;
        // Uses the state done() has just read. It begins as PrepareGame, which is not play, so the
        // frames before the level manager exists can already be instant.
        const bool instant = instantEnds && !InPlay(state);
        host.engine().SetInstant(instant);
        if (instant) leapt += engine::Time::kInstantLeap;
        host.driver().Frames(1);
        // Polled after every frame, while the turn's changes are still there to be seen.
        if (recorder) recorder->Poll();
    }
    host.engine().SetInstant(false);
    // The loop checks before it runs a frame, so a win or loss in the very last frame is only seen
    // by this extra call.
    if (!result.ended) result.ended = done();
    if (recorder) {
        recorder->Finish();
        for (const auto& record : recorder->records()) result.trace.push_back(Scripts::Model::TurnTrace::Line(record));
    }
    // For a run that did not end, the state says what the bot was waiting for, which the hang
    // message prints.
    result.state = result.ended ? Scripts::Core::GameStateName(state) : Scripts::Bot::BotPlayer::WaitingFor();
    if (!result.ended && !bot.lastError().empty()) result.state += "; last swap refused: " + bot.lastError();
    // Game time without the leaps: in instant mode, a leaping frame counts as one frame.
    result.gameSeconds = engine::Time::timeAsDouble() - start - leapt;
    // Stays 0 when the run stopped before it was decided.
    result.movesLeft = limitLeft.value_or(0);
    result.moves = bot.movesMade();
}

// Counts 60 frames to the second and rounds up: 0.51 s is 30.6, so 31 frames. The small
// subtraction stops a product that lands a hair above a whole number from adding a frame; 10 s
// gives 599.999 and so 600.
int FrameCap(float capGameSeconds) { return static_cast<int>(std::ceil(capGameSeconds * 60.0f - 1e-3f)); }

AutoplayRun NewRun(const engine::LaunchOptions& base, int level, int run) {
    AutoplayRun result;
    result.level = level;
    result.run = run;
    result.seed = Autoplay::RunSeed(base.seed.value_or(1), level, run);
    return result;
}

// The steady clock does not jump when the system time is set.
double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

AutoplayRun Autoplay::PlayOnce(const engine::LaunchOptions& base, int level, int run, float capGameSeconds,
                               Scripts::Bot::BotProfile profile, bool instantEnds, bool trace) {
    // Taken before the host is built, so wallSeconds includes setting it up and loading the first
    // scene.
    const auto wallStart = std::chrono::steady_clock::now();
    AutoplayRun result = NewRun(base, level, run);
    result.instant = instantEnds;
    // Every run starts from a fresh save, so lives never run out; it starts its level itself.
    GameHost host(HostConfig::FreshRun(base, result.seed));
    if (!host.ok()) {
        result.error = host.error();
        return result;
    }
    host.StartFirstScene();
    PlayLevel(host, result, profile, FrameCap(capGameSeconds), instantEnds, trace);
    result.wallSeconds = SecondsSince(wallStart);
    return result;
}

// Fills the same result without a host, so it has no frame cap and no trace. The fast mark is what
// later sorts it apart from full-game runs.
AutoplayRun Autoplay::PlayOnModel(const engine::LaunchOptions& base, int level, int run, Scripts::Bot::BotProfile profile) {
    const auto wallStart = std::chrono::steady_clock::now();
    AutoplayRun result = NewRun(base, level, run);
    result.fast = true;
    const Scripts::Bot::ModelPlayResult play = Scripts::Bot::ModelPlay::Play(level, result.seed, profile);
    result.error = play.error;
    result.ended = play.ended;
    result.won = play.won;
    result.stars = play.stars;
    result.score = play.score;
    result.movesLeft = play.limitLeft;
    result.gameSeconds = play.seconds;
    result.moves = play.moves;
    result.state = play.state;
    result.wallSeconds = SecondsSince(wallStart);
    return result;
}

// The averages cover all runs, lost ones included, while the three win lists hold won runs only.
// Each list is sorted by itself, so equal positions in them need not belong to the same run. Four
// runs with 8 s of wall time give 0.5 runs per second; a wall time of 0 gives a rate of 0.
LevelReport Autoplay::Summarise(int level, const std::vector<AutoplayRun>& runs, double wallSeconds) {
    LevelReport r;
    r.level = level;
    r.runs = static_cast<int>(runs.size());
    double stars = 0, score = 0, left = 0, seconds = 0;
    for (const AutoplayRun& run : runs) {
        r.wins += run.won ? 1 : 0;
        if (run.won) {
            r.winMoves.push_back(run.moves);
            r.winSeconds.push_back(run.gameSeconds);
            r.winScores.push_back(run.score);
        }
        r.threeStarWins += run.won && run.stars >= 3 ? 1 : 0;
        stars += run.stars;
        score += run.score;
        left += run.movesLeft;
        seconds += run.gameSeconds;
    }
    std::sort(r.winMoves.begin(), r.winMoves.end());
    std::sort(r.winSeconds.begin(), r.winSeconds.end());
    std::sort(r.winScores.begin(), r.winScores.end());
    r.avgStars = Average(stars, r.runs);
    r.avgScore = Average(score, r.runs);
    r.avgMovesLeft = Average(left, r.runs);
    r.avgGameSeconds = Average(seconds, r.runs);
    r.runsPerSecond = wallSeconds > 0 ? r.runs / wallSeconds : 0.0;
    return r;
}

std::string Autoplay::TextLine(const LevelReport& r) {
    char line[256];
    // snprintf cuts the text at the buffer's size, so a very long line would be shortened rather
    // than overrun it.
    std::snprintf(line, sizeof line,
                  "level %3d  win %5.1f%% (%d/%d)  stars %.2f  score %8.1f  moves left %5.2f  game %6.1f s  %6.2f runs/s",
                  r.level, r.runs > 0 ? 100.0 * r.wins / r.runs : 0.0, r.wins, r.runs, r.avgStars, r.avgScore,
                  r.avgMovesLeft, r.avgGameSeconds, r.runsPerSecond);
    return line;
}

// The ordered type keeps the keys in the order they are added here; plain nlohmann::json would
// sort them.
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
    j["win_moves"] = r.winMoves;
    nlohmann::ordered_json seconds = nlohmann::ordered_json::array();
    // Rounded to hundredths: 12.3456 is written as 12.35.
    for (const double s : r.winSeconds) seconds.push_back(std::round(s * 100.0) / 100.0);
    j["win_seconds"] = std::move(seconds);
    j["win_scores"] = r.winScores;
    return j;
}

std::string Autoplay::FidelityText(const FidelityRow& r) {
    char line[160];
    if (!r.fastError.empty()) {
        std::snprintf(line, sizeof line, "level %3d  runs %4d  full game %5.1f%%  logic speed: ", r.level, r.runs,
                      100.0 * r.fullWinRate);
        // The error is joined as a string, so its length is not bound by the buffer.
        return line + r.fastError;
    }
    std::snprintf(line, sizeof line, "level %3d  runs %4d  full game %5.1f%%  logic speed %5.1f%%  difference %+5.1f points",
                  r.level, r.runs, 100.0 * r.fullWinRate, 100.0 * r.fastWinRate, 100.0 * (r.fastWinRate - r.fullWinRate));
    return line;
}

nlohmann::ordered_json Autoplay::FidelityJson(const FidelityRow& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["runs"] = r.runs;
    j["full_win_rate"] = r.fullWinRate;
    // A row has either a rate or an error, so a refused level is not mistaken for one with no
    // wins.
    if (r.fastError.empty()) j["fast_win_rate"] = r.fastWinRate;
    else j["fast_error"] = r.fastError;
    return j;
}

namespace {

// One run to play. Its position in the job list is its identity: it travels with the result and
// decides which slot it fills.
struct Job {
    int level = 0;
    int run = 0;
    bool instant = false;
    bool fast = false;
};

// The line a child writes to the parent. Its keys must match those in RunFromJson, where at()
// throws on a missing one.
nlohmann::json RunToJson(const AutoplayRun& r) {
    return {{"level", r.level}, {"run", r.run},       {"seed", r.seed},   {"ended", r.ended},
            {"won", r.won},     {"stars", r.stars},   {"score", r.score}, {"moves_left", r.movesLeft},
            {"game_seconds", r.gameSeconds}, {"moves", r.moves}, {"state", r.state}, {"error", r.error},
            {"instant", r.instant}, {"fast", r.fast}, {"wall_seconds", r.wallSeconds}, {"trace", r.trace}};
}

AutoplayRun RunFromJson(const nlohmann::json& j) {
    AutoplayRun r;
    r.level = j.at("level");
    r.run = j.at("run");
    r.seed = j.at("seed");
    r.ended = j.at("ended");
    r.won = j.at("won");
    r.stars = j.at("stars");
    r.score = j.at("score");
    r.movesLeft = j.at("moves_left");
    r.gameSeconds = j.at("game_seconds");
    r.moves = j.at("moves");
    r.state = j.at("state");
    r.error = j.at("error");
    r.instant = j.at("instant");
    r.fast = j.at("fast");
    r.wallSeconds = j.at("wall_seconds");
    r.trace = j.at("trace").get<std::vector<std::string>>();
    return r;
}

// Plays the jobs of one worker in order; `emit` hears each run as it ends.
template <class Emit>
void PlayJobs(const std::vector<std::size_t>& mine, const std::vector<Job>& jobs, const AutoplayOptions& request,
              const engine::LaunchOptions& base, float cap, Emit&& emit) {
    for (const std::size_t i : mine) {
        const Job& job = jobs[i];
        emit(i, job.fast ? Autoplay::PlayOnModel(base, job.level, job.run, request.profile)
                         : Autoplay::PlayOnce(base, job.level, job.run, cap, request.profile, job.instant,
                                              !request.trace.empty()));
    }
}

// Runs every job, spread round-robin over `workers` child processes (in this process for one), and
// hands each finished run to `done` in the order runs finish. The runs are the same whichever
// process plays them: each has its own seed and starts its level afresh.
template <class Done>
bool RunJobs(const std::vector<Job>& jobs, int workers, const AutoplayOptions& request,
             const engine::LaunchOptions& base, float cap, std::FILE* err, Done&& done) {
    // No more workers than jobs, but at least one: 8 workers for 3 jobs become 3, and an empty
    // list still leaves one share to index.
    workers = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));
    std::vector<std::vector<std::size_t>> shares(static_cast<std::size_t>(workers));
    // With 5 jobs and 2 workers the shares are 0, 2, 4 and 1, 3.
    for (std::size_t i = 0; i < jobs.size(); ++i) shares[i % shares.size()].push_back(i);
    if (workers == 1) {
        PlayJobs(shares[0], jobs, request, base, cap, done);
        return true;
    }
    // Text still buffered at the fork would be copied into each child, which could then write it a
    // second time.
    std::fflush(nullptr);
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Child> children;
    for (const auto& share : shares) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::fprintf(err, "autoplay: cannot start a worker: %s\n", std::strerror(errno));
            // The children already started are still read to their end below; the shares that got
            // no child make the result incomplete.
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::fprintf(err, "autoplay: cannot start a worker: %s\n", std::strerror(errno));
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            // The read ends of earlier children were inherited by the fork and belong to the
            // parent alone.
            for (const Child& c : children) close(c.fd);
            std::FILE* pipeOut = fdopen(fds[1], "w");
            PlayJobs(share, jobs, request, base, cap, [&](std::size_t i, const AutoplayRun& run) {
                nlohmann::json line = RunToJson(run);
                // The child's memory is its own, so the job's index has to go along for the parent
                // to know the slot.
                line["job"] = i;
                std::fprintf(pipeOut, "%s\n", line.dump().c_str());
                // Sent run by run, so the parent can print levels as they finish and a child that
                // dies loses only the run it was playing.
                std::fflush(pipeOut);
            });
            std::fclose(pipeOut);
            // Leaves without the exit handlers and static destructors copied from the parent. It
            // does not flush streams, hence the fclose before it.
            std::_Exit(0);
        }
        // The parent must let go of the write end: while any copy is open, read never reports the
        // end of the pipe. Closing it before the next fork also keeps it out of later children.
        close(fds[1]);
        children.push_back({pid, fds[0], {}});
    }
    // False when a pipe or fork failed above.
    bool complete = children.size() == shares.size();
    std::vector<pollfd> polls;
    // Built in the order of children, so index k means the same worker in both lists.
    for (const Child& c : children) polls.push_back({c.fd, POLLIN, 0});
    std::size_t open = children.size();
    char buffer[65536];
    while (open > 0) {
        if (poll(polls.data(), polls.size(), -1) < 0) {
            // A signal only interrupted the wait, so the poll is repeated.
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < polls.size(); ++k) {
            // A closed pipe has fd -1, which poll ignores. A hang-up is read like data, because
            // output may still be in the pipe; the read that returns 0 marks its end.
            if (polls[k].fd < 0 || !(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(polls[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                Child& c = children[k];
                c.pending.append(buffer, static_cast<std::size_t>(n));
                // A read can stop in the middle of a line or bring several. From one whole line
                // and half of the next, the first is handled and the half stays in pending until
                // the rest arrives.
                for (std::size_t nl; (nl = c.pending.find('\n')) != std::string::npos;) {
                    // The last argument turns exceptions off: a line that does not parse gives a
                    // discarded value, which is not an object and is skipped below.
                    const auto j = nlohmann::json::parse(c.pending.substr(0, nl), nullptr, false);
                    c.pending.erase(0, nl + 1);
                    if (j.is_object() && j.contains("job")) done(j["job"].template get<std::size_t>(), RunFromJson(j));
                }
            } else if (n == 0 || errno != EINTR) {
                close(polls[k].fd);
                polls[k].fd = -1;
                --open;
            }
        }
    }
    // Waited for after the pipes are read, since a child blocked on a full pipe could not exit.
    // Collecting each one also leaves no zombies.
    for (const Child& c : children) {
        int status = 0;
        waitpid(c.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(err, "autoplay: a worker stopped before its runs were done\n");
            complete = false;
        }
    }
    return complete;
}

}  // namespace

// Returns 0 when all went well and 1 when a run failed to start or hung, a worker stopped early,
// the trace could not be opened or a fidelity check failed. A plain refusal by the rules model is
// only printed on its level's line.
int Autoplay::Run(const AutoplayOptions& request, const engine::LaunchOptions& base, std::FILE* out, std::FILE* err,
                  float capGameSeconds) {
    if (!request.traceCheck.empty()) return TraceCheck::Run(request.traceCheck, request.levels, request.json, out, err);
    std::vector<Job> jobs;
    for (const int level : request.levels) {
        for (int i = 0; i < request.runs; ++i) {
            // A fidelity request queues both kinds for each run number. The two share a seed but
            // come from different engines, so they are compared by win rate and not run by run.
            if (request.fidelity || !request.fast) jobs.push_back({level, i, request.instant, false});
            if (request.fidelity || request.fast) jobs.push_back({level, i, false, true});
        }
    }
    // Must agree with the pushes above, because printReady finds a level's block by it: 10 runs
    // with fidelity make 20 jobs a level, and the third level starts at index 40.
    const std::size_t perLevel = static_cast<std::size_t>(request.runs) * (request.fidelity ? 2u : 1u);
    std::vector<std::optional<AutoplayRun>> results(jobs.size());
    int code = 0;
    // Closes the file on every way out of the function; unique_ptr does not call the deleter for a
    // null pointer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, std::fclose);
    if (!request.trace.empty()) {
        trace.reset(std::fopen(request.trace.c_str(), "w"));
        if (!trace) {
            std::fprintf(err, "autoplay: --trace %s: cannot be written: %s\n", request.trace.c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::size_t nextLevel = 0;  // index into request.levels of the next line to print
    // Prints every level whose runs are all in, in the requested order.
    const auto printReady = [&] {
        while (nextLevel < request.levels.size()) {
            const std::size_t first = nextLevel * perLevel;
            std::vector<AutoplayRun> full, fast;
            for (std::size_t i = first; i < first + perLevel; ++i) {
                // A gap stops the printing here, even if later levels are complete. They are
                // printed by the call that fills the gap.
                if (!results[i]) return;
                (results[i]->fast ? fast : full).push_back(*results[i]);
            }
            // Written in job order, whatever order the runs finished in, then cleared so that
            // printed levels do not keep their traces in memory.
            for (std::size_t i = first; trace && i < first + perLevel; ++i) {
                for (const std::string& turn : results[i]->trace) std::fprintf(trace.get(), "%s\n", turn.c_str());
                results[i]->trace.clear();
            }
            const int level = request.levels[nextLevel];
            // The rules model plays a level or refuses it whole: one refusal stands for every run.
            const auto refused = std::find_if(fast.begin(), fast.end(), [](const AutoplayRun& r) { return !r.error.empty(); });
            std::string line;
            if (request.fidelity) {
                // The divisor is the requested number of runs, so one that hung or did not start
                // counts as not won.
                FidelityRow row{level, request.runs, Summarise(level, full, 0).wins / static_cast<double>(request.runs),
                                Summarise(level, fast, 0).wins / static_cast<double>(request.runs),
                                refused == fast.end() ? std::string() : refused->error};
                line = request.json ? FidelityJson(row).dump() : FidelityText(row);
                // A refusal is handled before the rates are compared, as the fast rate would then
                // be 0 for want of any play. The 1e-9 keeps a difference of exactly the tolerance
                // from failing through rounding.
                if (!row.fastError.empty()) {
                    std::fprintf(err, "autoplay: level %d cannot be played at logic speed: %s\n", level, row.fastError.c_str());
                    code = 1;
                } else if (std::fabs(row.fastWinRate - row.fullWinRate) > kFidelityTolerance + 1e-9) {
                    std::fprintf(err, "autoplay: level %d wins %.0f%% at logic speed but %.0f%% in the full game\n", level,
                                 100.0 * row.fastWinRate, 100.0 * row.fullWinRate);
                    code = 1;
                }
            } else if (request.fast && refused != fast.end()) {
                nlohmann::ordered_json j;
                j["level"] = level;
                j["error"] = refused->error;
                line = request.json ? j.dump() : "level " + std::to_string(level) + "  " + refused->error;
            } else {
                const std::vector<AutoplayRun>& runs = request.fast ? fast : full;
                double wall = 0;
                // Adds up the runs' own times, not the time that passed: four runs of 2 s in four
                // workers still count 8 s, so the printed rate is that of one worker.
                for (const AutoplayRun& r : runs) wall += r.wallSeconds;
                const LevelReport report = Summarise(level, runs, wall);
                line = request.json ? JsonLine(report).dump() : TextLine(report);
            }
            std::fprintf(out, "%s\n", line.c_str());
            // Flushed per level, so that a reader behind a pipe sees results while the rest still
            // play.
            std::fflush(out);
            ++nextLevel;
        }
    };
    // The callback runs in this process even when children play the jobs, so it can write to
    // results and code without locking.
    const bool complete = RunJobs(jobs, request.jobs, request, base, capGameSeconds, err, [&](std::size_t i, AutoplayRun run) {
        const char* speed = run.fast ? " at logic speed" : run.instant ? " with instant start and end" : "";
        if (!run.error.empty() && run.fast) {
            // Said once on the level's line; a level the model refuses is not a failed run.
        } else if (!run.error.empty()) {
            std::fprintf(err, "autoplay: level %d run %d%s cannot start: %s\n", run.level, run.run + 1, speed, run.error.c_str());
            code = 1;
        } else if (!run.ended) {
            // Run numbers are stored from 0 and printed from 1.
            std::fprintf(err, "autoplay: level %d run %d%s hung: no win or loss after %.0f s of game time (%s; %d moves made)\n",
                         run.level, run.run + 1, speed, run.gameSeconds, run.state.c_str(), run.moves);
            code = 1;
        }
        // Moved only after the messages above have read it, and before printReady, which looks for
        // it in its slot.
        results[i] = std::move(run);
        printReady();
    });
    // A worker that stopped early leaves slots empty, so its level and those after it may have no
    // line; the exit code is what reports it.
    if (!complete) code = 1;
    return code;
}

}  // namespace Glintfield::Scenes
