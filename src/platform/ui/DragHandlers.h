#pragma once
// The start and end of a drag, for controls that need them besides IDragHandler (scroll views).
// A drag begins once the pointer has moved past the drag threshold while pressed.
#include "platform/engine/PointerHandlers.h"

namespace engine {

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    // Pressed over a draggable: it may stop its own motion.
    virtual void OnInitializePotentialDrag(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
