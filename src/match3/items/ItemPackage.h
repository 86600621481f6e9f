#pragma once
// A package: explodes the 3 x 3 block around it. It stays on its square for the whole sequence
// (explosion, hide, removal) and goes off once only.
#include "match3/items/ItemSimple.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Items {

class GameBlocker;

class ItemPackage : public ItemSimple, public ILongDestroyable {
public:
    static constexpr float kExplodeDelay = 0.35f;
    static constexpr float kHideDelay = 0.2f;
    static constexpr float kRemoveDelay = 0.5f;

    std::string explosion = "Prefabs/Effects/_ExplosionAround";
    std::function<void()> callbackDestroy;
    int priority = 0;
    bool canBeStarted = true;

    void OnEnable() override;
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;
    bool Check(Item& self, Item& other) override;

    // The last part of the sequence: hide, then leave.
    void SecondPartDestroyAnimation(std::function<void()> callback) override;
    bool CanBeStarted() const override { return canBeStarted; }
    bool IsAnimationFinished() const override { return finished_; }
    int GetPriority() const override { return priority; }
    bool exploded() const { return exploded_; }

private:
    engine::Routine ExplodeCor();
    engine::Routine SecondPartCor();
    bool exploded_ = false;
    bool finished_ = false;
    engine::Handle<GameBlocker> hold_;
};

}  // namespace Glintfield::Scripts::Items
