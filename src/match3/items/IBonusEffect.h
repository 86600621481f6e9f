#pragma once
// What a bonus piece does when it goes off, and the bonus-with-bonus swaps. Each kind's effect
// plugs in here; the default does nothing, so a bonus piece is simply removed.
#include <functional>
#include <map>
#include <memory>

#include "match3/items/ItemsTypes.h"

namespace Glintfield::Scripts::Items {

class Item;

class IBonusEffect {
public:
    virtual ~IBonusEffect() = default;
    // The piece goes off (item2 is the swap partner when a pair goes off together). Call `done`
    // when the effect has finished; the piece is removed afterwards.
    virtual void Destroy(Item& item, Item* item2, std::function<void()> done) { done(); }
    // Bonus combinations of a swap (item1 the dragged piece, item2 the partner).
    virtual void Check(Item& item1, Item& item2) {}
};

class BonusEffects {
public:
    static IBonusEffect& Get(ItemsTypes kind) {
        auto& m = Map();
        auto it = m.find(kind);
        if (it != m.end() && it->second) return *it->second;
        static IBonusEffect none;
        return none;
    }
    static bool Has(ItemsTypes kind) {
        auto it = Map().find(kind);
        return it != Map().end() && it->second;
    }
    static void Set(ItemsTypes kind, std::shared_ptr<IBonusEffect> effect) { Map()[kind] = std::move(effect); }
    static void Clear() { Map().clear(); }

private:
    static std::map<ItemsTypes, std::shared_ptr<IBonusEffect>>& Map() {
        static std::map<ItemsTypes, std::shared_ptr<IBonusEffect>> m;
        return m;
    }
};

}  // namespace Glintfield::Scripts::Items
