/*
 * Counts the holder's children at start, then after a short delay adds one lock to the same holder
 * for each counted child that is inactive by then.
 */
#include "core/InventorySystem.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Transform.h"

namespace Glintfield::Scripts::GUI {

void InventorySystem::Start() {
    engine::GameObject* holder = getChilds.get();
    childCount = holder ? holder->transform()->childCount() : 0;
    Invoke("PlaceLocks", [this] { PlaceLocks(); }, kLockDelay);
}

void InventorySystem::PlaceLocks() {
    engine::GameObject* holder = getChilds.get();
    const engine::GameObject* lock = LockedBooster.get();
    if (!holder || !lock) return;
    // Only the entries counted at start: the locks placed here are children too.
    std::vector<engine::Handle<engine::GameObject>> hidden;
    // Two bounds: the count from start, and the live count in case children went away during the
    // delay.
    for (int i = 0; i < childCount && i < holder->transform()->childCount(); ++i) {
        engine::GameObject& entry = holder->transform()->GetChild(i)->gameObject();
        if (!entry.activeSelf()) hidden.push_back(entry.handle());
    }
    // Locks become children of the holder, not of the hidden entries.
    for (std::size_t i = 0; i < hidden.size(); ++i) engine::Instantiate(*lock, holder->transform());
}

}  // namespace Glintfield::Scripts::GUI
