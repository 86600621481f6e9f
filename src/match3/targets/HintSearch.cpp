/*
 * Looks for one move to suggest on a board that it reads through IBoardView. Find asks a Searcher
 * about each colour on each square T; in the line, square and cross tests T is where the moved
 * piece would land, and the first hit is returned. The line and square shapes are tables of
 * offsets around T. Make builds the Hint, with the piece to move first in its list. Two further
 * entry points stand apart: one finds a 2 x 2 block that already exists, the other looks up fixed
 * tutorial moves.
 */
#include "match3/targets/HintSearch.h"

#include <array>
#include <cstdlib>
#include <span>

#include "match3/level/Directions.h"
#include "platform/engine/Random.h"

namespace Glintfield::Scripts::System {

using Combiner::PieceView;
using Items::ItemsTypes;
using Level::Directions;

namespace {

// Columns to the right and rows downwards, counted from T; negative values go left and up.
struct Offset {
    int dc;
    int dr;
};

Vector2Int At(Vector2Int t, Offset o) { return {t.x + o.dc, t.y + o.dr}; }

// Board step and world direction of a move.
struct Move {
    Vector2Int step;
    engine::Vector2 world;
};
// Rows grow downwards, so a step up is row - 1. The world direction is kept beside the step
// because the hint needs it for display.
constexpr Move kUp{{0, -1}, Directions::Up};
constexpr Move kDown{{0, 1}, Directions::Down};
constexpr Move kLeft{{-1, 0}, Directions::Left};
constexpr Move kRight{{1, 0}, Directions::Right};

// The column decides first, and the row counts only when the columns are equal. Two equal cells
// would give kUp.
Move Towards(Vector2Int from, Vector2Int to) {
    if (to.x > from.x) return kRight;
    if (to.x < from.x) return kLeft;
    return to.y > from.y ? kDown : kUp;
}

// A mover next to T and two pieces that line up with it once it stands on T.
struct LineCandidate {
    Offset mover;
    Offset a;
    Offset b;
    Move move;
};
// The two resting pieces lie on the same side of T in each entry; a mover that lands between them
// is left to Cross. Order matters twice: earlier entries win, and index + 1 is reported as the
// hint's candidate.
constexpr std::array<LineCandidate, 12> kLines{{
    {{0, 1}, {-1, 0}, {-2, 0}, kUp},
    {{0, -1}, {-1, 0}, {-2, 0}, kDown},
    {{0, 1}, {1, 0}, {2, 0}, kUp},
    {{0, -1}, {1, 0}, {2, 0}, kDown},
    {{1, 0}, {0, -1}, {0, -2}, kLeft},
    {{1, 0}, {0, 1}, {0, 2}, kLeft},
    {{-1, 0}, {0, -1}, {0, -2}, kRight},
    {{-1, 0}, {0, 1}, {0, 2}, kRight},
    {{-1, 0}, {1, 0}, {2, 0}, kRight},
    {{1, 0}, {-1, 0}, {-2, 0}, kLeft},
    {{0, -1}, {0, 1}, {0, 2}, kDown},
    {{0, 1}, {0, -1}, {0, -2}, kUp},
}};

// 3 x 3 masks around T: 1 = already of the colour, 2 = the mover. Rows from top to bottom.
struct SquareCandidate {
    std::array<std::array<int, 3>, 3> mask;
    Move move;
};
// Each mask has three 1s and one 2, with T in the centre as the missing corner. Square relies on
// this, as its block array has room for just three fixed pieces and T.
constexpr std::array<SquareCandidate, 8> kSquares{{
    {{{{1, 1, 0}, {1, 0, 0}, {0, 2, 0}}}, kUp},
    {{{{1, 1, 0}, {1, 0, 2}, {0, 0, 0}}}, kLeft},
    {{{{0, 1, 1}, {0, 0, 1}, {0, 2, 0}}}, kUp},
    {{{{0, 1, 1}, {2, 0, 1}, {0, 0, 0}}}, kRight},
    {{{{0, 0, 0}, {2, 0, 1}, {0, 1, 1}}}, kRight},
    {{{{0, 2, 0}, {0, 0, 1}, {0, 1, 1}}}, kDown},
    {{{{0, 2, 0}, {1, 0, 0}, {1, 1, 0}}}, kDown},
    {{{{0, 0, 0}, {1, 0, 2}, {1, 1, 0}}}, kLeft},
}};

// Holds the board by reference, so it must not outlive the call that made it. Apart from the
// tutorial flag it keeps no state between tests.
class Searcher {
public:
    Searcher(const IBoardView& board, bool tutorial) : board_(board), tutorial_(tutorial) {}

