/*
 * Checks the game's level data without playing it and gathers errors and warnings in one list.
 * CheckAll drives the run: it loads the target catalogue, finds the level numbers, then checks
 * each level's definition and, if that has no errors, its targets against the boards. The steps
 * build on one another: a board's size and squares are verified before the squares are walked as a
 * graph of falling pieces, and the target checks rely on positions that the definition check has
 * confirmed. Findings are appended to a shared vector, so their order is the order of the checks.
 */
#include "match3/level/LevelChecker.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "core/TextTableCheck.h"
#include "match3/level/Directions.h"
#include "match3/level/LevelAssets.h"
#include "match3/level/LevelLimits.h"
#include "match3/level/LoadingManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/io/Resources.h"

namespace Glintfield::Scripts::Level {

using Blocks::SquareTypes;
using Items::ItemsTypes;
using TargetScripts::CollectingTypes;
using TargetScripts::SetCount;

namespace {

// Appends findings for one file to the caller's list. Both members are references, so a Sink must
// not outlive the file name or the vector it was made from. The last value of a pushed record is
// its warning flag.
struct Sink {
    const std::string& file;
    std::vector<LevelProblem>& out;
    void Error(std::string field, std::string message) { out.push_back({file, std::move(field), std::move(message), false}); }
    void Warn(std::string field, std::string message) { out.push_back({file, std::move(field), std::move(message), true}); }
    // Takes a size of the list noted earlier, not an iterator, because the list grows and may
    // reallocate in between. With 5 entries noted and 7 now, entries 5 and 6 are looked at, and
    // warnings among them do not count.
    bool HasErrorsSince(std::size_t first) const {
        return std::any_of(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const auto& p) { return !p.warning; });
    }
};

std::string Join(const std::string& prefix, const std::string& field) {
    return prefix.empty() ? field : prefix + "." + field;
}

std::string Index(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }

// Square kinds that leave no room for a piece on their square.
bool HoldsNoPiece(SquareTypes t) {
    return t == SquareTypes::SolidBlock || t == SquareTypes::ThrivingBlock || t == SquareTypes::UndestrBlock ||
           t == SquareTypes::BigBlock || t == SquareTypes::SpiralBlock;
}

// NONE is the simple piece and so has a colour. An ingredient is left out: its Color picks the
// ingredient kind and has a range of its own, which CheckField tests separately.
bool HasColour(ItemsTypes t) {
    return t == ItemsTypes::NONE || t == ItemsTypes::MARMALADE || t == ItemsTypes::PACKAGE ||
           t == ItemsTypes::VERTICAL_STRIPED || t == ItemsTypes::HORIZONTAL_STRIPED || t == ItemsTypes::TimeBomb;
}

// Layers of a square as the board will build them (legacy fields when there are no layers yet).
std::vector<SquareTypeLayer> EffectiveLayers(const SquareBlocks& s) {
    if (!s.blocks.empty() || s.block == SquareTypes::NONE) return s.blocks;
    // A board of one square around a copy lets ConvertToLayered do the work, so the conversion
    // rules stay in one place and the square under check keeps its legacy fields.
    FieldData one;
    one.maxCols = one.maxRows = 1;
    one.levelSquares = {s};
    one.ConvertToLayered();
    return one.levelSquares.front().blocks;
}

// What a target picture stands for on the board: a square kind, a piece kind, or a piece colour.
struct IconMeaning {
    std::optional<SquareTypes> square;
    std::optional<ItemsTypes> piece;
    int colour = -1;
};

IconMeaning Meaning(const std::string& icon) {
    IconMeaning m;
    auto startsWith = [&](std::string_view p) { return icon.rfind(p, 0) == 0; };
    if (startsWith("Squares/solid_")) m.square = SquareTypes::SolidBlock;
    else if (icon == "Squares/sugar") m.square = SquareTypes::SugarSquare;
    else if (icon == "Squares/wire") m.square = SquareTypes::WireBlock;
    else if (icon == "Squares/thriving") m.square = SquareTypes::ThrivingBlock;
    else if (startsWith("Squares/jelly_")) m.square = SquareTypes::JellyBlock;
    else if (icon == "Squares/spiral_block" || icon == "Items/spiral") m.square = SquareTypes::SpiralBlock;
    else if (icon == "Squares/big_block") m.square = SquareTypes::BigBlock;
    else if (icon == "Squares/undestroyable") m.square = SquareTypes::UndestrBlock;
    else if (startsWith("Items/ingredient_")) m.piece = ItemsTypes::INGREDIENT;
    else if (startsWith("Items/piece_")) {
        m.piece = ItemsTypes::NONE;
        // "Items/piece_" has 12 characters, so index 12 is the colour digit:
        // "Items/piece_3_striped_h" gives 3. One digit is read, and a name that stops at the
        // underscore gives -1.
        m.colour = icon.size() > 12 ? icon[12] - '0' : -1;
    }
    return m;
}

// Where a piece falling from `cell` along the squares' directions meets a hole before it leaves the
// board (nullopt when it gets out, or a teleport carries it on).
std::optional<Vector2Int> HoleOnTheWayOut(const FieldData& field, Vector2Int cell) {
    // A walk that takes more steps than the board has squares must have come back to one of them,
    // so this bound ends it on a loop. That is needed because CheckField calls CheckIngredients
    // even when CheckFlow has just reported a loop.
    const int steps = field.maxCols * field.maxRows;
    for (int i = 0; i < steps; ++i) {
        const SquareBlocks* s = field.GetSquare(cell.x, cell.y);
        if (!s || s->IsHole() || s->HasTeleport() || !Directions::IsValid(s->direction)) return std::nullopt;
        // Directions are world vectors (y up); rows grow downwards.
        const Vector2Int next{cell.x + static_cast<int>(s->direction.x), cell.y - static_cast<int>(s->direction.y)};
        const SquareBlocks* n = field.GetSquare(next.x, next.y);
        if (!n) return std::nullopt;
        if (n->IsHole()) return next;
        cell = next;
    }
    return std::nullopt;
}

// The square a piece on `cell` moves on to, as the board links them: the teleport's exit, else
// the neighbour its direction points at (nullopt at the edge, at a hole, with no direction, or
// where two flows meet head-on: the board puts a border between them).
std::optional<Vector2Int> NextCell(const FieldData& field, Vector2Int cell) {
    const SquareBlocks* s = field.GetSquare(cell.x, cell.y);
    if (!s) return std::nullopt;
    Vector2Int next = s->teleportCoordinatesLinked;
    if (!s->HasTeleport()) {
        if (!Directions::IsValid(s->direction)) return std::nullopt;
        // The minus turns a world direction into a row step: on (2, 3) with direction (0, -1) the
        // next square is (2, 4).
        next = {cell.x + static_cast<int>(s->direction.x), cell.y - static_cast<int>(s->direction.y)};
    }
    const SquareBlocks* n = field.GetSquare(next.x, next.y);
    if (!n || n->IsHole()) return std::nullopt;
    // Two flows meeting head on stop each other there: that is a resting place, not a loop.
    if (!s->HasTeleport() && !n->HasTeleport() && Directions::IsValid(n->direction) &&
        n->direction.x == -s->direction.x && n->direction.y == -s->direction.y)
        return std::nullopt;
    return next;
}

bool Holds(const FieldData& field, Vector2Int cell) {
    const SquareBlocks* s = field.GetSquare(cell.x, cell.y);
    return s && !s->IsHole() && s->TopType() != SquareTypes::UndestrBlock;
}

// The board draws a border between neighbours whose flows are opposite: nothing falls or is
// swapped across it.
bool Bordered(const FieldData& field, Vector2Int a, Vector2Int b) {
    const SquareBlocks* s = field.GetSquare(a.x, a.y);
    const SquareBlocks* n = field.GetSquare(b.x, b.y);
    return s && n && !s->IsHole() && !n->IsHole() && n->direction.x == -s->direction.x &&
           n->direction.y == -s->direction.y;
}

// The bottom target takes a piece off a square with nothing after it: no teleport, and its
// direction points off the board or at a border. A square before a hole is not one.
bool CollectsAt(const FieldData& field, Vector2Int cell) {
    const SquareBlocks* s = field.GetSquare(cell.x, cell.y);
    // Holds comes first because it also turns away a null square, which the later tests would
    // dereference.
    if (!Holds(field, cell) || s->HasTeleport() || !Directions::IsValid(s->direction)) return false;
    const Vector2Int next{cell.x + static_cast<int>(s->direction.x), cell.y - static_cast<int>(s->direction.y)};
    return !field.GetSquare(next.x, next.y) || Bordered(field, cell, next);
}

// Whether an ingredient on `from` can ever be collected: falling along the links, or swapped with
// any neighbour (blocks and cages break in time; holes, undestroyable blocks and borders stay).
bool IngredientCanLeave(const FieldData& field, Vector2Int from) {
    const int cols = field.maxCols;
    // One flag for each square at y * cols + x, so on a board 9 wide (2, 3) is flag 29. The start
    // is marked without a test, so callers must pass a square that lies on the board.
    std::vector<bool> seen(static_cast<std::size_t>(cols * field.maxRows), false);
    std::vector<Vector2Int> open{from};
    seen[static_cast<std::size_t>(from.y * cols + from.x)] = true;
    auto visit = [&](Vector2Int n) {
        // Holds must run before the flag is read, because a neighbour may lie off the board and
        // would index outside the vector. Marking on entry puts each square on the stack at most
        // once, which ends the search.
        if (!Holds(field, n) || seen[static_cast<std::size_t>(n.y * cols + n.x)]) return;
        seen[static_cast<std::size_t>(n.y * cols + n.x)] = true;
        open.push_back(n);
    };
    while (!open.empty()) {
        const Vector2Int cell = open.back();
        open.pop_back();
        if (CollectsAt(field, cell)) return true;
        // The link is followed as well as the four neighbours, because a teleport may lead to a
        // square that is not next to this one.
        if (const auto next = NextCell(field, cell)) visit(*next);
        for (const Vector2Int step : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
            const Vector2Int n{cell.x + step.x, cell.y + step.y};
            if (!Bordered(field, cell, n)) visit(n);
        }
    }
    return false;
}

// Placed ingredients that can never be collected are errors; one that only a swap aside frees
// is a designer's warning.
void CheckIngredients(const FieldData& field, const std::string& base, int board, Sink& sink) {
    for (std::size_t i = 0; i < field.levelSquares.size(); ++i) {
        const SquareBlocks& s = field.levelSquares[i];
        if (s.IsHole() || !s.item || !s.item->IsPlaced() || s.item->ItemType != ItemsTypes::INGREDIENT) continue;
        const Vector2Int cell{static_cast<int>(i) % field.maxCols, static_cast<int>(i) / field.maxCols};
        const std::string at = Join(Join(base, Index("levelSquares", i)), "item");
        // The two findings exclude each other: the hole is looked for only when some way out
        // exists, so one piece is not reported as both an error and a warning.
        if (!IngredientCanLeave(field, cell)) {
            sink.Error(at, "the ingredient at " + cell.ToString() + " of board " + std::to_string(board) +
                               " can never reach the bottom: holes, undestroyable blocks or borders close every way "
                               "down and aside");
        } else if (const auto hole = HoleOnTheWayOut(field, cell)) {
            sink.Warn(at, "this ingredient falls onto the hole at " + hole->ToString() +
                              " and never reaches the edge by itself; only a swap aside frees it");
        }
    }
}

// Where pieces can never come to rest: a run of squares (directions or teleports) that leads
// back into itself, or a square that no entry square feeds, so a cleared piece there is never
// replaced and the board never settles.
void CheckFlow(const FieldData& field, const std::string& base, Sink& sink) {
    const int cols = field.maxCols, rows = field.maxRows;
    auto at = [&](Vector2Int c) { return Join(base, Index("levelSquares", static_cast<std::size_t>(c.y * cols + c.x))); };
    // 0 unvisited, 1 on the current walk, 2 known to end.
    std::vector<int> state(static_cast<std::size_t>(cols * rows), 0);
    auto slot = [&](Vector2Int c) -> int& { return state[static_cast<std::size_t>(c.y * cols + c.x)]; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const SquareBlocks* s = field.GetSquare(c, r);
            if (!s || s->IsHole() || slot({c, r}) != 0) continue;
            // Each square leads to at most one other, so a walk is a plain chain without branches.
            // It stops at a square with no next one or at one already visited.
            std::vector<Vector2Int> walk;
            std::optional<Vector2Int> cur = Vector2Int{c, r};
            while (cur && slot(*cur) == 0) {
                slot(*cur) = 1;
                walk.push_back(*cur);
                cur = NextCell(field, *cur);
            }
            // State 1 means the walk ran into itself. On A to B to C to B, cur is B, the square
            // where the loop closes, which need not be where the walk began. State 2 would mean
            // that it joined a chain known to end.
            if (cur && slot(*cur) == 1) {
                const SquareBlocks* loopStart = field.GetSquare(cur->x, cur->y);
                sink.Error(Join(at(*cur), loopStart->HasTeleport() ? "teleportCoordinatesLinked" : "direction"),
                           "pieces falling from " + cur->ToString() +
                               " come back to it (the directions and teleports make a loop), so the board never settles");
                return;
            }
            // Marked only now that the whole walk has ended, because a 2 given earlier would hide
            // a loop back into it.
            for (const Vector2Int& w : walk) slot(w) = 2;
        }
    }
    // Every square a piece can stand on is fed from an entry square: along the links, or sliding
    // in from a fed square diagonally upstream (past a block in the way).
    std::vector<bool> fed(state.size(), false);
    // An undestroyable square may be marked as fed, yet it passes nothing on, because no piece
    // stands there to fall further.
    auto isFed = [&](Vector2Int c) {
        const SquareBlocks* s = field.GetSquare(c.x, c.y);
        return s && !s->IsHole() && s->TopType() != SquareTypes::UndestrBlock && fed[static_cast<std::size_t>(c.y * cols + c.x)];
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const SquareBlocks* s = field.GetSquare(c, r);
            if (s && !s->IsHole() && s->enterSquare) fed[static_cast<std::size_t>(r * cols + c)] = true;
        }
    }
    // Passes are repeated until one adds nothing, since a square may be fed by one that comes
    // later in the scan, as when pieces flow upwards. Flags only go from false to true, so the
    // passes come to an end.
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!isFed({c, r})) continue;
                auto feed = [&](Vector2Int n) {
                    const SquareBlocks* t = field.GetSquare(n.x, n.y);
                    if (!t || t->IsHole() || fed[static_cast<std::size_t>(n.y * cols + n.x)]) return;
                    fed[static_cast<std::size_t>(n.y * cols + n.x)] = true;
                    changed = true;
                };
                if (const auto next = NextCell(field, {c, r})) {
                    feed(*next);
                    // The squares beside the one it falls into, when they fall the same way.
                    const SquareBlocks* s = field.GetSquare(c, r);
                    // The side is at right angles to the fall: (1, 0) for a vertical one, (0, 1)
                    // for a horizontal one. So (3, 2) falling down feeds (3, 3) and, if they fall
                    // down too, (2, 3) and (4, 3).
                    const Vector2Int side{s->direction.x == 0 ? 1 : 0, s->direction.x == 0 ? 0 : 1};
                    for (const int sign : {-1, 1}) {
                        const Vector2Int n{next->x + side.x * sign, next->y + side.y * sign};
                        const SquareBlocks* t = field.GetSquare(n.x, n.y);
                        if (t && !s->HasTeleport() && t->direction == s->direction) feed(n);
                    }
                }
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const SquareBlocks* s = field.GetSquare(c, r);
            if (!s || s->IsHole() || fed[static_cast<std::size_t>(r * cols + c)]) continue;
            if (s->TopType() == SquareTypes::UndestrBlock) continue;  // never holds a piece
            sink.Error(Join(at({c, r}), "direction"),
                       "no entry square feeds " + Vector2Int{c, r}.ToString() +
                           " along the directions and teleports: a piece cleared there is never replaced, so the board "
                           "never settles");
            // Names the first unfed square in row order and stops, so a board whose whole lower
            // half is cut off gives one finding.
            return;
        }
    }
}

