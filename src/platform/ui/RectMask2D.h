#pragma once
// Cuts everything below this element (its children, not itself) to its rectangle, for drawing
// and for the pointer: a scrolled-away item can neither be seen nor tapped.
#include "platform/engine/Component.h"

namespace engine {

class RectMask2D : public Cloneable<RectMask2D> {};

}  // namespace engine
