#include "match3/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/combiner/GridBoardView.h"
#include "match3/combiner/SwapRules.h"
#include "match3/core/BoardSession.h"
#include "match3/core/LevelHintHost.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "match3/system/FieldBoardView.h"
#include "match3/targets/HintSearch.h"
#include "match3/tutorial/TutorialManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Bot {

namespace {

using Items::ItemsTypes;
using System::Combiner::CombineManager;
using System::Combiner::GridBoardView;
using System::Combiner::IBoardView;
using System::Combiner::PieceView;
using System::Combiner::SwapRules;

// Worth of one cleared piece, a piece a target collects, and the tie-breaking pull towards the
// bottom rows (a fall there moves the most pieces, which brings cascades).
constexpr float kPiece = 1.0f;
constexpr float kTargetColor = 3.0f;
constexpr float kLowRows = 0.5f;
constexpr float kTie = 1e-4f;
constexpr float kIngredientDown = 4.0f;

// Worth of a bonus piece that a match forms, and of one that goes off inside a match.
float Formed(ItemsTypes t) {
    switch (t) {
        case ItemsTypes::MULTICOLOR: return 14.0f;
        case ItemsTypes::PACKAGE: return 9.0f;
        case ItemsTypes::MARMALADE: return 6.0f;
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED: return 7.0f;
        default: return 0.0f;
    }
}
float Fired(ItemsTypes t) {
    switch (t) {
        case ItemsTypes::MULTICOLOR: return 12.0f;
        case ItemsTypes::PACKAGE: return 8.0f;
        case ItemsTypes::MARMALADE: return 4.0f;
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED: return 7.0f;
        default: return 0.0f;
    }
}

bool IsStriped(ItemsTypes t) { return t == ItemsTypes::VERTICAL_STRIPED || t == ItemsTypes::HORIZONTAL_STRIPED; }

// Two bonus pieces (or a multicolor and anything) swapped together go off as a pair.
float PairWorth(const IBoardView& board, const PieceView& a, const PieceView& b, const BotGoals& goals) {
    const bool am = a.kind == ItemsTypes::MULTICOLOR, bm = b.kind == ItemsTypes::MULTICOLOR;
    if (am && bm) return 80.0f;
    if (am || bm) {
        const PieceView& other = am ? b : a;
        if (Items::IsBonusKind(other.kind)) return 50.0f;
        // A multicolor with a simple piece clears that colour: worth the pieces of it on the board.
        int same = 0;
        for (int r = 0; r < board.MaxRows(); ++r) {
            for (int c = 0; c < board.MaxCols(); ++c) {
                const auto p = board.Piece({c, r});
                if (p && p->color == other.color) ++same;
            }
        }
        return static_cast<float>(same) * (kPiece + (goals.WantsColor(other.color) ? kTargetColor : 0.0f)) + 6.0f;
    }
    if (IsStriped(a.kind) && IsStriped(b.kind)) return 24.0f;
    if ((IsStriped(a.kind) && b.kind == ItemsTypes::PACKAGE) || (IsStriped(b.kind) && a.kind == ItemsTypes::PACKAGE))
        return 34.0f;
    if (a.kind == ItemsTypes::PACKAGE && b.kind == ItemsTypes::PACKAGE) return 28.0f;
    return Fired(a.kind) + Fired(b.kind);
}

bool Settled(const PieceView& p) { return !p.falling && !p.destroying; }

GridBoardView CopyOf(const IBoardView& board) {
    GridBoardView copy(board.MaxCols(), board.MaxRows());
    for (int r = 0; r < board.MaxRows(); ++r) {
        for (int c = 0; c < board.MaxCols(); ++c) {
            GridBoardView::Cell* cell = copy.At({c, r});
            cell->square = board.HasSquare({c, r});
            if (!cell->square) continue;
            cell->canGoInto = board.CanGoInto({c, r});
            cell->canGoOut = board.CanGoOut({c, r});
            for (int i = 0; i < 4; ++i)
                cell->restricted[i] = board.IsDirectionRestricted({c, r}, System::Combiner::kCrossSteps[i]);
            cell->piece = board.Piece({c, r});
        }
    }
    return copy;
}

// A hole under the cell in its column: an ingredient there never falls to the bottom by itself.
bool HoleBelow(const IBoardView& board, Vector2Int cell) {
    for (int r = cell.y + 1; r < board.MaxRows(); ++r) {
        if (!board.HasSquare({cell.x, r})) return true;
    }
    return false;
}

// What the swap does for an ingredient moving from `at` to `next`: down a row, sideways out of a
// column it cannot leave, or sideways into one (where it waits for another swap to free it).
float IngredientStep(const IBoardView& board, const std::optional<PieceView>& piece, Vector2Int at, Vector2Int next) {
    if (!piece || piece->kind != ItemsTypes::INGREDIENT) return 0;
    if (next.y > at.y) return kIngredientDown;
    if (next.y != at.y || HoleBelow(board, at) == HoleBelow(board, next)) return 0;
    return HoleBelow(board, at) ? 2 * kIngredientDown : -2 * kIngredientDown;
}

// The swap a hint shows: its direction is a world vector (y up), and board rows grow downwards.
BotMove MoveOf(const System::Hint& hint) {
    return {hint.tipItem,
            {hint.tipItem.x + static_cast<int>(std::lround(hint.vDirection.x)),
             hint.tipItem.y - static_cast<int>(std::lround(hint.vDirection.y))}};
}

// The squares a bonus piece on `cell` clears when it goes off: a striped piece's line, a package's
// square of nine. A multicolor's colour is not foreseen.
void AddBlast(const IBoardView& board, Vector2Int cell, ItemsTypes kind, std::vector<Vector2Int>& hit) {
    const auto add = [&](Vector2Int c) {
        if (board.HasSquare(c) && std::find(hit.begin(), hit.end(), c) == hit.end()) hit.push_back(c);
    };
    if (kind == ItemsTypes::HORIZONTAL_STRIPED) {
        for (int c = 0; c < board.MaxCols(); ++c) add({c, cell.y});
    } else if (kind == ItemsTypes::VERTICAL_STRIPED) {
        for (int r = 0; r < board.MaxRows(); ++r) add({cell.x, r});
    } else if (kind == ItemsTypes::PACKAGE) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) add({cell.x + dx, cell.y + dy});
        }
    }
}