// Checks one board: first its size and the number of squares, then each square by itself, and last
// the flow across squares. The first two return on failure, because the rest divides by maxCols
// and trusts that index and place agree. The base is the path of the board in its file, and board
// is its number counted from 1.
void CheckField(const LevelData& level, const FieldData& field, const std::string& base, int board, Sink& sink) {
    if (field.maxCols < 1 || field.maxCols > LevelLimits::kMaxBoardSide || field.maxRows < 1 ||
        field.maxRows > LevelLimits::kMaxBoardSide) {
        sink.Error(Join(base, field.maxCols < 1 || field.maxCols > LevelLimits::kMaxBoardSide ? "maxCols" : "maxRows"),
                   "board size " + std::to_string(field.maxCols) + "x" + std::to_string(field.maxRows) +
                       " is outside 1.." + std::to_string(LevelLimits::kMaxBoardSide));
        return;
    }
    const std::size_t expected = static_cast<std::size_t>(field.maxCols) * static_cast<std::size_t>(field.maxRows);
    if (field.levelSquares.size() != expected) {
        sink.Error(Join(base, "levelSquares"), "has " + std::to_string(field.levelSquares.size()) +
                                                   " squares; maxCols x maxRows = " + std::to_string(expected));
        return;
    }
    // Recorded before firstProblem is taken, so a bad timer does not keep the flow checks at the
    // end from running.
    if (field.bombTimer < 1) sink.Error(Join(base, "bombTimer"), "must be at least 1");

    const std::size_t firstProblem = sink.out.size();
    int squares = 0, entries = 0;
    for (std::size_t i = 0; i < field.levelSquares.size(); ++i) {
        const SquareBlocks& s = field.levelSquares[i];
        const std::string at = Join(base, Index("levelSquares", i));
        const int col = static_cast<int>(i) % field.maxCols;
        const int row = static_cast<int>(i) / field.maxCols;
        // Later checks such as CheckIngredientEntries take a square's place from this field, so it
        // has to match the place given by the index. On a board 9 wide, index 11 must say (2, 1).
        if (!(s.position == Vector2Int{col, row})) {
            sink.Error(Join(at, "position"), "is " + s.position.ToString() + " but the square stands at " +
                                                 Vector2Int{col, row}.ToString());
        }
        // The top layer and the block field must agree on whether this is a hole. The test stands
        // before IsHole so that the mismatch is reported even if the square is then passed over as
        // a hole.
        if (!s.blocks.empty() && s.blocks.back().squareType != SquareTypes::NONE && s.block == SquareTypes::NONE) {
            sink.Error(Join(at, "block"), "is NONE while the square has layers; the board would show a hole "
                                          "(set \"block\": \"EmptySquare\")");
        }
        if (s.IsHole()) {
            if (s.item && s.item->IsPlaced()) sink.Error(Join(at, "item"), "a piece is placed on a hole");
            if (s.enterSquare) sink.Error(Join(at, "enterSquare"), "a hole cannot be an entry square");
            continue;
        }
        ++squares;
        if (s.enterSquare) ++entries;
        if (!Directions::IsValid(s.direction)) {
            sink.Error(Join(at, "direction"), "(" + std::to_string(s.direction.x) + ", " + std::to_string(s.direction.y) +
                                                  ") is not down (0,-1), up (0,1), left (-1,0) or right (1,0)");
        }
        if (s.HasTeleport()) {
            const auto& t = s.teleportCoordinatesLinked;
            const SquareBlocks* exit = field.GetSquare(t.x, t.y);
            // The order matters: the exit must exist before it is compared or asked whether it is
            // a hole. Equal addresses mean that the teleport leads back to the square it stands
            // on.
            if (!exit) {
                sink.Error(Join(at, "teleportCoordinatesLinked"), t.ToString() + " is outside the board");
            } else if (exit == &s) {
                sink.Error(Join(at, "teleportCoordinatesLinked"), "a teleport cannot lead to its own square");
            } else if (exit->IsHole()) {
                sink.Error(Join(at, "teleportCoordinatesLinked"), t.ToString() + " is a hole");
            }
        } else if (s.isEnterTeleport) {
            sink.Error(Join(at, "isEnterTeleport"), "a teleport entry without teleportCoordinatesLinked");
        }
        if (s.blocks.size() > static_cast<std::size_t>(LevelLimits::kMaxLayers) || s.blockLayer < 0 ||
            s.blockLayer > LevelLimits::kMaxLayers || s.obstacleLayer < 0 || s.obstacleLayer > LevelLimits::kMaxLayers) {
            const std::string what = s.blocks.size() > static_cast<std::size_t>(LevelLimits::kMaxLayers) ? "blocks"
                                     : s.blockLayer < 0 || s.blockLayer > LevelLimits::kMaxLayers ? "blockLayer"
                                                                                                   : "obstacleLayer";
            sink.Error(Join(at, what), "a square has at most " + std::to_string(LevelLimits::kMaxLayers) + " layers");
            // The layer and piece checks below are skipped for this square, but it has already
            // been counted, so the board is not also reported as having no squares.
            continue;
        }
        // Serves the piece check further down. The loop goes over the stored layers instead, so
        // that an index in a reported path is one the square's own list has.
        const auto layers = EffectiveLayers(s);
        int solids = 0;
        for (std::size_t k = 0; k < s.blocks.size(); ++k) {
            const SquareTypeLayer& layer = s.blocks[k];
            const std::string lat = Join(at, Index("blocks", k));
            if (layer.squareType == SquareTypes::NONE && k + 1 < s.blocks.size()) {
                sink.Error(Join(lat, "squareType"), "NONE (a hole) can only be the top layer");
            }
            if (layer.squareType == SquareTypes::SolidBlock) ++solids;
            if (layer.anotherSquare) {
                const auto& o = layer.originalPos;
                const SquareBlocks* owner = field.GetSquare(o.x, o.y);
                // The owner must hold a layer of the same kind that is not itself shared. Pointing
                // at another sharing square fails, as there is no body there, and so does a
                // position off the board.
                const bool ownsBody = owner && std::any_of(owner->blocks.begin(), owner->blocks.end(), [&](const auto& l) {
                                          return l.squareType == layer.squareType && !l.anotherSquare;
                                      });
                if (!ownsBody) {
                    sink.Error(Join(lat, "originalPos"), o.ToString() + " holds no " +
                                                             std::string(Blocks::SquareTypesName(layer.squareType)) +
                                                             " body for this square to share");
                }
            } else if (layer.squareType == SquareTypes::BigBlock) {
                // Rotation swaps the sides: size [3, 1] covers three columns and one row, or
                // rotated one column and three rows.
                const int w = layer.rotate ? layer.size.y : layer.size.x;
                const int h = layer.rotate ? layer.size.x : layer.size.y;
                // Sizes are compared with the room left, not added to the position, so a huge size
                // cannot overflow. On 9 columns at column 7, a width of 2 fits and 3 does not.
                if (w < 1 || h < 1) {
                    sink.Error(Join(lat, "size"), "a big block needs a size of at least [1, 1]");
                } else if (w > field.maxCols - col || h > field.maxRows - row) {
                    sink.Error(Join(lat, "size"), "the block reaches past the board");
                } else {
                    for (int dy = 0; dy < h; ++dy) {
                        for (int dx = 0; dx < w; ++dx) {
                            if (dx == 0 && dy == 0) continue;
                            const SquareBlocks* part = field.GetSquare(col + dx, row + dy);
                            // The other half of the originalPos check: that one goes from part to
                            // owner, this one from owner to each covered square. Together they
                            // keep the body and its parts in step.
                            const bool shared = part && std::any_of(part->blocks.begin(), part->blocks.end(), [&](const auto& l) {
                                                    return l.squareType == SquareTypes::BigBlock && l.anotherSquare &&
                                                           l.originalPos == Vector2Int{col, row};
                                                });
                            if (!shared) {
                                sink.Error(Join(lat, "size"), "square " + Vector2Int{col + dx, row + dy}.ToString() +
                                                                  " is covered by the block but has no BigBlock layer "
                                                                  "pointing back here");
                            }
                        }
                    }
                }
            }
        }
        if (solids > LevelLimits::kMaxSolidLayers) {
            sink.Error(Join(at, "blocks"), std::to_string(solids) + " SolidBlock layers; at most " +
                                               std::to_string(LevelLimits::kMaxSolidLayers));
        }
        if (s.item && s.item->IsPlaced()) {
            const ItemForEditor& item = *s.item;
            const SquareTypes top = layers.empty() ? SquareTypes::EmptySquare : layers.back().squareType;
            if (HoldsNoPiece(top)) {
                sink.Error(Join(at, "item"), "a piece is placed under a " + std::string(Blocks::SquareTypesName(top)) +
                                                 ", which leaves no room for it");
            }
            // The colour -1 passes because the game then draws one. With colorLimit 5 the accepted
            // range is -1 to 4.
            if (HasColour(item.ItemType) && (item.Color < -1 || item.Color >= level.colorLimit)) {
                sink.Error(Join(at, "item.Color"), std::to_string(item.Color) + " is not a colour of this level (0.." +
                                                       std::to_string(level.colorLimit - 1) + ", or -1 for any)");
            }
            if (item.ItemType == ItemsTypes::INGREDIENT &&
                (item.Color < 0 || item.Color >= LevelLimits::kIngredientKinds)) {
                sink.Error(Join(at, "item.Color"), "an ingredient is 0 or 1");
            }
        }
    }
    // A board without squares has no entry either, so the chain gives one finding rather than two.
    // The graph checks run only when the squares gave no errors, since a wrong position, direction
    // or link would make their findings misleading. Warnings do not hold them back.
    if (squares == 0) sink.Error(Join(base, "levelSquares"), "the board has no squares, only holes");
    else if (entries == 0) sink.Error(Join(base, "levelSquares"), "no square has enterSquare set: the board never refills");
    else if (!sink.HasErrorsSince(firstProblem)) {
        CheckFlow(field, base, sink);
        CheckIngredients(field, base, board, sink);
    }
}

