#pragma once
// What a piece kind does: each kind's component on the piece implements this.
#include <functional>

#include "match3/items/ItemsTypes.h"

namespace engine {
class GameObject;
}

namespace Glintfield::Scripts::Items {

class Item;

class IItemInterface {
public:
    virtual ~IItemInterface() = default;
    // Finishes a destruction started by the destroy routine; `done` runs once the piece is gone.
    virtual void Destroy(Item* item1, Item* item2, std::function<void()> done) = 0;
    virtual engine::GameObject* GetGameobject() = 0;
    virtual bool IsCombinable() const = 0;
    virtual bool IsExplodable() const = 0;
    virtual void SetExplodable(bool flag) = 0;
    virtual bool IsStaticOnStart() const { return false; }
    virtual void SetOrder(int i) {}
    virtual Item* GetParentItem() = 0;
    // The piece has been put on a board (its square and field are set).
    virtual void Placed(Item& item) {}
};

// Bonus pieces whose last part of the destruction plays slowly.
class ILongDestroyable {
public:
    virtual ~ILongDestroyable() = default;
    virtual void SecondPartDestroyAnimation(std::function<void()> callback) = 0;
    virtual bool CanBeStarted() const = 0;
    virtual bool IsAnimationFinished() const = 0;
    virtual int GetPriority() const = 0;
};

}  // namespace Glintfield::Scripts::Items
