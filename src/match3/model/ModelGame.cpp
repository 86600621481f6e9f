/*
 * Plays a whole level on its cell boards: keeps targets, score, stars and the move or time limit,
 * and decides whether the level is won, lost or goes on to its next board. Create builds boards
 * and targets from the level data; Start or Restore must then ready a board before Play, since
 * they install the ingredient callback. An accepted Play feeds the board's tally into targets and
 * score, then EndTurn updates the limit, recounts and settles the outcome. Board contents and
 * tally entries are turned into the same picture names, which each target tests with Wants.
 */
#include "match3/model/ModelGame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"

namespace Glintfield::Scripts::Model {

namespace {

using Blocks::SquareTypes;
using Items::ItemsTypes;
using TargetScripts::CollectingTypes;

// Null for solid and jelly too: their names carry a depth, so the callers build them with Layered.
const char* LayerPicture(SquareTypes kind) {
    switch (kind) {
        case SquareTypes::SugarSquare: return "Squares/sugar";
        case SquareTypes::WireBlock: return "Squares/wire";
        case SquareTypes::ThrivingBlock: return "Squares/thriving";
        case SquareTypes::BigBlock: return "Squares/big_block";
        case SquareTypes::UndestrBlock: return "Squares/undestroyable";
        default: return nullptr;
    }
}

std::string Layered(const char* base, int depth) { return std::string(base) + "_" + std::to_string(depth); }

// Kinds outside these three, striped pieces among them, give an empty name, which Pictures leaves
// out.
std::string PiecePicture(ItemsTypes kind, int color) {
    switch (kind) {
        case ItemsTypes::NONE: return "Items/piece_" + std::to_string(color);
        case ItemsTypes::SPIRAL: return "Items/spiral";
        case ItemsTypes::INGREDIENT: return "Items/ingredient_" + std::to_string(color);
        default: return {};
    }
}

// These names must match the ones Pictures builds, because the same Wants test reads both: one for
// layers destroyed, the other for layers still standing.
std::string LayerTallyPicture(const ModelTally::Layer& l) {
    if (l.kind == SquareTypes::SolidBlock) return Layered("Squares/solid", l.depth);
    if (l.kind == SquareTypes::JellyBlock) return Layered("Squares/jelly", l.depth);
    const char* p = LayerPicture(l.kind);
    return p ? p : "";
}

}  // namespace

// Names come layers first, bottom to top, then the piece, with repeats kept so that two equal
// layers count twice. A hole gives an empty list.
std::vector<std::string> ModelGame::Pictures(const ModelBoard& board, Vector2Int cell) {
    std::vector<std::string> out;
    const ModelCell* c = board.At(cell);
    if (!c || c->hole) return out;
    int solid = 0, jelly = 0;
    for (const ModelLayer& l : c->layers) {
        // Solid and jelly layers are numbered from the bottom up, each with its own counter. Three
        // solid layers give solid_1, solid_2 and solid_3, so a square that deep offers each of
        // those names once.
        if (l.kind == SquareTypes::SolidBlock) out.push_back(Layered("Squares/solid", ++solid));
        else if (l.kind == SquareTypes::JellyBlock) out.push_back(Layered("Squares/jelly", ++jelly));
        // A big block is one object over its squares: it counts where it is anchored.
        else if (l.kind == SquareTypes::BigBlock && !(l.anchor == cell)) continue;
        else if (const char* p = LayerPicture(l.kind)) out.push_back(p);
    }
    if (c->piece) {
        const std::string p = PiecePicture(c->piece->kind, c->piece->color);
        if (!p.empty()) out.push_back(p);
    }
    return out;
}

// An empty result means the level can be played. A 13 x 9 board adds "board size", a 12 x 12 one
// does not, and Create reports just the first entry.
std::vector<std::string> ModelGame::Unsupported(const Level::LevelData& level) {
    std::vector<std::string> out;
    if (level.fields.empty()) out.push_back("no board");
    for (const auto& f : level.fields) {
        if (f.maxCols <= 0 || f.maxRows <= 0 || f.maxCols > 12 || f.maxRows > 12) out.push_back("board size");
    }
    return out;
}

// On failure it returns nullopt and, when error is not null, fills it in. The boards come back
// unfilled and without an ingredient callback.
std::optional<ModelGame> ModelGame::Create(const Level::LevelData& level, const TargetScripts::TargetLevel& targets,
                                           const std::vector<TargetScripts::TargetContainer>& catalogue,
                                           std::shared_ptr<const System::Combiner::BonusItemCombiner> library,
                                           std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<ModelGame> {
        if (error) *error = "level " + std::to_string(level.levelNum) + ": the rules model cannot play " + why;
        return std::nullopt;
    };
    if (const auto missing = Unsupported(level); !missing.empty()) return fail(missing.front());
    ModelGame g;
    g.rules_ = System::Combiner::CombineManager(std::move(library));
    g.limitType_ = level.limitType;
    g.limit_ = g.startLimit_ = level.limit;
    g.starScores_[0] = level.star1;
    g.starScores_[1] = level.star2;
    g.starScores_[2] = level.star3;
    for (const auto& field : level.fields) {
        g.boards_.push_back(ModelBoard::FromField(field));
        g.noRegen_.push_back(field.noRegenLevel);
    }
    for (const auto& entry : targets.targets) {
        // The target type doubles as an index into the catalogue. A negative type turns into a
        // huge unsigned value here, so the sign is tested on the original number before the index
        // is used.
        const auto idx = static_cast<std::size_t>(entry.targetType.type);
        if (entry.targetType.type < 0 || idx >= catalogue.size())
            return fail("target kind " + std::to_string(entry.targetType.type) + " (not in the target catalogue)");
        const auto& kind = catalogue[idx];
        ModelTarget t;
        t.name = kind.name;
        t.action = kind.collectAction;
        // True when the count is read off the squares instead of being reduced by tallies.
        // Ingredients are excluded because they are counted as they leave the board, not by what
        // still lies on it.
        t.fromLevel = kind.setCount == TargetScripts::SetCount::FromLevel && kind.collectAction != CollectingTypes::ReachBottom;
        t.perBoard = kind.CanSwithSublevel;
        t.stars = kind.IsStars();
        for (const auto& s : entry.sprites) t.icons.push_back(s.icon);
        t.count = entry.CountDrawer.count;
        // A star target that shows the score counts points instead of stars: a count of 2 becomes
        // the second star's score. Recount picks the matching subtrahend from showScores.
        if (t.stars && entry.ShowTheScoreForStar.ShowTheScore) {
            t.showScores = true;
            if (t.count >= 1 && t.count <= 3) t.count = g.starScores_[t.count - 1];
        }
        // Taken after the star conversion, because Recount subtracts the score or the stars from
        // start.
        t.start = t.count;
        g.targets_.push_back(std::move(t));
    }
    // Needs the boards built above. They are not yet filled, so start holds what the level data
    // places; later recounts change count and leave start alone.
    for (ModelTarget& t : g.targets_) {
        if (!t.fromLevel) continue;
        t.count = t.start = g.OnBoards(t, -1);
    }
    const bool jelly = std::any_of(g.targets_.begin(), g.targets_.end(), [](const auto& t) { return t.action == CollectingTypes::Spread; });
    const bool bottom =
        std::any_of(g.targets_.begin(), g.targets_.end(), [](const auto& t) { return t.action == CollectingTypes::ReachBottom; });
    // The first target counted on the squares: a marmalade aims at what it still wants.
    const auto firstSquares = std::find_if(g.targets_.begin(), g.targets_.end(), [](const ModelTarget& t) { return t.fromLevel; });
    std::function<bool(const ModelBoard&, Vector2Int)> targetSquare;
    if (firstSquares != g.targets_.end()) {
        // The lambda keeps its own copy of the target, so it does not depend on where the game
        // object lives. The copy's count stays at its starting value. For a spreading target the
        // test is reversed: a square is wanted while it does not show the picture.
        targetSquare = [t = *firstSquares](const ModelBoard& board, Vector2Int cell) {
            const auto pics = Pictures(board, cell);
            const bool shows = std::any_of(pics.begin(), pics.end(), [&](const std::string& p) { return t.Wants(p); });
            return t.action == CollectingTypes::Spread ? board.HasSquare(cell) && !shows : shows;
        };
    }
    for (ModelBoard& b : g.boards_) {
        ModelBoard::Rules& r = b.rules();
        r.isTargetSquare = targetSquare;
        r.colorLimit = level.colorLimit;
        r.timeLevel = level.limitType == Core::LIMIT::TIME;
        r.marmalade = level.enableMarmalade;
        r.spreadJelly = jelly;
        r.collectBottom = bottom;
    }
    return g;
}

// ---- counting --------------------------------------------------------------------------------------

int ModelGame::OnBoards(const ModelTarget& t, int onlyBoard) const {
    int n = 0;
    for (int bi = 0; bi < static_cast<int>(boards_.size()); ++bi) {
        if (onlyBoard >= 0 && bi != onlyBoard) continue;
        const ModelBoard& b = boards_[static_cast<std::size_t>(bi)];
        for (int r = 0; r < b.MaxRows(); ++r) {
            for (int c = 0; c < b.MaxCols(); ++c) {
                const auto pics = Pictures(b, {c, r});
                if (t.action == CollectingTypes::Spread) {
                    // Squares still without jelly.
                    if (b.HasSquare({c, r}) && std::none_of(pics.begin(), pics.end(), [&](const auto& p) { return t.Wants(p); }))
                        ++n;
                    continue;
                }
                for (const auto& p : pics) n += t.Wants(p) ? 1 : 0;
            }
        }
    }
    return n;
}

int ModelGame::IngredientsOnBoards() const {
    int n = 0;
    for (const ModelBoard& b : boards_) n += b.CountPieces(ItemsTypes::INGREDIENT);
    return n;
}

// Offers an ingredient while the targets want more than already lie on the boards and fewer than
// two lie there. With 3 wanted and 1 on the boards a draw may follow; with 1 and 1 it may not.
std::optional<int> ModelGame::DrawIngredient(bool filling) {
    int wanted = 0;
    std::vector<int> colours;
    for (const ModelTarget& t : targets_) {
        if (t.action != CollectingTypes::ReachBottom || t.count <= 0) continue;
        wanted += t.count;
        for (const std::string& icon : t.icons) {
            // The number after the last underscore is the ingredient's colour:
            // "Items/ingredient_1" gives 1. Repeats are dropped, so the pick below is even among
            // distinct colours, however many of each are left.
            const std::size_t u = icon.rfind('_');
            if (u == std::string::npos) continue;
            const int colour = std::atoi(icon.c_str() + u + 1);
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
        }
    }
    const int onBoard = IngredientsOnBoards();
    // These tests come before the random calls, so a refusal here uses up no random number. Moving
    // them would shift the seeded sequence and change later draws.
    if (wanted - onBoard <= 0 || onBoard >= 2 || colours.empty()) return std::nullopt;
    // The upper bound is exclusive, as the index drawn below relies on, so the chance is one in
    // six while filling and one in five otherwise.
    if (engine::Random::Range(0, filling ? 6 : 5) != 0) return std::nullopt;
    return colours[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colours.size())))];
}

