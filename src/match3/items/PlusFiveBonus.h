#pragma once
// The plus-five time badge a simple piece may carry on a time level. When its piece is destroyed
// while the level is played, the clock gains five seconds; the badge then floats up, fades and is
// deleted a second later.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::Items {

class Item;

class PlusFiveBonus : public engine::Component {
public:
    static constexpr int kSeconds = 5;
    static constexpr float kGoneAfter = 1.0f;
    static constexpr int kChance = 30;              // 1 in 30 for a piece made during play
    static constexpr int kChanceWhilePreparing = 5;  // 1 in 5 for the board's first fill

    // Puts a badge on the piece (its child "PlusTime"); the piece's plusTimeObj points to it.
    static PlusFiveBonus* Attach(Item& piece);
    // The pieces of the piece's board that carry a badge.
    static int CountOnBoard(const Item& piece);

    // The piece went: adds the seconds when the level is played, and lets the badge fly off.
    void Destroy();
    bool released() const { return released_; }

    void Update() override;

private:
    bool released_ = false;
    // The board of the piece it was put on (its turn holds the level's clock).
    engine::Handle<Blocks::FieldBoard> board_;
    engine::Vector3 baseScale_{1, 1, 1};
    float age_ = 0;
};

}  // namespace Glintfield::Scripts::Items
