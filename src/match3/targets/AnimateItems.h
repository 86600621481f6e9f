#pragma once
// A copy of a collected object's picture flying to its target's counter. Its arrival lowers the
// count; the settle loop and the turn end wait for the copies in the air.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace Glintfield::Scripts::TargetScripts {

class AnimateItems : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.5f;

    // The object the copy was made from (a second report of it makes no second copy).
    engine::Handle<engine::GameObject> target;
    const engine::GameObject* source = nullptr;
    const void* owner = nullptr;  // the counter the copy flies to
    engine::Vector3 from, to;
    float duration = kFlightSeconds;
    std::function<void()> onArrived;

    // Starts a copy of `sprite` from `from` to `to`; `arrived` runs when it lands (also after the
    // level moved on).
    static AnimateItems* Fly(engine::SpriteRef sprite, int sortingOrder, engine::Vector3 from, engine::Vector3 to,
                             const engine::GameObject* source, const void* owner, std::function<void()> arrived);
    static std::vector<AnimateItems*> Flying();
    static bool AnyFlying();
    static bool FlyingFrom(const engine::GameObject* source, const void* owner);

    void Update() override;
    void OnDestroy() override;

private:
    static std::vector<engine::Handle<AnimateItems>>& Registry();
    float elapsed_ = 0;
    bool arrived_ = false;
};

}  // namespace Glintfield::Scripts::TargetScripts