// Skips targets read off the squares and star targets, which Recount sets afterwards. Must run
// once per tally, since score and seconds are added on each call.
void ModelGame::Count(const ModelTally& tally) {
    for (ModelTarget& t : targets_) {
        if (t.fromLevel || t.stars) continue;
        int got = 0;
        if (t.action == CollectingTypes::ReachBottom) {
            for (int colour : tally.ingredients) got += t.Wants(PiecePicture(ItemsTypes::INGREDIENT, colour)) ? 1 : 0;
        } else {
            for (const auto& p : tally.pieces) got += t.Wants(PiecePicture(p.kind, p.color)) ? 1 : 0;
            for (const auto& l : tally.layers) got += t.Wants(LayerTallyPicture(l)) ? 1 : 0;
        }
        // Overshoot is cut off: 2 left and 5 destroyed gives 0.
        t.count = std::max(0, t.count - got);
    }
    AddScore(tally.score);
    plusSeconds_ += tally.plusSeconds;
}

void ModelGame::Recount() {
    for (ModelTarget& t : targets_) {
        if (t.fromLevel) t.count = OnBoards(t, -1);
        if (t.stars) t.count = std::max(0, t.start - (t.showScores ? score_ : stars_));
    }
}

// One gain can pass several thresholds: with stars at 100, 200 and 300, going from 50 to 250 gives
// two stars. Stars never drop here, so Restore zeroes them first.
void ModelGame::AddScore(int points) {
    score_ += points;
    for (int s = 0; s < 3; ++s) {
        if (score_ >= starScores_[s] && stars_ < s + 1) stars_ = s + 1;
    }
}

