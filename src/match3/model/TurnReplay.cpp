/*
 * Puts a recorded turn through the rules model and reports where the two part. Replay hands its
 * game by value to ReplayOnce, so a try never sees what an earlier one did to the board.
 * ReplayOnce turns the record into a snapshot, restores it, answers the model's draws from
 * per-square queues, plays the swap and reads the board back through State for TurnTrace to
 * compare. The order matters: the snapshot must be in place before the draw hook is set on the
 * board in play, and the random source is seeded just before the swap.
 */
#include "match3/model/TurnReplay.h"

#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "platform/engine/Random.h"

namespace Glintfield::Scripts::Model {

namespace {

// The last model field has no counterpart in a trace, so it starts false here and is dropped on
// the way back.
ModelPiece PieceOf(const TracePiece& p) { return {p.kind, p.color, p.timer, p.plusFive, false}; }

TracePiece PieceOf(const ModelPiece& p) { return {p.kind, p.color, p.timer, p.plusFive}; }

}  // namespace

// A hole keeps neither layers nor piece. The trace holds only the kind of a layer, so its position
// is filled with None; the order of the layers is kept.
std::vector<ModelCell> TurnReplay::Cells(const TraceState& state) {
    std::vector<ModelCell> out(state.cells.size());
    for (std::size_t i = 0; i < state.cells.size(); ++i) {
        const TraceCell& t = state.cells[i];
        ModelCell& c = out[i];
        c.hole = t.hole;
        if (t.hole) continue;
        for (const auto kind : t.layers) c.layers.push_back({kind, Vector2Int::None()});
        if (t.piece) c.piece = PieceOf(*t.piece);
    }
    return out;
}

// Only the cells depend on `board`; score, limit, seconds and targets are those of the whole game.
// Model targets have no colour, hence the -1.
TraceState TurnReplay::State(const ModelGame& game, int board) {
    const ModelBoard& b = board < 0 ? game.board() : game.boardAt(board);
    TraceState s;
    s.cols = b.MaxCols();
    s.rows = b.MaxRows();
    s.cells.resize(static_cast<std::size_t>(s.cols * s.rows));
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            const ModelCell* m = b.At({c, r});
            TraceCell& t = *s.At({c, r});
            t.hole = !m || m->hole;
            if (t.hole) continue;
            for (const ModelLayer& l : m->layers) t.layers.push_back(l.kind);
            if (m->piece) t.piece = PieceOf(*m->piece);
        }
    }
    s.score = game.score();
    s.limit = game.limit();
    s.seconds = game.seconds();
    for (const ModelTarget& t : game.targets()) s.targets.push_back({t.name, -1, t.count});
    return s;
}

