#include "scenes/TurnRecorder.h"

#include <algorithm>
#include <optional>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/GameState.h"
#include "match3/core/LevelHintHost.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scenes {

namespace {

using Scripts::Blocks::FieldBoard;
using Scripts::Blocks::Square;
using Scripts::Items::Item;
using Scripts::Items::ItemsTypes;
using Scripts::Model::TracePiece;
using Scripts::Model::TraceState;
using Scripts::Model::TurnRecord;
using Scripts::Level::Vector2Int;

TracePiece PieceOf(const Item& it) {
    TracePiece p;
    p.kind = it.currentType;
    p.color = it.color();
    if (it.currentType == ItemsTypes::TimeBomb) {
        if (const auto* bomb = it.GetComponent<Scripts::Items::itemTimeBomb>()) p.timer = bomb->timer;
    }
    p.plusFive = it.plusTimeObj.alive();
    return p;
}

std::vector<Scripts::Model::TraceTarget> TargetsNow() {
    std::vector<Scripts::Model::TraceTarget> out;
    const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    if (!lm || !lm->levelData) return out;
    for (const auto& t : lm->levelData->GetTargetCounters()) {
        if (t) out.push_back({t->GetTargetName(), t->color, t->GetCountForSquares(false)});
    }
    return out;
}

int LimitNow() {
    const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    return lm && lm->levelData ? lm->levelData->limit : 0;
}

}  // namespace

struct TurnRecorder::State {
    int level = 0, run = 0, turns = 0, unfinished = 0;
    double start = 0;
    std::vector<engine::Handle<FieldBoard>> attached;
    std::vector<engine::EventSubscription> draws;
    std::vector<TurnRecord> records;
    // The turn under way: opened when its swap stands, closed when the next swap stands or play
    // stops. Its end is the board the player could move on next: what its settle cycles (a late
    // landing starts another) and the turn's end (spreading blocks, bombs, a reshuffle) left.
    std::optional<TurnRecord> open;
    engine::Handle<FieldBoard> openBoard;
    int cycles = 0;

    static bool InPlay() {
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        if (!lm) return false;
        return lm->GameStatus == Scripts::Core::GameState::Playing || lm->GameStatus == Scripts::Core::GameState::Tutorial;
    }

    // Nothing is under way: no settle cycle or turn end, no square waiting for a piece, no piece
    // falling or bursting.
    static bool Still(const FieldBoard& board) {
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        return lm && !lm->findMatchesStarted && !lm->TurnEndPending() && !Scripts::Core::LevelPieces::AnyMoving() &&
               board.GetEmptySquares().empty();
    }

    int BoardNumber(const FieldBoard& board) const {
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        if (!lm) return 1;
        for (std::size_t i = 0; i < lm->fieldBoards.size(); ++i) {
            if (lm->fieldBoards[i].get() == &board) return static_cast<int>(i) + 1;
        }
        return 1;
    }

    void SwapStood(FieldBoard& board, const Item* dragged, const Item* partner, bool free) {
        const Square* to = dragged ? dragged->square.get() : nullptr;
        const Square* from = partner ? partner->square.get() : nullptr;
        if (!to || !from) {
            Finish();
            return;
        }
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        TurnRecord r;
        r.level = level;
        r.board = BoardNumber(board);
        r.run = run;
        r.turn = ++turns;
        r.boardAfter = r.board;
        r.state = lm ? Scripts::Core::GameStateName(lm->GameStatus) : "";
        r.from = {from->col, from->row};
        r.to = {to->col, to->row};
        r.before = Read(board, start);
        // The swap has already exchanged the pair and spent its move: undo both in the record.
        std::swap(r.before.At(r.from)->piece, r.before.At(r.to)->piece);
        const bool moves = lm && lm->levelData && lm->levelData->limitType == Scripts::Core::LIMIT::MOVES;
        if (moves && !free) r.before.limit += 1;
        // The swap was made while something was still under way (a time level lets the player
        // move while the board moves): only a swap on a still board can be replayed from it.
        r.settled = !lm->findMatchesStarted && !lm->TurnEndPending() && !Scripts::Core::LevelPieces::AnyMoving() &&
                    board.GetEmptySquares().empty();
        if (open) open->boardAfter = r.board;
        // The last turn ended where this one starts, if it was on the same board.
        if (open && open->board == r.board) {
            open->after = r.before;
            open->complete = r.settled;
        }
        Finish();
        open = std::move(r);
        openBoard = engine::Handle<FieldBoard>(&board);
    }

    void MarmaladeHit(const FieldBoard& board, Vector2Int at) {
        if (open && InPlay() && BoardNumber(board) == open->board) open->marmaladeHits.push_back(at);
    }

    // A later swap's pair was taken by a match while it moved: the turn under way holds its doing.
    void CalledOff(const FieldBoard& board, Vector2Int from, Vector2Int to) {
        if (!open || BoardNumber(board) != open->board) return;
        open->interrupted = true;
        open->taken.push_back({from, to});
    }