// Counts what a target picture stands for over all boards of the level. Shared layers are left
// out, so a big block of 2 by 2 adds 1 and not 4, and legacy squares count through
// EffectiveLayers.
int CountBoard(const LevelData& level, const IconMeaning& m) {
    int n = 0;
    for (const auto& field : level.fields) {
        for (const auto& s : field.levelSquares) {
            if (s.IsHole()) continue;
            if (m.square) {
                for (const auto& l : EffectiveLayers(s)) n += l.squareType == *m.square && !l.anotherSquare;
            }
            if (m.piece && s.item && s.item->IsPlaced() && s.item->ItemType == *m.piece) ++n;
        }
    }
    return n;
}

}  // namespace

int LevelCheckReport::ErrorCount() const {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](const auto& p) { return !p.warning; }));
}
int LevelCheckReport::WarningCount() const { return static_cast<int>(problems.size()) - ErrorCount(); }

bool LevelChecker::HasErrors(const std::vector<LevelProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const auto& p) { return !p.warning; });
}

// Checks the level record by itself, without its targets. Findings are appended and older ones
// kept, so a caller that wants only this level's must note the size of the list beforehand, as
// CheckAll does. The prefix is the path of the record in its file, such as "levelData" or
// "levels[4]".
void LevelChecker::CheckDefinition(const LevelData& level, const std::string& file, const std::string& prefix,
                                   std::vector<LevelProblem>& out) {
    Sink sink{file, out};
    if (level.limit < 1 || level.limit > LevelLimits::kMaxLimit) {
        sink.Error(Join(prefix, "limit"), std::to_string(level.limit) + " is outside 1.." + std::to_string(LevelLimits::kMaxLimit) +
                                              " moves or seconds");
    }
    // A warning and not an error, because CheckAll clamps the value after this check: one above
    // the range is reported here and then used as kMaxColors.
    if (level.colorLimit < LevelLimits::kMinColors || level.colorLimit > LevelLimits::kMaxColors) {
        sink.Warn(Join(prefix, "colorLimit"), std::to_string(level.colorLimit) + " is outside 2..6; it is clamped to " +
                                                  std::to_string(std::clamp(level.colorLimit, LevelLimits::kMinColors,
                                                                            LevelLimits::kMaxColors)));
    }
    // Only a drop is refused, so star2 may equal star1 but not lie below it. With star1 at least 1
    // and star3 at most kMaxScore, the chain keeps star2 in range too.
    if (level.star1 < 1 || level.star2 < level.star1 || level.star3 < level.star2 || level.star3 > LevelLimits::kMaxScore) {
        sink.Error(Join(prefix, "star1"), "star scores must rise: star1 " + std::to_string(level.star1) + ", star2 " +
                                              std::to_string(level.star2) + ", star3 " + std::to_string(level.star3));
    }
    if (level.ingrCountTarget.size() != 2) sink.Error(Join(prefix, "ingrCountTarget"), "must hold two counts");
    for (std::size_t i = 0; i < level.ingrCountTarget.size(); ++i) {
        if (level.ingrCountTarget[i] < 0 || level.ingrCountTarget[i] > LevelLimits::kMaxTargetCount) {
            sink.Error(Join(prefix, Index("ingrCountTarget", i)), "is outside 0.." + std::to_string(LevelLimits::kMaxTargetCount));
        }
    }
    if (level.target && !TargetScripts::TargetContainer::IsKnownName(level.target->name)) {
        sink.Error(Join(prefix, "target.name"), "\"" + level.target->name + "\" is not a target kind");
    }
    if (level.fields.empty()) {
        sink.Error(Join(prefix, "fields"), "the level has no board");
        return;
    }
    // Returns before looking at the boards, so an overlong list gives one finding instead of some
    // for each board.
    if (level.fields.size() > static_cast<std::size_t>(LevelLimits::kMaxBoards)) {
        sink.Error(Join(prefix, "fields"), std::to_string(level.fields.size()) + " boards; at most " +
                                               std::to_string(LevelLimits::kMaxBoards));
        return;
    }
    if (level.currentSublevelIndex < 0 || level.currentSublevelIndex >= static_cast<int>(level.fields.size())) {
        sink.Error(Join(prefix, "currentSublevelIndex"), "no field " + std::to_string(level.currentSublevelIndex));
    }
    for (std::size_t i = 0; i < level.fields.size(); ++i) {
        // The path counts boards from 0 and the messages from 1: "fields[0]" is told as board 1.
        CheckField(level, level.fields[i], Join(prefix, Index("fields", i)), static_cast<int>(i) + 1, sink);
    }
}

