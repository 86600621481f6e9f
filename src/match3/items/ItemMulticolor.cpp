/*
 * Plays the multicolor's effects as timed passes over pieces. Destroy and Check choose the effect;
 * the colour effects go through IterateItems, whose finishing action either ends the effect or
 * starts another pass, while a pair of multicolors sweeps the columns in DoubleCor. Progress is
 * kept in members and the pieces in handles, because pieces can disappear during the waits. Finish
 * closes an effect with a board check and the fade-out.
 */
#include "match3/items/ItemMulticolor.h"

#include "core/ISoundEffects.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/BonusRules.h"
#include "match3/items/Item.h"
#include "match3/items/ItemMarmalade.h"
#include "match3/level/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Items {

using Blocks::Square;

namespace {
// Pieces a colour reaches: coloured ones, not other multicolors and not the colourless kinds.
bool Coloured(const Item& it) {
    return it.currentType != ItemsTypes::MULTICOLOR && it.currentType != ItemsTypes::INGREDIENT &&
           it.currentType != ItemsTypes::SPIRAL;
}

int RandomLevelColour(const Item& self) {
    const Level::LevelData* level = self.GetLevel();
    const int limit = level ? level->colorLimit : 0;
    // Without a level, or with a limit of 0, the colour is 0, so Range is not asked for an empty
    // span.
    return limit > 0 ? engine::Random::Range(0, limit) : 0;
}
}  // namespace

// Resets the flags and drops the callbacks and handles of the last run. The counters and the
// column deadline need no reset, as IterateItems, DestroyDoubleMulticolor and StrikeColumn set
// them before they are read.
void ItemMulticolor::OnEnable() {
    started_ = jellySpread_ = false;
    doubleCallback_ = nullptr;
    iterEach_ = nullptr;
    iterFinished_ = nullptr;
    iterItems_.clear();
    columnItems_.clear();
}

// Marks the piece before the first wait, so that Destroy and Check turn later calls away while the
// effect runs. Another multicolor's StrikeColumn also skips a piece with destroying set.
void ItemMulticolor::Start(Item& self) {
    started_ = true;
    self.destroying = true;
    self.effectRunning = true;
}

// The effect is over: a board check, and the multicolor fades out.
void ItemMulticolor::Finish() {
    Item* self = Self();
    if (Blocks::FieldBoard* board = self ? self->field.get() : nullptr) board->turn().FindMatches();
    if (self) self->SmoothDestroy();
}

void ItemMulticolor::Zap(Item& target) {
    if (Item* self = Self()) BonusRules::Lightning(self->transform()->position(), target.transform()->position());
}

Item* ItemMulticolor::FirstPlainPiece() const {
    const Item* self = Self();
    const Blocks::FieldBoard* board = self ? self->field.get() : nullptr;
    if (!board) return nullptr;
    for (Item* it : board->GetItems(true)) {
        if (it != Self()) return it;
    }
    return nullptr;
}

void ItemMulticolor::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    Item* self = Self();
    if (!self) return;
    if (Square* sq = self->square.get(); sq && sq->type == Blocks::SquareTypes::WireBlock) sq->DestroyBlock();
    if (started_) return;
    Start(*self);
    // An explodedColor of 3 strikes colour 3, and 0 is a valid colour too; a negative value means
    // none was given and a random one is drawn.
    int colour = self->explodedColor >= 0 ? self->explodedColor : RandomLevelColour(*self);
    if (self->State() == Core::GameState::PreWinAnimations) {
        // At the end of a level it goes off as if swapped with the first plain piece.
        if (Item* plain = FirstPlainPiece()) {
            colour = plain->color();
            plain->DestroyItem(false, true, self);
        }
    }
    DestroyColor(colour);
}

