#pragma once
// A booster button: the owned count, a buy mark when none is owned, a lock until enough levels
// are passed, and a selection. On the level-start popup a tap chooses a booster to place when the
// level starts; on the board's booster bar it arms one. Without the booster the shop opens, and
// the tap is repeated after a purchase.
#include <functional>

#include "core/BoostType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::GUI {

class BoostShop;

class BoostIcon : public engine::Component {
public:
    // The shop a tap without boosters opens (the classic booster shop of the menus).
    static inline engine::Service<BoostShop> boostShop;

    engine::Handle<engine::Text> boostCount;
    Core::BoostType type = Core::BoostType::Packages;
    engine::Handle<engine::GameObject> plus;
    engine::Handle<engine::GameObject> counter;
    engine::Handle<engine::GameObject> check;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ActivateBoost();
    void InitBoost();
    void Check(bool checkIt);
    void UnCheckBoost();
    void LockBoost();
    void UnLockBoost();
    bool IsLocked() const;
    int BoostCount() const;
    void ShowPlus(bool show);
    bool isBoostEnable() const;
    void FindBoostProduct();
    void EnableBoost_WatchVideo();
    bool checkOn() const { return checkOn_; }

    static void OpenBoostShop(Core::BoostType boost, std::function<void()> callback);
    // The last passed level from which a kind is usable is one above this value.
    static int UnlockValue(Core::BoostType boost);

private:
    void Refresh();
    void ShowLabel();
    bool haveProduct_ = false;
    bool checkOn_ = false;
    engine::Handle<engine::GameObject> Lock;
    engine::Handle<engine::GameObject> Indicator;
};

}  // namespace Glintfield::Scripts::GUI
