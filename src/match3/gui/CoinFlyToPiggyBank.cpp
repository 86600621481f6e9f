#include "match3/gui/CoinFlyToPiggyBank.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Glintfield::Scripts::GUI {

using engine::Vector3;

void CoinFlyToPiggyBank::LetSGo() {
    engine::Transform* t = transform();
    const engine::GameObject* pig = _piggObject.get();
    if (!pig) {
        ReachItem();
        return;
    }
    gameObject()->SetActive(true);
    from_ = t->localPosition();
    engine::Transform* parent = t->parent();
    to_ = parent ? parent->InverseTransformPoint(pig->transform()->position()) : pig->transform()->position();
    to_.z = from_.z;
    // The arc's peak sits above the higher end, a little towards the start, so the coin pops up
    // before it drops into the bank.
    control_ = {from_.x + (to_.x - from_.x) * 0.3f, std::max(from_.y, to_.y) + kArcHeight, from_.z};
    if (!scaleKnown_) {
        scale_ = t->localScale();
        scaleKnown_ = true;
    }
    t->SetLocalScale(scale_);
    elapsed_ = 0;
    flying_ = true;
}

void CoinFlyToPiggyBank::Update() {
    if (!flying_) return;
    elapsed_ += engine::Time::deltaTime();
    const float k = std::min(1.0f, elapsed_ / kFlightSeconds);
    // Slow out of the star, fast into the bank.
    const float u = k * k * (3 - 2 * k);
    const float a = (1 - u) * (1 - u), b = 2 * (1 - u) * u, c = u * u;
    engine::Transform* t = transform();
    t->SetLocalPosition({a * from_.x + b * control_.x + c * to_.x, a * from_.y + b * control_.y + c * to_.y, from_.z});
    const float shrink = 1 - 0.5f * std::min(1.0f, elapsed_ / kShrinkSeconds);
    t->SetLocalScale({scale_.x * shrink, scale_.y * shrink, scale_.z});
    if (k >= 1) ReachItem();
}

void CoinFlyToPiggyBank::ReachItem() {
    flying_ = false;
    gameObject()->SetActive(false);
    if (onReach) onReach();
}

}  // namespace Glintfield::Scripts::GUI
