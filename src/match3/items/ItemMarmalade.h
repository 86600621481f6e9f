#pragma once
// A marmalade: when it goes off its flying parts each pick a piece (or a square) and land on it;
// swapped with a striped piece or a package the parts carry that kind to where they land.
#include <vector>

#include "match3/items/ItemSimple.h"
#include "match3/items/ItemsTypes.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Items {

class MarmaladeFly;

class ItemMarmalade : public ItemSimple {
public:
    static constexpr int kParts = 3;

    bool noMarmaladeLaunch = false;
    engine::Handle<Item> secondItem;
    std::vector<engine::Handle<MarmaladeFly>> marmalades;

    void OnEnable() override;
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
    bool Check(Item& self, Item& other) override;
    // Launches the flying parts carrying `itemsType` (NONE: they destroy what they reach).
    void CreateMarmalade(ItemsTypes itemsType);
    bool destroyStarted() const { return destroyStarted_; }

private:
    engine::Routine WaitForParts();
    bool PartsFlying() const;
    bool destroyStarted_ = false;
    ItemsTypes carry_ = ItemsTypes::NONE;
    std::function<void()> done_;
};

}  // namespace Glintfield::Scripts::Items
