#include "match3/items/GameBlocker.h"

#include <algorithm>

#include "match3/core/LevelManager.h"

namespace Glintfield::Scripts::Items {

void GameBlocker::OnEnable() {
    if (auto* lm = Core::LM()) lm->_stopFall.emplace_back(this);
}

void GameBlocker::OnDisable() {
    if (auto* lm = Core::LM())
        std::erase_if(lm->_stopFall, [this](const auto& h) { return !h.alive() || h.get() == this; });
}

void GameBlocker::OnDestroy() { OnDisable(); }

}  // namespace Glintfield::Scripts::Items