namespace {

// Jelly spreads only from jelly, and only onto squares where pieces are matched: a board of a
// jelly level without any, or an undestroyable block (no piece ever stands there), makes the
// target impossible.
void CheckSpread(const LevelData& level, const TargetScripts::TargetLevel& targets,
                 const TargetScripts::TargetEditorScriptable& catalogue, Sink& sink) {
    for (std::size_t i = 0; i < targets.targets.size(); ++i) {
        const auto* kind = catalogue.At(targets.targets[i].targetType.type);
        // A kind that is not in the catalogue is passed over quietly, as CheckTargets has already
        // reported it.
        if (!kind || kind->collectAction != CollectingTypes::Spread) continue;
        const std::string at = Index("targets", i);
        for (std::size_t f = 0; f < level.fields.size(); ++f) {
            const std::string board = "board " + std::to_string(f + 1);
            bool jelly = false;
            for (const auto& s : level.fields[f].levelSquares) {
                for (const auto& l : s.blocks) {
                    jelly |= l.squareType == SquareTypes::JellyBlock;
                    if (l.squareType == SquareTypes::UndestrBlock) {
                        sink.Error(at, "square " + s.position.ToString() + " of " + board +
                                           " holds an undestroyable block, which jelly never covers: the target cannot be met");
                    }
                }
            }
            if (!jelly) sink.Error(at, board + " has no jelly to spread: the target cannot be met there");
        }
    }
}

// A board without placed ingredients brings them with the refills, on its entry squares; one
// that comes in where it can never be collected is lost, and the target with it.
void CheckIngredientEntries(const LevelData& level, const std::string& at, Sink& sink) {
    for (std::size_t f = 0; f < level.fields.size(); ++f) {
        const FieldData& field = level.fields[f];
        const bool placed = std::any_of(field.levelSquares.begin(), field.levelSquares.end(), [](const auto& s) {
            return s.item && s.item->IsPlaced() && s.item->ItemType == ItemsTypes::INGREDIENT;
        });
        if (placed) continue;
        std::vector<Vector2Int> lost;
        for (const auto& s : field.levelSquares) {
            // Holds runs first, as IngredientCanLeave takes its start on trust. Both use the
            // stored position, which CheckField compares with the real place.
            if (s.enterSquare && Holds(field, s.position) && !IngredientCanLeave(field, s.position)) lost.push_back(s.position);
        }
        if (lost.empty()) continue;
        sink.Error(at, "an ingredient coming in at entry square " + lost.front().ToString() + " of board " +
                           std::to_string(f + 1) + " can never reach the bottom (" + std::to_string(lost.size()) +
                           " entry square" + (lost.size() == 1 ? "" : "s") + " of that board so)");
    }
}

}  // namespace

