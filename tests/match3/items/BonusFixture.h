#pragma once
// Boards for the bonus pieces: a pattern without matches where chosen squares hold other tokens,
// falls held while an effect plays out so its result can be read off the board, then the turn
// let go and settled.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "match3/core/TurnFixture.h"
#include "match3/items/GameBlocker.h"
#include "platform/engine/GameObject.h"

namespace gftest {

using Cell = std::pair<int, int>;  // (col, row)
using Cells = std::set<Cell>;

class BonusTest : public TurnTest {
protected:
    // Colour of the pattern at a square: neighbours in a row differ by 1, in a column by 2 (of 5),
    // so nothing matches.
    static int PatternColour(int c, int r) { return (c + 2 * r) % 5; }

    // A size x size board of the pattern; an override's '%' stands for the square's colour
    // ("%h" a horizontal striped piece of that colour, "W+%" a caged piece, "M", "X").
    static std::vector<std::string> Pattern(int size, const std::map<Cell, std::string>& overrides = {}) {
        std::vector<std::string> rows;
        for (int r = 0; r < size; ++r) {
            std::string row;
            for (int c = 0; c < size; ++c) {
                std::string token = std::to_string(PatternColour(c, r));
                if (auto it = overrides.find({c, r}); it != overrides.end()) {
                    token.clear();
                    for (char ch : it->second) token += ch == '%' ? std::to_string(PatternColour(c, r)) : std::string(1, ch);
                }
                row += (c ? " " : "") + token;
            }
            rows.push_back(row);
        }
        return rows;
    }

    FieldBoard* BuildBonus(int size, const std::map<Cell, std::string>& overrides = {}) {
        FieldBoard* b = BuildTurn(Pattern(size, overrides));
        EXPECT_EQ(MatchCount(), 0) << "the fixture board must start without matches";
        // Every destroyed piece is noted where it stood (entry squares refill at once).
        destroyedSeen_ = b->turn().itemDestroyed.Subscribe([this](Item& it) {
            if (Square* s = it.square.get()) destroyed_.insert({s->col, s->row});
        });
        destroyed_.clear();
        sounds->played.clear();
        return b;
    }

    // Squares whose piece was destroyed or that are empty now.
    Cells Cleared() const { return Union(destroyed_, EmptySquares()); }

    // Falls hold from now on, as a pair's blocker would hold them.
    void HoldFalls() {
        holder_ = engine::GameObject::Create("TestHolder");
        holder_->AddComponent<Items::GameBlocker>()->Hold(*board);
    }
    void ReleaseFalls() {
        if (holder_) engine::Destroy(holder_);
        holder_ = nullptr;
    }

    bool EffectsRunning() const {
        for (Item* it : board->GetAllPieces()) {
            if (it->destroying || it->effectRunning) return true;
        }
        return false;
    }
    // Lets the effects play out with the falls held; false when they do not end in time.
    bool PlayOut(float seconds = 15.0f) {
        engine.RunFrames(3);
        const bool ended = engine.RunUntil([this] { return !EffectsRunning(); }, seconds);
        engine.RunFrames(3);
        return ended;
    }

    // A swap through the drag path; returns once the pair has been resolved, with falls held.
    void SwapAndHold(Cell from, Cell to) {
        std::string error;
        ASSERT_TRUE(lm->SwapByCoordinates(from.first, from.second, to.first, to.second, error)) << error;
        ASSERT_TRUE(engine.RunUntil([this] { return lm->moveID == 1; }, 2.0f)) << "the swap did not stand";
        HoldFalls();
    }

    Cells EmptySquares() const {
        Cells out;
        for (Square* s : board->GetSquares()) {
            if (!s->item()) out.insert({s->col, s->row});
        }
        return out;
    }
    Cells SquaresOfColour(int colour) const {
        Cells out;
        for (Square* s : board->GetSquares()) {
            if (Item* it = s->item(); it && it->color() == colour && it->currentType == ItemsTypes::NONE)
                out.insert({s->col, s->row});
        }
        return out;
    }
    static Cells Row(int r, int size) {
        Cells out;
        for (int c = 0; c < size; ++c) out.insert({c, r});
        return out;
    }
    static Cells Column(int c, int size) {
        Cells out;
        for (int r = 0; r < size; ++r) out.insert({c, r});
        return out;
    }
    static Cells Block(int c0, int r0, int c1, int r1) {
        Cells out;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) out.insert({c, r});
        return out;
    }
    static Cells Union(Cells a, const Cells& b) {
        a.insert(b.begin(), b.end());
        return a;
    }
    static bool Contains(const Cells& big, const Cells& small) {
        for (const Cell& c : small) {
            if (!big.count(c)) return false;
        }
        return true;
    }

    // The falls go, the turn must settle on a full board without matches, with nothing holding.
    void ExpectSettledFull() {
        ReleaseFalls();
        EXPECT_TRUE(Settle(30.0f)) << "the turn did not settle";
        EXPECT_TRUE(board->GetEmptySquares().empty());
        EXPECT_EQ(MatchCount(), 0);
        EXPECT_FALSE(lm->StopFall());
        EXPECT_FALSE(EffectsRunning());
    }

    engine::GameObject* holder_ = nullptr;
    Cells destroyed_;
    engine::EventSubscription destroyedSeen_;
};

}  // namespace gftest
