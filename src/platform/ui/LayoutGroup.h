#pragma once
// Stacks the active children of an element in a column (VerticalLayoutGroup) or a row
// (HorizontalLayoutGroup), in sibling order, with padding and spacing; optionally stretches them
// across and sizes the element to fit them (a shop list's content). Arranged before every draw
// and pointer pass, so added or hidden children take their places at once.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

namespace engine {

class LayoutGroup : public Component {
public:
    Vector4 padding;  // left, bottom, right, top
    float spacing = 0;
    // Where children sit across the stacking direction (and the stack when it is shorter).
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    // Children fill the element across the stacking direction (minus padding).
    bool childControlCrossSize = false;
    // The element's length along the stacking direction follows its children.
    bool fitToChildren = false;

    virtual void Arrange() = 0;

protected:
    void ArrangeAlong(int axis);
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    void Arrange() override { ArrangeAlong(1); }
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() { childAlignment = TextAnchor::MiddleLeft; }
    void Arrange() override { ArrangeAlong(0); }
};

}  // namespace engine