// Checks a level's targets against the catalogue, the art and the boards. The level should have
// come through CheckDefinition without errors, as in CheckAll, because the walks from the entry
// squares index the board by stored positions.
void LevelChecker::CheckTargets(const LevelData& level, const TargetScripts::TargetLevel& targets,
                                const TargetScripts::TargetEditorScriptable& catalogue, const std::string& file,
                                std::vector<LevelProblem>& out) {
    Sink sink{file, out};
    const auto& art = engine::ArtCatalogue::Shared();
    int counted = 0;
    bool reachBottom = false;
    if (targets.targets.size() > static_cast<std::size_t>(LevelLimits::kMaxTargets)) {
        sink.Error("targets", std::to_string(targets.targets.size()) + " targets; at most " +
                                  std::to_string(LevelLimits::kMaxTargets));
        return;
    }
    for (std::size_t i = 0; i < targets.targets.size(); ++i) {
        const auto& t = targets.targets[i];
        const std::string at = Index("targets", i);
        const auto* kind = catalogue.At(t.targetType.type);
        if (!kind) {
            sink.Error(at + ".targetType.type", std::to_string(t.targetType.type) + " is not a kind of the catalogue (0.." +
                                                    std::to_string(static_cast<int>(catalogue.targets.size()) - 1) + ")");
            continue;
        }
        const int count = t.CountDrawer.count;
        // Zero is dropped only where the count is set by hand. Such a target is not added to
        // counted, so a level with nothing else also gets the error that it has no target to meet.
        if (kind->setCount == SetCount::Manually && count == 0) {
            sink.Warn(at + ".CountDrawer.count", "0 for a " + kind->name + " target, which is then dropped");
            continue;
        }
        ++counted;
        if (count < 0) sink.Error(at + ".CountDrawer.count", "must not be negative");
        if (count > LevelLimits::kMaxTargetCount) {
            sink.Error(at + ".CountDrawer.count", std::to_string(count) + " can never be met; at most " +
                                                      std::to_string(LevelLimits::kMaxTargetCount));
        }
        if (kind->IsStars() && (count < 1 || count > 3)) {
            sink.Error(at + ".CountDrawer.count", "a Stars target asks for 1, 2 or 3 stars");
        }
        // The entry squares depend on the boards and not on the target, so a second target of this
        // kind would only repeat the findings. The flag also serves the check for uncollected
        // ingredients at the end.
        if (kind->collectAction == CollectingTypes::ReachBottom && !reachBottom) {
            reachBottom = true;
            CheckIngredientEntries(level, at, sink);
        }
        if (t.sprites.empty() && !kind->IsStars()) sink.Error(at + ".sprites", "a target needs a picture to count by");
        for (std::size_t k = 0; k < t.sprites.size(); ++k) {
            const std::string& icon = t.sprites[k].icon;
            const std::string sat = at + "." + Index("sprites", k) + ".icon";
            if (!art.Has(icon)) {
                sink.Error(sat, "\"" + icon + "\" is not a picture of the game");
                continue;
            }
            const IconMeaning m = Meaning(icon);
            // An empty optional is not equal to NONE, so this holds only for the "Items/piece_"
            // pictures and not for squares or names without a meaning. With 4 colours the indices
            // are 0 to 3, so "Items/piece_4" is refused.
            if (m.piece == ItemsTypes::NONE && m.colour >= level.colorLimit) {
                sink.Error(sat, "colour " + std::to_string(m.colour) + " never appears: the level has " +
                                    std::to_string(level.colorLimit) + " colours");
            }
            if (m.square && CountBoard(level, m) == 0) {
                sink.Error(sat, "\"" + icon + "\" names nothing that is on the level's boards");
            }
        }
    }
    // Unknown kinds and dropped zero counts are not in counted, so this also catches a list that
    // has entries but none in force.
    if (counted == 0) sink.Error("targets", "the level has no target to meet; it would be won at once");
    CheckSpread(level, targets, catalogue, sink);
    bool placedIngredients = false;
    for (const auto& field : level.fields) {
        for (const auto& s : field.levelSquares) {
            placedIngredients |= s.item && s.item->IsPlaced() && s.item->ItemType == ItemsTypes::INGREDIENT;
        }
    }
    if (placedIngredients && !reachBottom) {
        sink.Error("targets", "ingredients are placed on the board but no target collects them at the bottom");
    }
}