// True for an empty target list as well.
bool ModelGame::TargetsReached() const {
    return std::all_of(targets_.begin(), targets_.end(), [](const ModelTarget& t) { return t.count <= 0; });
}

// Looks just at targets marked per board; with none of them the board counts as done.
bool ModelGame::BoardDone() const {
    for (const ModelTarget& t : targets_) {
        if (!t.perBoard) continue;
        if (t.action == CollectingTypes::ReachBottom) {
            // A board that holds its own ingredients is done with them once none is left on it.
            if (board().IngredientsByEditor()) {
                if (board().CountPieces(ItemsTypes::INGREDIENT) > 0) return false;
                continue;
            }
            if (t.count > 0) return false;
            continue;
        }
        if (!t.fromLevel) {
            if (t.count > 0) return false;
            continue;
        }
        // Only the current board matters here, while the target's own count covers all boards.
        if (OnBoards(t, current_) > 0) return false;
    }
    return true;
}

// ---- play --------------------------------------------------------------------------------------------

void ModelGame::StartBoard() {
    ModelBoard& b = board();
    // Set before Fill, which may ask for ingredients. The callback holds this object's address, so
    // the game must not be moved or copied elsewhere once a board has started.
    b.rules().drawIngredient = [this](bool filling) { return DrawIngredient(filling); };
    b.rules().playing = false;
    b.Fill(rules_);
    b.rules().playing = true;
    // Drops whatever the fill left in the tally, so it cannot count towards targets or score.
    b.ClearTally();
    if (!noRegen_[static_cast<std::size_t>(current_)]) ShuffleUntilMove();
}