float ScoreOutcome(const IBoardView& board, const SwapRules::Outcome& out, Vector2Int from, Vector2Int to,
                   const BotGoals& goals) {
    const auto dragged = board.Piece(from);
    const auto partner = board.Piece(to);
    float score = 0;
    // An ingredient only leaves the board at the bottom.
    score += IngredientStep(board, dragged, from, to) + IngredientStep(board, partner, to, from);
    // Every square the swap clears (matched or in a blast), for the time bombs it defuses.
    std::vector<Vector2Int> hit;
    if (dragged && partner && SwapRules::IsSwitchBonus(*dragged, *partner)) {
        score += PairWorth(board, *dragged, *partner, goals);
        score += goals.CellValue(from) + goals.CellValue(to);
        AddBlast(board, to, dragged->kind, hit);
        AddBlast(board, from, partner->kind, hit);
    }
    // The pieces after the swap: the dragged piece stands on `to`, its partner on `from`.
    auto after = [&](Vector2Int cell) { return cell == to ? dragged : cell == from ? partner : board.Piece(cell); };
    std::vector<Vector2Int> cleared;
    for (const auto& combine : out.combines) {
        for (const Vector2Int cell : combine.items) {
            if (std::find(cleared.begin(), cleared.end(), cell) == cleared.end()) cleared.push_back(cell);
        }
    }
    float rows = 0;
    for (const Vector2Int cell : cleared) {
        const auto p = after(cell);
        score += kPiece + goals.CellValue(cell);
        if (p && goals.WantsColor(p->color)) score += kTargetColor;
        if (p) score += Fired(p->kind);
        rows += static_cast<float>(cell.y);
        if (std::find(hit.begin(), hit.end(), cell) == hit.end()) hit.push_back(cell);
        if (p) AddBlast(board, cell, p->kind, hit);
    }
    for (const Vector2Int cell : hit) score += goals.BombValue(cell);
    for (const auto& mark : out.bonuses) score += Formed(mark.type);
    if (!cleared.empty() && board.MaxRows() > 0) {
        score += kLowRows * rows / static_cast<float>(cleared.size()) / static_cast<float>(board.MaxRows());
    }
    return score;
}