void LevelChecker::CheckCatalogue(const TargetScripts::TargetEditorScriptable& catalogue, const std::string& file,
                                  std::vector<LevelProblem>& out) {
    Sink sink{file, out};
    std::set<std::string> seen;
    if (catalogue.targets.empty()) sink.Error("targets", "the catalogue has no target kinds");
    for (std::size_t i = 0; i < catalogue.targets.size(); ++i) {
        const auto& kind = catalogue.targets[i];
        const std::string at = Index("targets", i);
        // Only known names go into the set, so an unknown name listed twice is reported as unknown
        // both times. For a known one, insert gives false from the second entry on, and the first
        // stays unreported.
        if (!TargetScripts::TargetContainer::IsKnownName(kind.name)) {
            sink.Error(at + ".name", "\"" + kind.name + "\" is not a target kind the game can count");
        } else if (!seen.insert(kind.name).second) {
            sink.Error(at + ".name", "\"" + kind.name + "\" is listed twice");
        }
    }
}

// Looks up the texts used by the code and, when there is a catalogue, by its target kinds. The
// catalogue may be null, as when it failed to load, and the code's own texts are then still
// checked.
void LevelChecker::CheckTexts(const TargetScripts::TargetEditorScriptable* catalogue, const std::string& file,
                              std::vector<LevelProblem>& out) {
    using Localization::UsedText;
    std::vector<UsedText> used = Localization::TextTableCheck::UsedByCode();
    if (catalogue) {
        for (std::size_t i = 0; i < catalogue->targets.size(); ++i) {
            const auto& texts = catalogue->targets[i].localization;
            const std::string field = file + " field 'targets[" + std::to_string(i) + "].localization.";
            used.push_back({texts.description.index, field + "description'"});
            used.push_back({texts.failed.index, field + "failed'"});
        }
    }
    for (const auto& missing : Localization::TextTableCheck::Missing(used)) {
        const std::string table = engine::Resources::ResolveFile(missing.table)
                                      ? missing.table + engine::Resources::ResolveFile(missing.table)->extension().string()
                                      : missing.table;
        const std::string message = missing.ToString();
        // Cuts the table name and the two characters after it from the message, as the record
        // names the file already. This depends on ToString starting that way.
        out.push_back({table, "", message.substr(missing.table.size() + 2), false});
    }
}