    void Drawn(const Item& it) {
        if (!open || !InPlay()) return;
        if (const Square* s = it.square.get()) open->drawn.push_back({{s->col, s->row}, PieceOf(it)});
    }

    // The board as the turn left it so far, while play goes on.
    void Watch() {
        const FieldBoard* board = openBoard.get();
        if (!open || !board || !InPlay()) return;
        open->after = Read(*board, start);
        open->complete = Still(*board);
    }

    void CycleEnded(const FieldBoard& board) {
        // The end-of-level bonus runs cycles of its own once play is over; they are no turn's.
        if (!open || !InPlay() || BoardNumber(board) != open->board) return;
        open->cycles = ++cycles;
        // Read before the turn's end decides the level, which may end play this frame.
        open->after = Read(board, start);
        open->complete = !Scripts::Core::LevelPieces::AnyMoving() && board.GetEmptySquares().empty();
        open->cycleEnds.push_back(open->after.Picture());
    }

    // Closes the turn under way; one whose settle cycle never ended in play is not kept.
    void Finish() {
        if (open && open->boardAfter == open->board) {
            // The level ended: the board in play now is the one the turn left.
            const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
            if (const FieldBoard* now = lm ? lm->field() : nullptr) open->boardAfter = BoardNumber(*now);
        }
        if (open) {
            if (cycles > 0) records.push_back(std::move(*open));
            else ++unfinished;
        }
        open.reset();
        openBoard = {};
        cycles = 0;
    }

    static void Attach(const std::shared_ptr<State>& self) {
        const Scripts::Core::LevelManager* lm = Scripts::Core::LM();
        if (!lm) return;
        for (const auto& h : lm->fieldBoards) {
            FieldBoard* board = h.get();
            if (!board || std::any_of(self->attached.begin(), self->attached.end(),
                                      [board](const auto& a) { return a.get() == board; }))
                continue;
            self->attached.push_back(h);
            const std::weak_ptr<State> weak = self;
            const engine::Handle<FieldBoard> handle = h;
            auto& turn = board->turn();
            turn.moveMade = [weak, handle, inner = turn.moveMade](engine::Handle<Item> dragged,
                                                                  engine::Handle<Item> partner, bool free) {
                if (const auto s = weak.lock(); s && handle.get()) s->SwapStood(*handle.get(), dragged.get(), partner.get(), free);
                if (inner) inner(std::move(dragged), std::move(partner), free);
            };
            turn.cycleEnded = [weak, handle, inner = turn.cycleEnded] {
                if (const auto s = weak.lock(); s && handle.get()) s->CycleEnded(*handle.get());
                if (inner) inner();
            };
            self->draws.push_back(turn.pieceDrawn.Subscribe([weak](Item& it) {
                if (const auto s = weak.lock()) s->Drawn(it);
            }));
            self->draws.push_back(turn.marmaladeHit.Subscribe([weak, handle](Vector2Int at) {
                if (const auto s = weak.lock(); s && handle.get()) s->MarmaladeHit(*handle.get(), at);
            }));
            self->draws.push_back(turn.swapCalledOff.Subscribe([weak, handle](Vector2Int from, Vector2Int to) {
                if (const auto s = weak.lock(); s && handle.get()) s->CalledOff(*handle.get(), from, to);
            }));
        }
    }
};

TurnRecorder::TurnRecorder(int level, int run) : state_(std::make_shared<State>()) {
    state_->level = level;
    state_->run = run;
    state_->start = engine::Time::timeAsDouble();
    State::Attach(state_);
}

TurnRecorder::~TurnRecorder() = default;

void TurnRecorder::Poll() {
    State::Attach(state_);
    state_->Watch();
}

void TurnRecorder::Finish() { state_->Finish(); }

const std::vector<TurnRecord>& TurnRecorder::records() const { return state_->records; }

int TurnRecorder::unfinished() const { return state_->unfinished; }

TraceState TurnRecorder::Read(const FieldBoard& board, double since) {
    TraceState s;
    s.cols = board.maxCols();
    s.rows = board.maxRows();
    s.cells.resize(static_cast<std::size_t>(std::max(0, s.cols * s.rows)));
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            auto& cell = *s.At({c, r});
            const Square* sq = board.GetSquare(c, r);
            if (!sq || sq->IsNone()) {
                cell.hole = true;
                continue;
            }
            for (const Square* layer : sq->GetLayers()) cell.layers.push_back(layer->type);
            if (const Item* it = sq->item()) cell.piece = PieceOf(*it);
        }
    }
    s.score = Scripts::Core::LevelManager::Score;
    s.limit = LimitNow();
    s.seconds = engine::Time::timeAsDouble() - since;
    s.targets = TargetsNow();
    return s;
}

}  // namespace Glintfield::Scenes