// Returns the number of reshuffles, 0 when a move already stands. Reaching kShuffleTries ends the
// search even if no move was found.
int ModelGame::ShuffleUntilMove() {
    ModelBoard& b = board();
    // The game reshuffles again for as long as its search finds no move.
    int shuffles = 0;
    while (shuffles < kShuffleTries && !b.HasMove(rules_)) {
        b.Shuffle();
        ++shuffles;
    }
    return shuffles;
}

void ModelGame::Start() {
    current_ = 0;
    StartBoard();
    Recount();
}

bool ModelGame::Play(Vector2Int from, Vector2Int to) {
    if (Ended()) return false;
    ModelBoard& b = board();
    b.ClearTally();
    // A refused swap costs neither a move nor time.
    if (!b.PlaySwap(from, to, rules_)) return false;
    ++moves_;
    if (limitType_ == Core::LIMIT::MOVES) limit_ -= 1;
    const ModelTally& tally = b.tally();
    Count(tally);
    // Worked out before EndTurn, because a winning turn clears this same tally in EndBonus.
    const double settle = kPassSeconds * tally.passes + kFallSecondsPerSquare * tally.fallSteps;
    const double seconds = kSwapSeconds + (limitType_ == Core::LIMIT::TIME ? kTimedSettleShare : 1.0) * settle;
    EndTurn(seconds);
    return true;
}

// The order of the checks decides ties: targets met on the last move still win, and a win or a
// change of board comes before an expired bomb.
void ModelGame::EndTurn(double seconds) {
    ModelBoard& b = board();
    b.GrowThriving();
    const bool bombExpired = b.TickBombs();
    seconds_ += seconds;
    // Recomputed from the totals each turn, so fractions of a second are not lost: 60 at the
    // start, 5 gained and 12.7 played leave 53. Count must already have added the gained seconds.
    if (limitType_ == Core::LIMIT::TIME)
        limit_ = std::max(0, startLimit_ + plusSeconds_ - static_cast<int>(std::floor(seconds_)));
    // Must follow the growth and the limit update and come before the checks below, which read the
    // refreshed counts.
    Recount();
    if (limit_ <= 0) {
        limit_ = 0;
        limitAtDecision_ = 0;
        if (TargetsReached()) {
            EndBonus();
            state_ = State::Won;
        } else {
            state_ = State::Lost;
            lossReason_ = limitType_ == Core::LIMIT::MOVES ? "moves" : "time";
        }
        return;
    }
    if (TargetsReached()) {
        // Saved first, because EndBonus sets the limit to 0.
        limitAtDecision_ = limit_;
        EndBonus();
        state_ = State::Won;
        return;
    }
    if (BoardDone() && current_ + 1 < boardCount()) {
        ++current_;
        StartBoard();
        Recount();
        return;
    }
    if (bombExpired) {
        limitAtDecision_ = limit_;
        state_ = State::Lost;
        lossReason_ = "bomb";
        return;
    }
    if (!b.HasMove(rules_)) {
        if (noRegen_[static_cast<std::size_t>(current_)]) {
            limitAtDecision_ = limit_;
            state_ = State::Lost;
            lossReason_ = "no move";
            return;
        }
        // The limit was worked out earlier in this turn, so on a time level these seconds show
        // from the next turn on.
        seconds_ += kShuffleSeconds * ShuffleUntilMove();
    }
}