    // The square's piece has colour c and may match (in the tutorial: and was placed by the designer).
    bool Qualifies(Vector2Int cell, int c) const {
        if (!board_.HasSquare(cell)) return false;
        const auto p = board_.Piece(cell);
        return p && p->color == c && p->combinable && (!tutorial_ || p->tutorialItem);
    }
    bool QualifiesToMove(Vector2Int cell, int c) const { return Qualifies(cell, c) && board_.CanGoOut(cell); }
    // The move crosses no border.
    bool Steps(Vector2Int from, Vector2Int step) const {
        const auto next = board_.Neighbor(from, step);
        // Neighbor may answer with nothing or with some other cell; only the directly adjacent
        // cell counts as a plain step.
        return next && *next == Vector2Int{from.x + step.x, from.y + step.y};
    }

    // Tests one table entry. For index 0 and T = (3, 3) the mover is (3, 4), going up, and the
    // resting pieces are (2, 3) and (1, 3).
    std::optional<Hint> Line(Vector2Int t, int c, int index) const {
        const LineCandidate& k = kLines[static_cast<std::size_t>(index)];
        const Vector2Int m = At(t, k.mover), a = At(t, k.a), b = At(t, k.b);
        // Bounds come first, so that no square or piece is asked for outside the board.
        if (!board_.Inside(m) || !board_.Inside(a) || !board_.Inside(b)) return std::nullopt;
        if (!QualifiesToMove(m, c) || !Qualifies(a, c) || !Qualifies(b, c) || !board_.CanGoInto(t)) return std::nullopt;
        // The swap and the line it makes must not cross a border.
        const Vector2Int along{a.x - t.x, a.y - t.y};
        if (!Steps(m, k.move.step) || !Steps(t, along) || !Steps(a, along)) return std::nullopt;
        return Make(Hint::Kind::Line, index + 1, c, {m, a, b}, k.move);
    }

    // Tests one mask. For index 0 and T = (3, 3) the fixed pieces are (2, 2), (3, 2) and (2, 3),
    // and the mover goes up from (3, 4) to fill the corner.
    std::optional<Hint> Square(Vector2Int t, int c, int index) const {
        const SquareCandidate& k = kSquares[static_cast<std::size_t>(index)];
        // The search tries every candidate on every square: nothing is allocated before a hit.
        std::array<Vector2Int, 4> block{};  // the fixed pieces, then T
        std::size_t fixedCount = 0;
        std::optional<Vector2Int> mover;
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                const int v = k.mask[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
                if (v == 0) continue;
                // Mask indices run from 0 to 2, so taking 1 off puts the middle entry on T.
                const Vector2Int cell{t.x + col - 1, t.y + r - 1};
                if (!board_.Inside(cell)) return std::nullopt;
                if (v == 1) block[fixedCount++] = cell;
                if (v == 2) mover = cell;
            }
        }
        const std::span<const Vector2Int> fixed(block.data(), fixedCount);
        if (!mover || !QualifiesToMove(*mover, c)) return std::nullopt;
        for (const auto& f : fixed) {
            if (!Qualifies(f, c)) return std::nullopt;
        }
        if (!board_.CanGoInto(*mover) || !Steps(*mover, k.move.step)) return std::nullopt;
        // The square the mover completes must not cross a border, or the rules see no match.
        block[fixedCount] = t;
        // This span takes in T, while `fixed` keeps its shorter length, so T does not end up among
        // the hint's pieces.
        const std::span<const Vector2Int> withT(block.data(), fixedCount + 1);
        for (const auto& p : withT) {
            for (const auto& q : withT) {
                const Vector2Int step{q.x - p.x, q.y - p.y};
                // Only side-by-side cells are compared: a cell with itself sums to 0 and a
                // diagonal to 2. Each pair comes up in both orders, so a border is noticed from
                // either side.
                if (std::abs(step.x) + std::abs(step.y) == 1 && !Steps(p, step)) return std::nullopt;
            }
        }
        // The mover goes first because Make takes the front piece as the tip item.
        std::vector<Vector2Int> pieces{*mover};
        pieces.insert(pieces.end(), fixed.begin(), fixed.end());
        return Make(Hint::Kind::Square, index + 1, c, std::move(pieces), k.move);
    }

