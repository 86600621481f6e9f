#pragma once
// Plain shapes the interface falls back on when no art is given: a white rounded rectangle that
// nine-slices to any size (tint it with the image colour) and a white disc.
#include "platform/render/Sprite.h"

namespace engine {

class UISprites {
public:
    // Made once per radius and shared.
    static SpriteRef RoundedRect(int radius = 16);
    static SpriteRef Circle(int diameter = 64);
};

}  // namespace engine
