#pragma once
// One flying part of a marmalade. It aims at a preset square of the level first, otherwise at the
// best piece it can find, follows its target while it flies and acts on it when it lands. A part
// that has nothing left to aim at lands where it is.
#include <functional>
#include <string>
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Blocks {
class Square;
class FieldBoard;
}

namespace Glintfield::Scripts::Items {

class Item;

class MarmaladeFly : public engine::Component {
public:
    std::string explosionPrefab = "Prefabs/Effects/MarmaladeExplosion";
    std::function<void()> callback;
    bool reachedTarget = false;
    int priority = 0;
    bool canBeStarted = true;
    ItemsTypes nextItemType = ItemsTypes::NONE;
    bool setJelly = false;
    std::vector<Level::Vector2Int> targets;
    float animationTime = 0.6f;
    engine::Vector3 pos;
    float startDirection = 1;
    engine::Handle<Item> thisItem;
    // The board the part flies over (the marmalade's own).
    engine::Handle<Blocks::FieldBoard> board;

    // Whether a square is part of the level's first square target (blocks, sugar, jelly to clear);
    // the target side supplies it. Unset, a layer marked as a clear target counts.
    static inline engine::GameValue<std::function<bool(const Blocks::Square&)>> isTargetSquare;

    // Picks a target and starts the flight from `from`.
    void Launch(engine::Vector3 from);
    void OnDestroy() override;

    Item* TargetItem() const { return targetItem_.get(); }
    Blocks::Square* TargetSquare() const { return targetSquare_.get(); }

    // The target search: the first class that has a piece wins, a random one of it.
    static Item* FindTarget(Blocks::FieldBoard* board, bool setJelly);

private:
    engine::Routine Fly();
    bool ChooseTarget();
    bool TargetValid() const;
    void Aim(Item* item, Blocks::Square* square);
    void ReleaseTarget();
    engine::Vector3 TargetPosition() const;
    void ReachItem();
    void Land();

    engine::Handle<Item> targetItem_;
    engine::Handle<Blocks::Square> targetSquare_;
    float startTime_ = 0;
    engine::Vector3 lastTarget_;
};

}  // namespace Glintfield::Scripts::Items
