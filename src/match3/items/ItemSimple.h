#pragma once
// The simple piece's kind behaviour, and the base of every other kind: a kind overrides Destroy
// for what it does when it goes off and Check for the swaps it resolves.
#include "match3/items/IItemInterface.h"
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Items {

class ItemSimple : public engine::Component, public IItemInterface {
public:
    // Designer flags of every kind.
    bool ActivateByExplosion = true;
    bool StaticOnStart = false;

    // Damages the square and leaves the board (turning into its next kind first when it has one).
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
    engine::GameObject* GetGameobject() override { return gameObject(); }
    bool IsCombinable() const override;
    bool IsExplodable() const override { return explodable_; }
    void SetExplodable(bool flag) override { explodable_ = flag; }
    bool IsStaticOnStart() const override { return StaticOnStart; }
    Item* GetParentItem() override;

    // Resolves a swap that stood, `self` being this kind's piece. False when this kind does not
    // handle the pair, so the other piece gets it.
    virtual bool Check(Item& self, Item& other) { return false; }

protected:
    Item* Self() const;
    bool explodable_ = true;
};

}  // namespace Glintfield::Scripts::Items
