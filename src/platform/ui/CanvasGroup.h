#pragma once
// Settings for a whole branch of the interface: its opacity (multiplied down the tree), whether
// its controls take input and whether its graphics catch the pointer at all. Cheap panel fades.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts fresh instead of inheriting the groups above.
    bool ignoreParentGroups = false;

    // What the groups above (and on) an object allow, up to its canvas.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject& object);
    // Folds this group into the state inherited from above.
    State Apply(State inherited) const;
};

}  // namespace engine