// Runs the whole check and returns its report. The catalogue comes first because the targets are
// read against it. A level gets a summary only if its definition could be loaded, so there may be
// fewer summaries than level numbers.
LevelCheckReport LevelChecker::CheckAll() {
    LevelCheckReport report;
    auto& out = report.problems;
    auto fromError = [&](const std::string& file, const std::string& error) {
        // A load error from LevelAssets starts with the file name, which the record holds already,
        // so that head is cut. A text without it is kept whole.
        const std::string head = file + ": ";
        out.push_back({file, "", error.rfind(head, 0) == 0 ? error.substr(head.size()) : error, false});
    };

    const std::string catalogueFile = LevelAssets::DisplayName(TargetScripts::TargetEditorScriptable::kAssetPath);
    std::string error;
    const auto catalogue = TargetScripts::TargetEditorScriptable::Load(&error);
    if (catalogue) CheckCatalogue(*catalogue, catalogueFile, out);
    else fromError(catalogueFile, error);
    CheckTexts(catalogue ? &*catalogue : nullptr, catalogueFile, out);

    // Which numbers have a per-level asset, which the combined list covers.
    std::map<int, std::string> perLevel;
    for (const auto& asset : engine::Resources::List("Levels")) {
        const std::string name = asset.substr(std::string("Levels/").size());
        if (name == "LevelScriptable" || name == "TargetEditorScriptable") continue;
        int n = 0;
        // "Level_" has 6 characters, so "Level_12" leaves "12". Without that beginning digits
        // stays empty and the test below refuses the name.
        const std::string digits = name.rfind("Level_", 0) == 0 ? name.substr(6) : std::string();
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be one number: "Level_7b" stops before the end, "Level_x" and a
        // number too large for int set ec, and 0 or a negative number fails n < 1.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 1) {
            out.push_back({LevelAssets::DisplayName(asset), "", "not a level asset (expected Level_<number>)", true});
            continue;
        }
        perLevel[n] = asset;
    }
    std::optional<LevelScriptable> combined;
    // The combined list is optional. Its presence is tested first, because Load also gives nothing
    // for an absent file, and that would be told as an error.
    if (engine::Resources::LoadText("Levels/LevelScriptable")) {
        std::string e;
        combined = LevelAssets::Load<LevelScriptable>("Levels/LevelScriptable", &e);
        if (!combined) fromError(LevelAssets::DisplayName("Levels/LevelScriptable"), e);
    }
    const int combinedCount = combined ? static_cast<int>(combined->levels.size()) : 0;
    // The map is ordered, so its last key is the highest number. With assets up to 12 and a
    // combined list of 10, levels 1 to 12 are checked.
    const int highest = std::max(perLevel.empty() ? 0 : perLevel.rbegin()->first, combinedCount);
    if (highest == 0) out.push_back({"Levels", "", "no level definitions found", false});

    // Goes through every number up to the highest, not just those found, so a gap is reported as a
    // missing level.
    for (int n = 1; n <= highest; ++n) {
        LevelData level;
        std::string file, prefix;
        // A level's own asset wins over its entry in the combined list. If that asset is broken
        // there is no fallback to the list: the level is reported and left out of the summaries.
        if (const auto it = perLevel.find(n); it != perLevel.end()) {
            file = LevelAssets::DisplayName(it->second);
            prefix = "levelData";
            std::string e;
            const auto container = LevelAssets::Load<LevelContainer>(it->second, &e);
            if (!container) {
                fromError(file, e);
                continue;
            }
            level = container->levelData;
        } else if (n <= combinedCount) {
            file = LevelAssets::DisplayName("Levels/LevelScriptable");
            prefix = "levels[" + std::to_string(n - 1) + "]";
            level = combined->levels[static_cast<std::size_t>(n - 1)];
        } else {
            out.push_back({LevelAssets::DisplayName(LoadingManager::LevelAssetPath(n)), "",
                           "missing: level " + std::to_string(n) + " has no definition, so the map ends at level " +
                               std::to_string(n - 1),
                           false});
            continue;
        }
        // The list already holds findings from earlier checks, and noting its size lets the next
        // lines judge this level alone.
        const std::size_t before = out.size();
        CheckDefinition(level, file, prefix, out);
        const bool levelOk = !HasErrors({out.begin() + static_cast<std::ptrdiff_t>(before), out.end()});
        // Must follow CheckDefinition, which warns about the value as written. The target checks
        // and the summary below then use the clamped one.
        level.ClampColorLimit();

        const std::string targetPath = TargetScripts::TargetLevel::AssetPath(n);
        const std::string targetFile = LevelAssets::DisplayName(targetPath);
        std::string te;
        const auto targets = TargetScripts::TargetLevel::Load(n, &te);
        // The targets are loaded even if the level has errors, so that a broken target file is
        // still reported. Comparing them with the boards waits for a level without errors, since
        // those checks walk the squares.
        if (!targets) fromError(targetFile, te);
        else if (catalogue && levelOk) CheckTargets(level, *targets, *catalogue, targetFile, out);

        // Made for a level with errors too, so a summary tells what was read and is no proof that
        // the level passed.
        LevelSummary summary;
        summary.level = n;
        summary.file = file;
        summary.boards = static_cast<int>(level.fields.size());
        for (const auto& f : level.fields) {
            summary.sizes += (summary.sizes.empty() ? "" : ", ") + std::to_string(f.maxCols) + "x" + std::to_string(f.maxRows);
        }
        summary.limit = std::to_string(level.limit) + (level.limitType == LIMIT::TIME ? " s" : " moves");
        summary.colours = level.colorLimit;
        if (targets && catalogue) {
            for (const auto& t : targets->targets) {
                const auto* kind = catalogue->At(t.targetType.type);
                std::string text = kind ? kind->name : "?";
                if (!t.sprites.empty()) {
                    const std::string& icon = t.sprites.front().icon;
                    // Drops the folder: "Items/ingredient_0" becomes "ingredient_0". Without a
                    // slash find gives npos, and adding 1 wraps to 0, so the name stays whole.
                    text += " " + icon.substr(icon.find('/') + 1);
                }
                if (kind && kind->setCount == SetCount::Manually) text += " x" + std::to_string(t.CountDrawer.count);
                summary.targets += (summary.targets.empty() ? "" : ", ") + text;
            }
        }
        report.levels.push_back(std::move(summary));
    }

    // Holds each number up to the highest, gaps included, so the target file of a missing level is
    // not also reported as belonging to none.
    std::set<int> known;
    for (int n = 1; n <= highest; ++n) known.insert(n);
    for (const auto& asset : engine::Resources::List("Levels/Targets")) {
        const std::string name = asset.substr(std::string("Levels/Targets/").size());
        int n = 0;
        const std::string digits = name.rfind("TargetLevel", 0) == 0 ? name.substr(11) : std::string();
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // A name that is not "TargetLevel" plus a whole number and a number beyond the last level
        // both end in this warning. No lower limit is tested, as known starts at 1.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !known.count(n)) {
            out.push_back({LevelAssets::DisplayName(asset), "", "belongs to no level", true});
        }
    }
    return report;
}

}  // namespace Glintfield::Scripts::Level
