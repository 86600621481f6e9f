/*
 * Stacks an element's active children by writing their anchors, cross size and position.
 * ArrangeAlong first sums the scaled lengths, then resizes the element if asked, and only then
 * reads its box, because the free room and the cross placement depend on the final size. A cursor
 * then walks the children in order, advancing by each one's scaled length plus spacing.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// 0 = start (left / top), 0.5 = middle, 1 = end (right / bottom) of an anchor along an axis.
float AlignX(TextAnchor a) {
    const int col = static_cast<int>(a) % 3;
    return col * 0.5f;
}
float AlignY(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return row * 0.5f;
}

}  // namespace

void LayoutGroup::ArrangeAlong(int axis) {
    GameObject* o = gameObject();
    if (!o) return;
    RectTransform& self = RectTransform::Of(*o);
    std::vector<RectTransform*> kids;
    for (Transform* t : transform()->children()) {
        GameObject& c = t->gameObject();
        if (!c.activeSelf() || c.destroying()) continue;
        kids.push_back(&RectTransform::Of(c));
    }
    const bool vertical = axis == 1;
    // Lengths along the stack, scaled children taking their scaled room.
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vector3 s = kids[i]->transform()->localScale();
        total += vertical ? kids[i]->rect().height * std::fabs(s.y) : kids[i]->rect().width * std::fabs(s.x);
        if (i > 0) total += spacing;
    }
    const float padStart = vertical ? padding.w : padding.x;  // top, or left
    const float padEnd = vertical ? padding.y : padding.z;    // bottom, or right
    if (fitToChildren) {
        // After this the children and padding fill the length exactly, so no free room is left for
        // the alignment below.
        self.SetSizeWithCurrentAnchors(vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                       total + padStart + padEnd);
    }
    const Rect box = self.rect();
    const float length = vertical ? box.height : box.width;
    const float along = vertical ? AlignY(childAlignment) : AlignX(childAlignment);
    // Rows count from the top but anchors count from the bottom, hence the flip for a horizontal
    // stack.
    const float across = vertical ? AlignX(childAlignment) : 1 - AlignY(childAlignment);  // 0 = left / bottom
    // Length 500, padding 10 at both ends, total 300 and a middle alignment leave 180 free, so the
    // cursor starts at 10 + 90 = 100. A stack that is too long starts at the padding and overflows
    // the far end.
    float cursor = padStart + std::max(0.0f, length - padStart - padEnd - total) * along;
    const bool stretch = childControlCrossSize;
    for (RectTransform* k : kids) {
        const Vector3 sc = k->transform()->localScale();
        const Vector2 pv = k->pivot();
        if (vertical) {
            const float a = stretch ? 0.0f : across;
            k->SetAnchors({a, 1}, {stretch ? 1.0f : a, 1});
            // With stretched anchors the size delta is added to the parent's width: 400 wide with
            // paddings 10 and 30 gives -40, so 360.
            if (stretch) k->SetSizeDelta({-(padding.x + padding.z), k->sizeDelta().y});
            const float w = k->rect().width * std::fabs(sc.x);
            const float h = k->rect().height * std::fabs(sc.y);
            const float innerW = box.width - padding.x - padding.z;
            // Positions are those of the pivot relative to the anchor. Stretched, paddings 10 and
            // 30 with pivot 0.5 give 10 - 20 = -10; otherwise across * box.width takes the
            // anchor's own offset away again.
            const float x = stretch ? padding.x - pv.x * (padding.x + padding.z)
                                    : padding.x + (innerW - w) * across + pv.x * w - across * box.width;
            k->SetAnchoredPosition({x, -cursor - (1 - pv.y) * h});
            cursor += h + spacing;
        } else {
            const float a = stretch ? 0.0f : across;
            k->SetAnchors({0, a}, {0, stretch ? 1.0f : a});
            if (stretch) k->SetSizeDelta({k->sizeDelta().x, -(padding.y + padding.w)});
            const float w = k->rect().width * std::fabs(sc.x);
            const float h = k->rect().height * std::fabs(sc.y);
            const float innerH = box.height - padding.y - padding.w;
            const float y = stretch ? padding.y - pv.y * (padding.y + padding.w)
                                    : padding.y + (innerH - h) * across + pv.y * h - across * box.height;
            k->SetAnchoredPosition({cursor + pv.x * w, y});
            cursor += w + spacing;
        }
    }
}

}  // namespace engine
