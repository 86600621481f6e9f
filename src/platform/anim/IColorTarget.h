#pragma once
// Lets an animation drive the colour or the picture of a component that is not a SpriteRenderer
// (interface images, texts). A SpriteRenderer on the animated object is used first.
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;
    virtual SpriteRef GetAnimatedSprite() const = 0;
    virtual void SetAnimatedSprite(SpriteRef sprite) = 0;
};

}  // namespace engine
