#include "match3/items/GameBlocker.h"

#include <algorithm>

#include "match3/core/LevelManager.h"
#include "platform/engine/Engine.h"

namespace Glintfield::Scripts::Items {

void GameBlocker::OnEnable() {
    if (auto* lm = Core::LM()) lm->_stopFall.emplace_back(this);
}

void GameBlocker::OnDisable() {
    Unregister();
    // A blocker ends with its piece: a pooled piece that comes back must not hold the falls again.
    engine::Destroy(this);
}

void GameBlocker::OnDestroy() { Unregister(); }

void GameBlocker::Unregister() {
    if (auto* lm = Core::LM())
        std::erase_if(lm->_stopFall, [this](const auto& h) { return !h.alive() || h.get() == this; });
}

}  // namespace Glintfield::Scripts::Items