namespace {

ReplayOutcome ReplayOnce(ModelGame game, const TurnRecord& record, int draw) {
    ReplayOutcome out;
    out.draw = draw;
    if (!record.settled) {
        out.skipped = "the swap was made while the board still moved";
        return out;
    }
    if (!record.complete) {
        out.skipped = "the turn ended while the board still moved";
        return out;
    }
    // Without the pairs of the called-off swaps there is nothing to play for them, so the end
    // could not be matched.
    if (record.interrupted && record.taken.empty()) {
        out.skipped = "a later swap was called off in the turn (a match took its pair while it moved)";
        return out;
    }
    ModelGame::Snapshot at;
    // Records count boards from 1 and the model from 0: board 2 of a record is index 1.
    at.board = record.board - 1;
    at.cells = TurnReplay::Cells(record.before);
    at.score = record.before.score;
    at.limit = record.before.limit;
    for (std::size_t i = 0; i < record.before.targets.size(); ++i) {
        const TraceTarget& t = record.before.targets[i];
        // Names are checked only where both sides have a target at this index; a differing number
        // of targets is left for Restore to refuse.
        if (i < game.targets().size() && game.targets()[i].name != t.name) {
            out.skipped = "target " + std::to_string(i + 1) + " is " + t.name + " in the record but " +
                          game.targets()[i].name + " on the model";
            return out;
        }
        at.targetsLeft.push_back(t.left);
    }
    std::string why;
    if (!game.Restore(at, &why)) {
        out.skipped = "the record does not fit the level: " + why;
        return out;
    }
    // Read after Restore, so that modelSeconds covers the turn alone.
    const double restoredAt = game.seconds();
    // The game's draws, square by square in the order it made them there.
    std::map<std::pair<int, int>, std::deque<ModelPiece>> drawn;
    for (const TraceDraw& d : record.drawn) drawn[{d.at.x, d.at.y}].push_back(PieceOf(d.piece));
    std::map<std::pair<int, int>, int> extra;  // draws the model made beyond the game's
    // The hook holds references to two locals of this function, so it must not be called once they
    // are gone. An empty queue gives nullopt, which leaves the piece to the model, and the draw is
    // noted as extra.
    game.board().forcedDraw = [&drawn, &extra](Vector2Int cell) -> std::optional<ModelPiece> {
        auto& queue = drawn[{cell.x, cell.y}];
        if (queue.empty()) {
            ++extra[{cell.x, cell.y}];
            return std::nullopt;
        }
        ModelPiece p = queue.front();
        queue.pop_front();
        return p;
    };
    game.HoldEndBonus(true);
    // What the model still draws at random (beyond the game's draws) comes out the same every time.
    engine::Random::InitState(static_cast<uint64_t>(record.level) * 1000003u + static_cast<uint64_t>(record.run) * 1009u +
                              static_cast<uint64_t>(record.turn) + static_cast<uint64_t>(draw) * 7919u);
    if (!game.Play(record.from, record.to)) {
        out.skipped = "the swap " + record.from.ToString() + " -> " + record.to.ToString() + " does not stand on the model";
        out.differences.push_back({"swap", record.from.ToString(), "stands", "refused"});
        return out;
    }
    // Swaps called off in the turn: their pair's match happened, without a move spent.
    std::optional<TraceDifference> refusedTaken;
    for (const TurnRecord::Taken& t : record.taken) {
        if (game.Ended()) break;
        ModelGame::Snapshot again;
        again.board = game.boardIndex();
        again.cells = game.board().Cells();
        again.score = game.score();
        // Play spends a move, so one is added first: with 12 moves left the game is restored at 13
        // and ends at 12 again. Time levels have no move to give back.
        again.limit = game.limit() + (game.limitType() == Core::LIMIT::MOVES ? 1 : 0);
        for (const ModelTarget& target : game.targets()) again.targetsLeft.push_back(target.count);
        game.Restore(again);
        ++out.taken;
        if (!game.Play(t.from, t.to)) {
            refusedTaken = TraceDifference{"called-off swap", t.from.ToString() + " -> " + t.to.ToString(), "matched", "refused"};
            break;
        }
    }
    game.board().forcedDraw = nullptr;
    // The record's board as the turn left it, even when the level moved on to its next board.
    out.after = TurnReplay::State(game, record.board - 1);
    out.modelSeconds = game.seconds() - restoredAt;
    const bool moves = game.limitType() == Core::LIMIT::MOVES;
    out.differences = TurnTrace::Compare(record.after, out.after, moves);
    if (refusedTaken) out.differences.push_back(*refusedTaken);
    if (game.boardIndex() + 1 != record.boardAfter)
        out.differences.push_back({"board in play", "", std::to_string(record.boardAfter), std::to_string(game.boardIndex() + 1)});
    std::map<std::pair<int, int>, std::pair<int, int>> counts;  // recorded, drawn by the model
    for (const TraceDraw& d : record.drawn) ++counts[{d.at.x, d.at.y}].first;
    for (const auto& [cell, left] : drawn) {
        auto& c = counts[cell];
        // The model's draws are the recorded ones less those still queued, plus the extras added
        // below. With 2 recorded and 1 left it drew 1; with 2 recorded, none left and 1 extra it
        // drew 3. Either way the square is reported.
        c.second += c.first - static_cast<int>(left.size());
    }
    for (const auto& [cell, n] : extra) counts[cell].second += n;
    for (const auto& [cell, c] : counts) {
        if (c.first == c.second) continue;
        out.differences.push_back({"draws", Vector2Int{cell.first, cell.second}.ToString(), std::to_string(c.first),
                                   std::to_string(c.second)});
    }
    return out;
}

}  // namespace

// The first try always runs, whatever `tries` is. A skipped record is returned at once; with
// `tries` 5 an unmatched one goes on through draws 1 to 4. If none matches, the first outcome is
// returned, so the reported differences don't depend on how many tries were made.
ReplayOutcome TurnReplay::Replay(const ModelGame& game, const TurnRecord& record, int tries) {
    ReplayOutcome first = ReplayOnce(game, record, 0);
    if (!first.skipped.empty() || first.differences.empty()) return first;
    for (int draw = 1; draw < tries; ++draw) {
        ReplayOutcome other = ReplayOnce(game, record, draw);
        if (other.differences.empty()) return other;
    }
    return first;
}

}  // namespace Glintfield::Scripts::Model
