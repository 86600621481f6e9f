#pragma once
// The price label of the pre-fail menu's continue: dearer with each failure of the same level.
#include <array>

#include "platform/engine/Component.h"

namespace Glintfield::Scenes {

class ContinuePrice : public engine::Component {
public:
    // Coins for the first, second and third (and every later) continue.
    std::array<int, 3> ContinuePlayWithCoinsAmount{12, 18, 24};

    void OnEnable() override;
    int Price() const;
};

}  // namespace Glintfield::Scenes