// Each pair of neighbouring settled pieces once, right and down from every square, top row first,
// dragged from the first: `visit(from, to, step, pieceAtFrom, pieceAtTo)`.
template <typename Board, typename Visit>
void ForEachSettledPair(const Board& board, Visit&& visit) {
    constexpr Vector2Int kSteps[2] = {System::Combiner::kStepRight, System::Combiner::kStepDown};
    for (int r = 0; r < board.MaxRows(); ++r) {
        for (int c = 0; c < board.MaxCols(); ++c) {
            const Vector2Int from{c, r};
            const auto a = board.Piece(from);
            if (!a || !Settled(*a)) continue;
            for (const Vector2Int step : kSteps) {
                const auto to = board.Neighbor(from, step);
                if (!to) continue;
                const auto b = board.Piece(*to);
                if (!b || !Settled(*b)) continue;
                visit(from, *to, step, a, b);
            }
        }
    }
}

}  // namespace

std::vector<BotMove> BotPlayer::ScoreMoves(const IBoardView& live, CombineManager& rules, const BotGoals& goals) {
    const GridBoardView board = CopyOf(live);
    std::vector<BotMove> moves;
    ForEachSettledPair(board, [&](Vector2Int from, Vector2Int to, Vector2Int step, const auto&, const auto&) {
        const SwapRules::Outcome out = SwapRules::Try(board, rules, from, step);
        if (!out.possible || !out.stands) return;
        moves.push_back({from, to, ScoreOutcome(board, out, from, to, goals)});
    });
    return moves;
}

std::optional<BotMove> BotPlayer::ChooseMove(const IBoardView& board, CombineManager& rules, const BotGoals& goals,
                                             const std::vector<BotMove>& avoid) {
    std::vector<BotMove> moves = ScoreMoves(board, rules, goals);
    std::erase_if(moves, [&](const BotMove& m) { return std::find(avoid.begin(), avoid.end(), m) != avoid.end(); });
    if (moves.empty()) return std::nullopt;
    float best = moves.front().score;
    for (const BotMove& m : moves) best = std::max(best, m.score);
    std::vector<BotMove> top;
    for (const BotMove& m : moves) {
        if (m.score >= best - kTie) top.push_back(m);
    }
    return top[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(top.size())))];
}

std::optional<BotMove> BotPlayer::ChooseCasualMove(const IBoardView& board, CombineManager& rules, const BotGoals& goals,
                                                   const std::vector<BotMove>& avoid) {
    std::optional<BotMove> best;
    ForEachSettledPair(board, [&](Vector2Int from, Vector2Int to, Vector2Int step, const auto& a, const auto& b) {
        const BotMove move{from, to};
        if (std::find(avoid.begin(), avoid.end(), move) != avoid.end()) return;
        const SwapRules::Outcome out = SwapRules::Try(board, rules, from, step);
        if (!out.possible || !out.stands) return;
        // What the targets want of the pieces the swap matches, each square once.
        auto after = [&](Vector2Int cell) { return cell == to ? a : cell == from ? b : board.Piece(cell); };
        std::vector<Vector2Int> seen;
        float wanted = 0;
        for (const auto& combine : out.combines) {
            for (const Vector2Int cell : combine.items) {
                if (std::find(seen.begin(), seen.end(), cell) != seen.end()) continue;
                seen.push_back(cell);
                const auto p = after(cell);
                wanted += goals.CellValue(cell) + (p && goals.WantsColor(p->color) ? kTargetColor : 0.0f);
            }
        }
        if (!best || wanted > best->score) best = BotMove{from, to, wanted};
    });
    return best;
}

bool BotPlayer::ReadyToMove() {
    const Core::LevelManager* lm = Core::LM();
    if (!lm || !lm->field() || lm->GameStatus != Core::GameState::Playing || lm->DragBlocked()) return false;
    const bool timed = lm->levelData && lm->levelData->limitType == Core::LIMIT::TIME;
    if (timed) return true;
    return !lm->findMatchesStarted && !lm->TurnEndPending() && !Core::LevelPieces::AnyMoving() &&
           lm->field()->GetEmptySquares().empty();
}

std::string BotPlayer::WaitingFor() {
    const Core::LevelManager* lm = Core::LM();
    if (!lm) return "no level controller";
    if (!lm->field()) return "no board";
    std::string why = std::string("state ") + Core::GameStateName(lm->GameStatus);
    if (lm->DragBlocked()) why += ", input blocked";
    if (lm->findMatchesStarted) why += ", settle cycle running";
    if (lm->TurnEndPending()) why += ", turn end pending";
    if (Core::LevelPieces::AnyMoving()) why += ", pieces moving";
    if (const auto empty = lm->field()->GetEmptySquares(); !empty.empty()) {
        why += ", " + std::to_string(empty.size()) + " squares empty:";
        for (const Blocks::Square* s : empty) why += " (" + std::to_string(s->col) + "," + std::to_string(s->row) + ")";
    }
    System::Combiner::CombineManager rules(System::Combiner::BonusItemCombiner::FromResources());
    const System::Combiner::FieldBoardView view(*lm->field());
    why += ", " + std::to_string(ScoreMoves(view, rules, BotGoals::FromLevel()).size()) + " standing swaps";
    return why;
}

