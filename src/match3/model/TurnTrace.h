#pragma once
// One turn of a real game, recorded so that a rules model can replay it: the board before the
// swap, the swap, every piece the game drew into the board while the turn ran (in order), and the
// board once it settled, with score, limit and targets on both sides. Cells speak the level files'
// vocabulary (square and piece kinds by their stored names), so the game and the model read a
// record the same way. A trace file holds one record per line (JSON lines).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match3/blocks/SquareTypes.h"
#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"

namespace Glintfield::Scripts::Model {

using Level::Vector2Int;

struct TracePiece {
    Items::ItemsTypes kind = Items::ItemsTypes::NONE;
    int color = 0;        // colour index; for an ingredient, which ingredient
    int timer = 0;        // moves left on a time bomb (0 for other kinds)
    bool plusFive = false;  // carries a time badge (time levels)
    bool operator==(const TracePiece&) const = default;
};

struct TraceCell {
    bool hole = false;  // no square here
    // Live layers over the plain square, bottom first; a block's hits left are its entries.
    std::vector<Blocks::SquareTypes> layers;
    std::optional<TracePiece> piece;
    bool operator==(const TraceCell&) const = default;
    int Hits(Blocks::SquareTypes kind) const;
};

struct TraceTarget {
    std::string name;  // the target kind's name in the level's target list
    int color = -1;
    int left = 0;      // still required
    bool operator==(const TraceTarget&) const = default;
};

// A board with its counters at one moment.
struct TraceState {
    int cols = 0, rows = 0;
    std::vector<TraceCell> cells;  // row-major: (col, row) at row * cols + col, row 0 on top
    int score = 0;
    int limit = 0;       // moves or seconds left
    double seconds = 0;  // game time since the level started
    std::vector<TraceTarget> targets;
    bool operator==(const TraceState&) const = default;

    const TraceCell* At(Vector2Int cell) const;
    TraceCell* At(Vector2Int cell);
    // One line per row: a hole ' ', a square without piece '.', else the piece's picture (the
    // colour digit for a simple piece; h/v striped, p package, m multicolor, M marmalade, i
    // ingredient, s spiral, t time bomb, each followed by the colour), layers in brackets.
    std::string Picture() const;
};

// A piece the game put into the board during the turn: a refill, marmalade or ingredient drawn
// at an entry square.
struct TraceDraw {
    Vector2Int at;
    TracePiece piece;
    bool operator==(const TraceDraw&) const = default;
};

struct TurnRecord {
    int level = 0;
    int board = 1;    // sub-level, counted from 1
    int boardAfter = 1;  // the sub-level in play when the turn ended (the next one when it was done)
    int run = 0;      // run of the bot command that played it
    int turn = 0;     // swaps that stood so far in this run, this one included
    std::string state = "Playing";  // the level state the swap was made in
    // Nothing fell, burst or waited when the swap began (a time level lets the player move while
    // the board still moves): only such turns can be replayed from their board.
    bool settled = true;
    // Settle cycles the turn ran (a piece landing late starts another).
    int cycles = 1;
    // The board's picture (TraceState::Picture) at the end of each cycle, for a reader who wants to
    // see what a later cycle did; not compared.
    std::vector<std::string> cycleEnds;
    // `after` is a still board (nothing falling, bursting or flying, no square empty): false when
    // the next swap came, or the level ended, while something was still under way.
    bool complete = true;
    // A later swap was called off in this turn because a match took its pair while it moved (a
    // piece landing late beside it), so `after` holds more than this swap's doing; `taken` are
    // those swaps (from, to), in order.
    bool interrupted = false;
    struct Taken {
        Vector2Int from, to;
        bool operator==(const Taken&) const = default;
    };
    std::vector<Taken> taken;
    // The squares marmalade parts reached in the turn, in order (the game picks them at random).
    std::vector<Vector2Int> marmaladeHits;
    TraceState before;
    Vector2Int from, to;
    std::vector<TraceDraw> drawn;
    // The board the player could move on next: the settle and the turn's end (spreading blocks,
    // bombs, a reshuffle) done, before any end-of-level bonus.
    TraceState after;
    bool operator==(const TurnRecord&) const = default;
};

// A difference between what a record says and what a replay gave.
struct TraceDifference {
    std::string kind;    // "piece kind", "piece colour", "piece", "layers", "hole", "score", "limit", "target", "size"
    std::string where;   // "(3, 4)" or the target's name; empty for board-wide counters
    std::string expected, actual;
};

class TurnTrace {
public:
    static nlohmann::ordered_json ToJson(const TurnRecord& record);
    static nlohmann::ordered_json ToJson(const TraceState& state);
    // Throws engine::JsonReadError naming the field ("before.cells[12].piece.kind").
    static TurnRecord FromJson(const nlohmann::json& j);
    static TraceState StateFromJson(const nlohmann::json& j);

    static std::string Line(const TurnRecord& record) { return ToJson(record).dump(); }
    // Every record of a trace file. False with "FILE: record N (line L): field 'x': problem" in
    // `error`; blank lines are skipped.
    static bool ReadFile(const std::string& path, std::vector<TurnRecord>& out, std::string& error);
    static bool ReadText(const std::string& text, const std::string& name, std::vector<TurnRecord>& out,
                         std::string& error);

    // What differs between a recorded settled board and a replayed one: each cell's hole, layers
    // and piece (kind and colour apart), then score, limit and each target's count. `limit`
    // false leaves the limit out (a time level's clock is not replayed).
    static std::vector<TraceDifference> Compare(const TraceState& expected, const TraceState& actual, bool limit = true);
};

}  // namespace Glintfield::Scripts::Model