void ItemMulticolor::DestroyColor(int color) {
    Item* self = Self();
    Blocks::FieldBoard* board = self ? self->field.get() : nullptr;
    if (!self) return;
    // Destroy, Check and SetTypeByColor have already started the piece; this covers a direct call.
    if (!started_) Start(*self);
    Core::ISoundEffects::Instance().PlayOneShot("colorBombExpl");
    std::vector<Item*> items;
    if (board) {
        for (Item* it : board->GetItemsByColor(color)) {
            if (it != self && Coloured(*it)) items.push_back(it);
        }
    }
    engine::Handle<Item> me(self);
    // With nothing of the colour left the iteration just pauses and the multicolor fades out.
    IterateItems(items,
                 [me, this](Item& it) {
                     Zap(it);
                     BonusRules::Hit(&it, me.get(), true, true);
                 },
                 [this] { Finish(); });
}

void ItemMulticolor::SetTypeByColor(Item& item2) {
    Item* self = Self();
    Blocks::FieldBoard* board = self ? self->field.get() : nullptr;
    if (!self) return;
    if (!started_) Start(*self);
    // Kind and colour are copied now because item2 is destroyed before the passes that use them.
    const ItemsTypes kind = item2.currentType;
    const int colour = item2.color();
    std::vector<Item*> items;
    if (board) {
        for (Item* it : board->GetItemsByColor(colour)) {
            // Pieces that already have a special kind keep it; just the plain ones are turned.
            if (it != self && it != &item2 && it->currentType == ItemsTypes::NONE) items.push_back(it);
        }
    }
    item2.DestroyItem(false, true, self);
    IterateItems(items,
                 [this, kind](Item& it) {
                     // The direction is drawn for each piece, so a horizontal partner can leave a
                     // mix of both stripes. A package or marmalade is copied unchanged.
                     ItemsTypes next = kind;
                     if (kind == ItemsTypes::HORIZONTAL_STRIPED || kind == ItemsTypes::VERTICAL_STRIPED)
                         next = engine::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
                     // The next kind has to be set before ChangeType is called. Lightning waits
                     // for the callback because it aims at the piece that was made, which may be
                     // null.
                     it.NextType(next);
                     it.ChangeType([this](Item* made) {
                         if (made) Zap(*made);
                     });
                 },
                 [this, kind, colour] {
                     // A marmalade swap ends after this one pass. For the other kinds DestroyColor
                     // asks the board for the colour again, and so picks up the converted pieces
                     // instead of the old ones.
                     if (kind == ItemsTypes::MARMALADE) Finish();
                     else DestroyColor(colour);
                 });
}

// Overwrites the whole iteration state, so a pass may begin only when the previous one has run
// out. IterateCor keeps to this by calling the finishing action as its last step.
void ItemMulticolor::IterateItems(const std::vector<Item*>& items, Each each, std::function<void()> onFinished) {
    iterItems_.clear();
    for (Item* it : items) iterItems_.emplace_back(it);
    iterEach_ = std::move(each);
    iterFinished_ = std::move(onFinished);
    iterIndex_ = 0;
    iterHandled_ = 0;
    StartCoroutine(IterateCor());
}

engine::Routine ItemMulticolor::IterateCor() {
    while (iterIndex_ < iterItems_.size()) {
        // The index moves on before the checks, so a piece that has gone or is inactive is passed
        // over and does not count towards the pauses.
        Item* it = iterItems_[iterIndex_++].get();
        if (!it || !it->isActiveAndEnabled()) continue;
        if (jellySpread_) BonusRules::MakeJelly(it->square.get());
        if (iterEach_) iterEach_(*it);
        ++iterHandled_;
        // With five pieces, two are handled at once, two after 0.2 seconds and the last after 0.4;
        // the finishing action follows at 0.6. A list of one gets its own pause, which the even
        // count would not give it.
        if (iterItems_.size() == 1 || iterHandled_ % 2 == 0) co_await engine::WaitForSeconds(kPause);
    }
    if (iterFinished_) {
        co_await engine::WaitForSeconds(kPause);
        // Taken out of the member first, because the action may call IterateItems, which assigns
        // iterFinished_ while this one is still running.
        auto finished = std::move(iterFinished_);
        iterFinished_ = nullptr;
        // The finishing action may start the next iteration.
        finished();
    }
}

