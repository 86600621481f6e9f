/*
 * Clears the row or column of a striped piece, or a larger set of lines when it is swapped with
 * another striped piece or a package. Destroy handles the piece on its own. Check sorts out a
 * swapped pair and hands it to CheckStripes, which finishes at once, or to CheckStripePackage,
 * which shows the stripes and leaves the clearing to a coroutine 0.1 s later. The paths gather
 * their squares before they hit anything, because hits can change the board under them.
 */
#include "match3/items/ItemStriped.h"

#include <algorithm>

#include "core/ISoundEffects.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/BonusRules.h"
#include "match3/items/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Items {

using Blocks::Square;

namespace {
bool IsStriped(ItemsTypes t) { return t == ItemsTypes::HORIZONTAL_STRIPED || t == ItemsTypes::VERTICAL_STRIPED; }

// Drops null and none squares and keeps the first occurrence, so a square where two lines cross is
// in the list once and takes one hit.
void AddOnce(std::vector<Square*>& list, Square* s) {
    if (s && !s->IsNone() && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

// Pieces on the squares go (the striped piece named as the cause); empty squares take the damage.
void ClearSquares(const std::vector<Square*>& squares, Item& by, const std::vector<Item*>& skip) {
    // Pieces and empty squares are told apart before the first hit, so a square emptied by a hit
    // does not also take the damage meant for empty ones. Handles are kept because one hit may
    // take away a piece further down the list.
    std::vector<engine::Handle<Item>> hit;
    std::vector<Square*> empty;
    for (Square* s : squares) {
        Item* it = s->item();
        // A skipped piece's square lands in neither list; the callers damage those squares and
        // remove those pieces themselves.
        if (!it) empty.push_back(s);
        else if (std::find(skip.begin(), skip.end(), it) == skip.end()) hit.emplace_back(it);
    }
    for (const auto& h : hit) BonusRules::Hit(h.get(), &by, true);
    for (Square* s : empty) s->DestroyBlock();
}
}  // namespace

void ItemStriped::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    Item* self = Self();
    Square* sq = self ? self->square.get() : nullptr;
    Blocks::FieldBoard* board = self ? self->field.get() : nullptr;
    if (!self || !sq || !board) {
        // Without a square or a board there is no line to clear, so the piece only finishes its
        // own destruction.
        if (self) self->FinishDestroy(std::move(done));
        return;
    }
    sq->DestroyBlock();
    // A cage takes the blow; the striped piece stays without going off.
    if (sq->type == Blocks::SquareTypes::WireBlock) {
        self->StopDestroy();
        // The piece stays, but the caller's step after the destruction still has to run.
        if (done) done();
        return;
    }
    itemMain = engine::Handle<Item>(self);
    const bool horizontal = self->currentType == ItemsTypes::HORIZONTAL_STRIPED;
    Core::ISoundEffects::Instance().PlayOneShot("strippedExplosion");
    board->StripedShow(*self->gameObject(), horizontal);
    // A horizontal piece on row 3, column 5 takes row 3; a vertical one there takes column 5.
    const auto line = BonusRules::Line(*board, horizontal ? sq->row : sq->col, horizontal);
    std::vector<engine::Handle<Item>> hit;
    for (Square* s : line) {
        // The piece itself is left out of its own line, since Remove at the end takes it off.
        if (Item* it = s->item(); it && it != self) hit.emplace_back(it);
    }
    for (const auto& h : hit) BonusRules::Hit(h.get(), self, true);
    const auto real = BonusRules::Real(line);
    board->turn().squaresHit.Invoke(real);
    for (Square* s : real) {
        if (!s->item()) s->DestroyBlock();
    }
    self->Remove(std::move(done));
}

// Only the kind of `other` is tested; `self` is taken to be the striped piece. False means the
// pair was not handled here.
bool ItemStriped::Check(Item& self, Item& other) {
    if (!self.Combinable || !other.Combinable) return false;
    if (IsStriped(other.currentType)) {
        CheckStripes(self, other);
        return true;
    }
    if (other.currentType == ItemsTypes::PACKAGE) {
        CheckStripePackage(self, other);
        return true;
    }
    return false;
}

void ItemStriped::CheckStripes(Item& self, Item& other) {
    Blocks::FieldBoard* board = self.field.get();
    Square* sq = self.square.get();
    if (!board || !sq) return;
    itemMain = engine::Handle<Item>(&self);
    // Marked before the first hit, so a marmalade part looking for a target passes both pieces
    // over.
    self.destroying = other.destroying = true;
    Core::ISoundEffects::Instance().PlayOneShot("strippedExplosion");
    board->StripedShow(*self.gameObject(), true);
    board->StripedShow(*self.gameObject(), false);
    // If each line has 9 squares, the cross has 17, because the crossing is added once.
    std::vector<Square*> squares;
    for (Square* s : BonusRules::Line(*board, sq->row, true)) AddOnce(squares, s);
    for (Square* s : BonusRules::Line(*board, sq->col, false)) AddOnce(squares, s);
    ClearSquares(squares, self, {&self, &other});
    board->turn().squaresHit.Invoke(squares);
    sq->DestroyBlock();
    if (Square* os = other.square.get()) os->DestroyBlock();
    other.Remove();
    self.Remove();
    board->turn().FindMatches();
}

void ItemStriped::CheckStripePackage(Item& striped, Item& package) {
    Blocks::FieldBoard* board = package.field.get();
    Square* ps = package.square.get();
    Square* ss = striped.square.get();
    if (!board || !ps || !ss) return;
    // The area is centred on the package, not on the striped piece. If it covers rows 3 to 5 and
    // columns 3 to 5 of a 9 by 9 board, the three rows give 27 squares and the columns 18 more, 45
    // in all.
    std::vector<Square*> area;
    for (Square* s : board->GetSquaresAroundSquare(*ps)) AddOnce(area, s);
    AddOnce(area, ss);
    std::vector<Square*> squares;
    bool horizontal = true;
    for (Square* s : area) {
        for (Square* l : BonusRules::Line(*board, s->row, true)) AddOnce(squares, l);
        for (Square* l : BonusRules::Line(*board, s->col, false)) AddOnce(squares, l);
        // Only the shown stripe alternates between the two directions; the clearing takes both
        // lines of each area square.
        board->StripedShow(*s->gameObject(), horizontal);
        horizontal = !horizontal;
    }
    board->turn().squaresHit.Invoke(squares);
    striped.destroying = package.destroying = true;
    // ReleaseBlocker in ItemSwitch.cpp watches these flags, so the falls stay held during the
    // coroutine's wait.
    striped.effectRunning = package.effectRunning = true;
    packageSquares_.clear();
    for (Square* s : squares) packageSquares_.emplace_back(s);
    // The routine belongs to whichever of the two carries this component; both stay until it ends.
    StartCoroutine(StripePackageCor(engine::Handle<Item>(&striped), engine::Handle<Item>(&package)));
}

engine::Routine ItemStriped::StripePackageCor(engine::Handle<Item> striped, engine::Handle<Item> package) {
    co_await engine::WaitForSeconds(0.1f);
    // Pieces and squares may have gone during the wait, so they are looked up again through their
    // handles.
    Item* s = striped.get();
    Item* p = package.get();
    std::vector<Square*> squares;
    for (const auto& h : packageSquares_) {
        if (Square* sq = h.get()) squares.push_back(sq);
    }
    packageSquares_.clear();
    if (s) ClearSquares(squares, *s, {s, p});
    Core::ISoundEffects::Instance().PlayOneShot("destroyPackage");
    if (Blocks::FieldBoard* board = s ? s->field.get() : p ? p->field.get() : nullptr) board->turn().FindMatches();
    // This routine dies with the striped piece, so that one goes last.
    for (Item* it : {p, s}) {
        if (!it) continue;
        if (Square* sq = it->square.get()) sq->DestroyBlock();
        it->Remove();
    }
}

}  // namespace Glintfield::Scripts::Items
