#pragma once
// The simple piece's kind behaviour; bonus kinds derive from it and go off through their effect
// before leaving the board the same way.
#include "match3/items/IItemInterface.h"
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Items {

class ItemSimple : public engine::Component, public IItemInterface {
public:
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
    engine::GameObject* GetGameobject() override { return gameObject(); }
    bool IsCombinable() const override;
    bool IsExplodable() const override { return explodable_; }
    void SetExplodable(bool flag) override { explodable_ = flag; }
    Item* GetParentItem() override;

protected:
    bool explodable_ = true;
};

}  // namespace Glintfield::Scripts::Items