    // Finds a move that slides a piece in between two others. It needs exactly three neighbours of
    // the colour: two facing each other across T and a third that moves in.
    std::optional<Hint> Cross(Vector2Int t, int c) const {
        std::array<Vector2Int, 4> found{};
        std::size_t count = 0;
        int v = 0, h = 0;
        for (Vector2Int step : Combiner::kCrossSteps) {
            const auto n = board_.Neighbor(t, step);
            if (!n || !Qualifies(*n, c)) continue;
            found[count++] = *n;
            (step.x == 0 ? v : h) += 1;
        }
        if (count != 3 || !board_.CanGoOut(t) || !board_.CanGoInto(t)) return std::nullopt;
        // The mover is the lone piece on its axis. With neighbours above, below and left, v = 2
        // and h = 1, so the left one moves right and completes the vertical line.
        const bool horizontalMover = h < v;
        for (std::size_t i = 0; i < count; ++i) {
            const bool horizontal = found[i].y == t.y;
            if (horizontal != horizontalMover) continue;
            if (!board_.CanGoOut(found[i])) return std::nullopt;
            std::vector<Vector2Int> pieces{found[i]};
            for (std::size_t j = 0; j < count; ++j) {
                if (j != i) pieces.push_back(found[j]);
            }
            Hint hint = Make(Hint::Kind::Cross, 0, c, std::move(pieces), Towards(found[i], t));
            hint.combineType = CombineType::VShape;
            return hint;
        }
        return std::nullopt;
    }

    // Suggests swapping two neighbouring bonus pieces, whatever their colours. That T itself can
    // be moved is not tested here; Find has done so before calling.
    std::optional<Hint> BonusPair(Vector2Int t) const {
        const auto p = board_.Piece(t);
        if (!p || !Items::IsBonusKind(p->kind) || !p->combinable || !p->combinableWithBonus) return std::nullopt;
        for (Vector2Int step : Combiner::kCrossSteps) {
            const auto n = board_.Neighbor(t, step);
            if (!n) continue;
            const auto q = board_.Piece(*n);
            if (!q || !Items::IsBonusKind(q->kind) || !board_.CanGoOut(*n)) continue;
            return Make(Hint::Kind::BonusPair, 0, p->color, {t, *n}, Towards(t, *n));
        }
        return std::nullopt;
    }

    // The last resort, which needs no colour match: the first multicolor piece with a neighbour it
    // may swap with.
    std::optional<Hint> Multicolor() const {
        for (int col = 0; col < board_.MaxCols(); ++col) {
            for (int row = 0; row < board_.MaxRows(); ++row) {
                const Vector2Int t{col, row};
                const auto p = board_.Piece(t);
                if (!p || p->kind != ItemsTypes::MULTICOLOR || !board_.CanGoOut(t)) continue;
                for (Vector2Int step : Combiner::kCrossSteps) {
                    const auto n = board_.Neighbor(t, step);
                    if (!n || !board_.CanGoOut(*n)) continue;
                    const auto q = board_.Piece(*n);
                    // A multicolor never swaps with an ingredient or a spiral.
                    if (!q || q->kind == ItemsTypes::INGREDIENT || q->kind == ItemsTypes::SPIRAL) continue;
                    // The neighbour is listed first, so it is the piece shown moving onto the
                    // multicolor, and the hint takes its colour.
                    return Make(Hint::Kind::Multicolor, 0, q->color, {*n, t}, Towards(*n, t));
                }
            }
        }
        return std::nullopt;
    }

private:
    // Leaves combineType at its default; Cross sets its own afterwards.
    static Hint Make(Hint::Kind kind, int candidate, int c, std::vector<Vector2Int> pieces, Move move) {
        Hint h;
        h.kind = kind;
        h.candidate = candidate;
        h.color = c;
        // Must be read before `pieces` is moved from on the next line, and the list must not be
        // empty.
        h.tipItem = pieces.front();
        h.pieces = std::move(pieces);
        h.vDirection = move.world;
        return h;
    }