std::optional<BotMove> BotPlayer::HintedMove(const System::Combiner::IBoardView& board, const std::vector<BotMove>& avoid) {
    const Core::LevelManager* lm = Core::LM();
    System::HintSearch::Options options;
    options.colorCount = lm && lm->levelData ? lm->levelData->colorLimit : 0;
    const auto hint = System::HintSearch::Find(board, options);
    if (!hint) return std::nullopt;
    const BotMove move = MoveOf(*hint);
    if (std::find(avoid.begin(), avoid.end(), move) != avoid.end()) return std::nullopt;
    return move;
}

bool BotPlayer::TutorialStep(std::string* error) {
    Core::LevelManager* lm = Core::LM();
    if (!lm || !lm->field() || lm->GameStatus != Core::GameState::Tutorial) {
        tutorialSince_ = -1;
        return false;
    }
    const float now = engine::Time::time();
    if (tutorialSince_ < 0) tutorialSince_ = now;
    // A hint on screen is answered with exactly its move, as a new player would.
    if (const GUI::TutorialManager* lesson = GUI::TutorialManager::THIS.get()) {
        if (const auto shown = lesson->ShownMove(); shown && !lm->DragBlocked() && !Core::LevelPieces::AnyMoving()) {
            const Vector2Int to{shown->from.x + static_cast<int>(std::lround(shown->direction.x)),
                                shown->from.y - static_cast<int>(std::lround(shown->direction.y))};
            std::string why;
            if (!Core::SwapByCoordinates(shown->from.x, shown->from.y, to.x, to.y, why)) {
                lastError_ = why;
                if (error) *error = why;
                return false;
            }
            tutorialSince_ = -1;
            ++movesMade_;
            return true;
        }
    }
    // A tutorial that lets play go on by itself is not answered.
    if (now - tutorialSince_ < kTutorialPatience || lm->DragBlocked() || Core::LevelPieces::AnyMoving()) return false;
    const System::Combiner::FieldBoardView view(*lm->field());
    System::HintSearch::Options options;
    options.colorCount = lm->levelData ? lm->levelData->colorLimit : 0;
    options.tutorial = true;
    const auto hint = System::HintSearch::Find(view, options);
    if (!hint) return false;
    const BotMove move = MoveOf(*hint);
    std::string why;
    if (!Core::SwapByCoordinates(move.from.x, move.from.y, move.to.x, move.to.y, why)) {
        lastError_ = why;
        if (error) *error = why;
        return false;
    }
    tutorialSince_ = -1;
    ++movesMade_;
    return true;
}

bool BotPlayer::Step(std::string* error) {
    if (TutorialStep(error)) return true;
    if (!ReadyToMove()) return false;
    Core::LevelManager* lm = Core::LM();
    // The last swap was sent back when no move was counted since: don't try it again this turn.
    if (pending_) {
        if (lm->moveID == lastMoveId_) refused_.push_back(*pending_);
        else refused_.clear();
        pending_.reset();
    }
    const System::Combiner::FieldBoardView view(*lm->field());
    const BotGoals goals = BotGoals::FromLevel();
    auto move = profile_ == BotProfile::Casual ? ChooseCasualMove(view, rules_, goals, refused_)
                                               : ChooseMove(view, rules_, goals, refused_);
    if (!move) move = HintedMove(view, refused_);
    if (!move) {
        // Every prediction was refused; start over rather than stall (the board may have changed).
        refused_.clear();
        return false;
    }
    std::string why;
    lastMoveId_ = lm->moveID;
    lastError_.clear();
    if (!Core::SwapByCoordinates(move->from.x, move->from.y, move->to.x, move->to.y, why)) {
        refused_.push_back(*move);
        lastError_ = why;
        if (error) *error = why;
        return false;
    }
    pending_ = move;
    ++movesMade_;
    return true;
}

}  // namespace Glintfield::Scripts::Bot
