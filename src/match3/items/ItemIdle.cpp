/*
 * Scales a resting piece's picture along a triangle wave: FixedUpdate moves the depth between 0
 * and kDepth, and Apply turns it into a scale. Begin only resets the wave and draws a speed.
 */
#include "match3/items/ItemIdle.h"

#include "match3/items/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::Items {

void ItemIdle::Begin() {
    speed_ = engine::Random::Range(kMinSpeed, kMaxSpeed);
    depth_ = 0;
    sign_ = 1;
    Apply(GetComponent<Item>());
}

void ItemIdle::FixedUpdate() {
    const Item* item = GetComponent<Item>();
    if (!item) return;
    const bool resting = !item->falling() && !item->needFall && !item->destroying && !item->dragThis;
    if (!resting) {
        // The rest scale is written once when the rest ends; later ticks find depth 0 and leave
        // the scale alone.
        if (depth_ != 0) {
            depth_ = 0;
            sign_ = 1;
            Apply(item);
        }
        return;
    }
    // At a speed of 0.05 the depth takes one second to reach kDepth and another to return.
    depth_ += sign_ * speed_ * engine::Time::fixedDeltaTime();
    if (depth_ >= kDepth) {
        depth_ = kDepth;
        sign_ = -1;
    } else if (depth_ <= 0) {
        depth_ = 0;
        sign_ = 1;
    }
    Apply(item);
}

void ItemIdle::Apply(const Item* item) {
    engine::GameObject* picture = item ? item->itemAnimTransform.get() : nullptr;
    if (!picture) return;
    // x narrows by up to kDepth of its rest size while y grows by the same.
    picture->transform()->SetLocalScale({restScale.x * (1 - depth_), restScale.y * (1 + depth_), 1});
}

}  // namespace Glintfield::Scripts::Items