// The board number and target count are checked before anything is changed. The cells are taken as
// they stand, with no fill or reshuffle.
bool ModelGame::Restore(const Snapshot& at, std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (at.board < 0 || at.board >= boardCount())
        return fail("board " + std::to_string(at.board + 1) + " (the level has " + std::to_string(boardCount()) + ")");
    if (at.targetsLeft.size() != targets_.size())
        return fail(std::to_string(at.targetsLeft.size()) + " targets (the level has " + std::to_string(targets_.size()) + ")");
    ModelBoard& b = boards_[static_cast<std::size_t>(at.board)];
    if (!b.SetCells(at.cells)) return fail("a board of " + std::to_string(at.cells.size()) + " squares (the level's has " +
                                           std::to_string(b.MaxCols() * b.MaxRows()) + ")");
    // The boards played before it are done and count for nothing any more.
    for (int i = 0; i < at.board; ++i) {
        ModelBoard& played = boards_[static_cast<std::size_t>(i)];
        // A default cell is a hole, so a finished board adds nothing to the counts over all
        // boards.
        std::vector<ModelCell> gone(played.Cells().size());
        played.SetCells(gone);
    }
    current_ = at.board;
    b.rules().drawIngredient = [this](bool filling) { return DrawIngredient(filling); };
    b.rules().playing = true;
    b.ClearTally();
    score_ = stars_ = 0;
    AddScore(at.score);
    limit_ = at.limit;
    // Chosen so that EndTurn's formula gives back the saved limit. From a start of 60, a limit of
    // 45 means 15 seconds played and none gained; 70 means none played and 10 gained.
    if (limitType_ == Core::LIMIT::TIME) {
        // The clock reads the seconds played and those the time badges gave.
        seconds_ = std::max(0, startLimit_ - at.limit);
        plusSeconds_ = std::max(0, at.limit - startLimit_);
    }
    for (std::size_t i = 0; i < targets_.size(); ++i) targets_[i].count = at.targetsLeft[i];
    state_ = State::Playing;
    lossReason_.clear();
    // Overwrites the saved counts of square and star targets with values from the restored boards
    // and score; the others keep the saved number.
    Recount();
    return true;
}

void ModelGame::EndBonus() {
    if (holdEndBonus_) return;
    ModelBoard& b = board();
    // The winning turn's score is already counted, so its tally is cleared to keep it from being
    // added again below.
    b.ClearTally();
    // Sparks turn random simple pieces into striped ones, one move each (five on a time level).
    const int n = limitType_ == Core::LIMIT::MOVES ? std::clamp(limit_, 0, 5) : 5;
    std::vector<Vector2Int> simple;
    for (int r = 0; r < b.MaxRows(); ++r) {
        for (int c = 0; c < b.MaxCols(); ++c) {
            const ModelCell* cell = b.At({c, r});
            if (cell->piece && cell->piece->kind == ItemsTypes::NONE) simple.push_back({c, r});
        }
    }
    for (int i = 0; i < n && !simple.empty(); ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(simple.size()));
        const Vector2Int v = simple[static_cast<std::size_t>(k)];
        // Removing the square keeps it from being picked twice.
        simple.erase(simple.begin() + k);
        b.At(v)->piece->kind = engine::Random::value() < 0.5f ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
    }
    limit_ = 0;
    // Every bonus piece left goes off, one at a time, the board settling between.
    for (int guard = 0; guard < 500; ++guard) {
        std::optional<Vector2Int> next;
        for (int r = 0; r < b.MaxRows() && !next; ++r) {
            for (int c = 0; c < b.MaxCols() && !next; ++c) {
                const ModelCell* cell = b.At({c, r});
                if (cell->piece && Items::IsBonusKind(cell->piece->kind) && cell->Top() != SquareTypes::WireBlock) next = Vector2Int{c, r};
            }
        }
        if (!next) break;
        b.Detonate(*next, rules_);
    }
    // Only the score is taken from the bonus; pieces and layers it destroys do not reach the
    // target counts.
    AddScore(b.tally().score);
    b.ClearTally();
}

}  // namespace Glintfield::Scripts::Model