void ItemMulticolor::DestroyDoubleMulticolor(std::function<void()> callback) {
    Item* self = Self();
    if (!self) return;
    if (!started_) Start(*self);
    doubleCallback_ = std::move(callback);
    // StrikeColumn reads this index and DoubleCor advances it, so it must be back at 0 before the
    // coroutine starts.
    column_ = 0;
    Core::ISoundEffects::Instance().PlayOneShot("colorBombExpl");
    StartCoroutine(DoubleCor());
}

// Strikes the column at column_ and returns false when there is none left, or when the piece or
// board is gone; that ends the loop in DoubleCor. With 9 columns, 0 to 8 are struck and 9 stops
// the sweep. The pieces are marked and recorded first and hit afterwards.
bool ItemMulticolor::StrikeColumn() {
    Item* self = Self();
    Blocks::FieldBoard* board = self ? self->field.get() : nullptr;
    if (!board || !self || column_ >= board->maxCols()) return false;
    columnItems_.clear();
    std::vector<Square*> squares;
    for (Item* it : board->GetColumn(column_)) {
        // The partner multicolor is skipped here too: Check has set its destroying flag and it
        // fades out by itself.
        if (it == self || it->destroying) continue;
        it->globalExplEffect = true;
        // Must be set before the hits below, since ItemMarmalade::Destroy reads it when it starts.
        if (auto* marmalade = it->GetComponent<ItemMarmalade>()) marmalade->noMarmaladeLaunch = true;
        Zap(*it);
        columnItems_.emplace_back(it);
        if (Square* s = it->square.get()) squares.push_back(s);
    }
    // Every square of the column spreads, the empty ones too.
    if (jellySpread_) {
        for (Square* s : board->GetColumnSquare(column_)) BonusRules::MakeJelly(s);
    }
    board->turn().squaresHit.Invoke(squares);
    for (const auto& h : columnItems_) BonusRules::Hit(h.get(), self, true, true);
    columnUntil_ = engine::Time::time() + kColumnCap;
    return true;
}

bool ItemMulticolor::ColumnBusy() const {
    // The deadline outranks the pieces: a column struck at time 10 counts as done at 13, even with
    // a piece still destroying. Before that, pieces that are gone, inactive or no longer
    // destroying count as finished.
    if (engine::Time::time() >= columnUntil_) return false;
    for (const auto& h : columnItems_) {
        const Item* it = h.get();
        if (it && it->gameObject()->activeInHierarchy() && it->destroying) return true;
    }
    return false;
}

engine::Routine ItemMulticolor::DoubleCor() {
    while (StrikeColumn()) {
        // The next column follows once this one's destruction has finished; a piece whose own
        // effect is slow gets a while, then the sweep moves on.
        while (ColumnBusy()) co_await engine::NextFrame();
        co_await engine::WaitForSeconds(kColumnPause);
        ++column_;
    }
    columnItems_.clear();
    auto callback = std::move(doubleCallback_);
    doubleCallback_ = nullptr;
    if (callback) callback();
}

bool ItemMulticolor::Check(Item& self, Item& other) {
    // A multicolor that is already going off claims the pair without starting anything new.
    if (started_ || self.destroying) return true;
    // Read while both pieces are still on their squares; IterateCor and StrikeColumn use the
    // result later.
    jellySpread_ = BonusRules::IsJelly(self.square.get()) || BonusRules::IsJelly(other.square.get());
    switch (other.currentType) {
        case ItemsTypes::NONE:
            Start(self);
            other.DestroyItem(false, true, &self);
            DestroyColor(other.color());
            return true;
        case ItemsTypes::HORIZONTAL_STRIPED:
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::MARMALADE:
            SetTypeByColor(other);
            return true;
        case ItemsTypes::MULTICOLOR: {
            Start(self);
            // With started_ set, the partner's own Destroy cannot begin a second effect; one
            // multicolor does the sweep for both.
            if (auto* partner = other.GetComponent<ItemMulticolor>()) partner->started_ = true;
            other.destroying = true;
            other.effectRunning = true;
            other.SmoothDestroy();
            DestroyDoubleMulticolor([this] { Finish(); });
            return true;
        }
        default:
            // Ingredients, spirals and time bombs: nothing happens.
            jellySpread_ = false;
            return true;
    }
}

}  // namespace Glintfield::Scripts::Items
