#pragma once
// A multicolor: destroys every piece of one colour. Swapped with a striped piece, a package or a
// marmalade it first turns the pieces of the partner's colour into that kind; two multicolors
// clear the whole board column by column.
#include <functional>
#include <string>
#include <vector>

#include "match3/items/ItemSimple.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Items {

class ItemMulticolor : public ItemSimple {
public:
    static constexpr float kPause = 0.2f;
    static constexpr float kColumnPause = 0.1f;
    static constexpr float kColumnCap = 3.0f;

    std::string LightningPrefab = "Prefabs/Effects/Lightning";

    void OnEnable() override;
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
    bool Check(Item& self, Item& other) override;

    // Lightning to every piece of `color` and destroys it; then a board check and the fade-out.
    void DestroyColor(int color);
    // Turns every plain piece of item2's colour into item2's kind, then sets them off (a
    // marmalade's pieces stay).
    void SetTypeByColor(Item& item2);
    // Clears the board column by column; `callback` runs at the end.
    void DestroyDoubleMulticolor(std::function<void()> callback);

    bool jellySpread() const { return jellySpread_; }
    bool started() const { return started_; }

private:
    using Each = std::function<void(Item&)>;
    // Handles the pieces with a pause after every second one; then `onFinished` after a pause.
    void IterateItems(const std::vector<Item*>& items, Each each, std::function<void()> onFinished);
    engine::Routine IterateCor();
    engine::Routine DoubleCor();
    bool StrikeColumn();
    bool ColumnBusy() const;
    void Start(Item& self);
    void Finish();
    void Zap(Item& target);
    // The first plain piece in the board's square order, or null.
    Item* FirstPlainPiece() const;

    bool jellySpread_ = false;
    bool started_ = false;
    // Double multicolor state, kept here rather than across waits in the routine.
    std::function<void()> doubleCallback_;
    int column_ = 0;
    float columnUntil_ = 0;
    std::vector<engine::Handle<Item>> columnItems_;
    // IterateItems state.
    std::vector<engine::Handle<Item>> iterItems_;
    Each iterEach_;
    std::function<void()> iterFinished_;
    std::size_t iterIndex_ = 0;
    int iterHandled_ = 0;
};

}  // namespace Glintfield::Scripts::Items