    const IBoardView& board_;
    bool tutorial_;
};

}  // namespace

// Colour is the outer loop, so a move of colour 0 anywhere beats one of colour 1. Within a colour
// the squares go column by column, and on each square lines come before squares, crosses and bonus
// pairs.
std::optional<Hint> HintSearch::Find(const IBoardView& board, const Options& options) {
    const Searcher s(board, options.tutorial);
    for (int c = 0; c < options.colorCount; ++c) {
        // With changeTipAI set, a draw per colour decides whether it is passed over, so the same
        // board can give a different hint.
        if (options.changeTipAI && engine::Random::Range(0, 2) == 0) continue;
        for (int col = 0; col < board.MaxCols(); ++col) {
            for (int row = 0; row < board.MaxRows(); ++row) {
                const Vector2Int t{col, row};
                // T must hold a piece that can leave, because the swap sends it to the mover's
                // place.
                if (!board.Piece(t) || !board.CanGoOut(t)) continue;
                for (int i = 0; i < static_cast<int>(kLines.size()); ++i) {
                    if (auto h = s.Line(t, c, i)) return h;
                }
                for (int i = 0; i < static_cast<int>(kSquares.size()); ++i) {
                    if (auto h = s.Square(t, c, i)) return h;
                }
                if (auto h = s.Cross(t, c)) return h;
                // Takes no colour but sits inside the colour loop, so a bonus pair on an early
                // square wins over a line on a later one.
                if (auto h = s.BonusPair(t)) return h;
            }
        }
    }
    return s.Multicolor();
}

// Finds a block that already stands on the board, with no move involved. Colours 0 to 5 are tried
// whatever the level uses.
std::optional<Combiner::Combine> HintSearch::GetMarmaladeCombines(const IBoardView& board, bool tutorial) {
    const Searcher s(board, tutorial);
    for (int c = 0; c <= 5; ++c) {
        for (int col = 0; col < board.MaxCols(); ++col) {
            for (int row = 0; row < board.MaxRows(); ++row) {
                // (col, row) is the lower right corner. In column 0 or row 0 the block sticks out
                // of the board, and the Inside test rejects it before any piece is read.
                const std::array<Vector2Int, 4> block{{{col - 1, row - 1}, {col, row - 1}, {col - 1, row}, {col, row}}};
                bool all = true;
                for (const auto& cell : block) all = all && board.Inside(cell) && s.Qualifies(cell, c);
                if (!all) continue;
                Combiner::Combine combine;
                combine.ConvertToCombine({block.begin(), block.end()}, c);
                return combine;
            }
        }
    }
    return std::nullopt;
}

// The fixed moves are keyed by both numbers, and a pair not in the table gives an empty hint.
HintSearch::TutorialHint HintSearch::StaticTutorialFilled(int level, int round) {
    struct Row {
        int round;
        int level;
        std::vector<Vector2Int> pieces;
        engine::Vector2 direction;
    };
    // Each entry lists round, then level, the reverse of the parameters. The first piece is the
    // one to move: for round 0 of level 1, (5, 2) goes up to (5, 1), beside (6, 1) and (7, 1).
    static const std::vector<Row> rows{
        {0, 1, {{5, 2}, {6, 1}, {7, 1}}, Directions::Up},
        {0, 4, {{5, 4}, {5, 5}}, Directions::Down},
        {0, 5, {{2, 5}, {0, 6}, {1, 6}, {3, 6}, {4, 6}}, Directions::Down},
        {0, 6, {{4, 3}, {3, 2}, {3, 4}, {3, 5}}, Directions::Left},
        {1, 1, {{1, 4}, {0, 3}, {0, 2}}, Directions::Left},
        {1, 2, {{6, 5}, {5, 4}, {4, 4}}, Directions::Up},
        {1, 3, {{4, 3}, {1, 3}, {2, 3}}, Directions::Left},
        {1, 5, {{2, 6}, {3, 6}}, Directions::Right},
        {2, 1, {{5, 4}, {4, 3}, {6, 3}}, Directions::Up},
    };
    for (const auto& r : rows) {
        if (r.round == round && r.level == level) return {r.pieces, r.direction};
    }
    return {};
}

}  // namespace Glintfield::Scripts::System
