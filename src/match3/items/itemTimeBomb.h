#pragma once
// A time bomb: counts down one per finished turn from the board's bomb timer; the level is lost
// when a counter on the board reaches 0. Destroyed, it clears only itself.
#include <functional>
#include <string>

#include "match3/items/ItemSimple.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class TextMesh;
}

namespace Glintfield::Scripts::Items {

class itemTimeBomb : public ItemSimple {
public:
    static constexpr int kWarnAt = 3;

    // Moves left; the level controller's loss test reads it.
    int timer = 0;
    int startTimer = 0;
    engine::Handle<engine::TextMesh> timerLabel;
    std::string explosion = "Prefabs/Effects/BombExplosion";
    std::function<void()> OnExlodeAnimationFinished;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Placed(Item& item) override;
    void Destroy(Item* item1, Item* item2, std::function<void()> done) override;

    // One turn has ended.
    void OnTurnEnd();
    // Red text that pulses once, with the warning sound.
    void PlayWarning();
    void UpdateLabel();

private:
    void Arm();
    engine::EventSubscription turnEnds_;
};

}  // namespace Glintfield::Scripts::Items
