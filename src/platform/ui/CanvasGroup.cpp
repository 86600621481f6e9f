#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/engine/Transform.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(State in) const {
    if (ignoreParentGroups) in = State{};
    return {in.alpha * Mathf::Clamp01(alpha), in.interactable && interactable, in.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    // Groups nearest the object win over ignoreParentGroups further up, so fold from the root down.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (g->enabled()) groups.push_back(g);
        }
    }
    State s;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = (*it)->Apply(s);
    return s;
}

}  // namespace engine
