#pragma once
// A region of a texture with a pivot and a pixels-per-unit scale. Sprites are shared and compared
// by identity: two SpriteRefs are "the same sprite" exactly when they point at the same object,
// which is what matching pieces against targets relies on. SpriteCache hands out one object per name.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class Sprite {
public:
    // `rect` is in the texture's pixels, x to the right and y DOWN from the top row of the picture
    // (the way Image stores rows). An empty rect means the whole texture.
    // `pivot` is normalised with (0, 0) at the bottom-left; `border` is the nine-slice inset in
    // pixels (left, bottom, right, top).
    static std::shared_ptr<const Sprite> Create(TextureRef texture, RectInt rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100.0f, std::string name = {},
                                                Vector4 border = {});
    // A sprite over a whole picture.
    static std::shared_ptr<const Sprite> FromImage(Image image, std::string name, Vector2 pivot = {0.5f, 0.5f},
                                                   float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::string& name() const { return name_; }
    const TextureRef& texture() const { return texture_; }
    RectInt rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    // Size in world units at its pixels-per-unit.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // True for the stand-in shown when a name could not be found.
    bool isPlaceholder() const { return placeholder_; }

    // Texture coordinates of a point given in the sprite's own normalised space
    // ((0, 0) bottom-left, (1, 1) top-right).
    Vector2 UV(float s, float t) const;

    Sprite(TextureRef texture, RectInt rect, Vector2 pivot, float ppu, std::string name, Vector4 border, bool placeholder);

private:
    friend class SpriteCache;
    TextureRef texture_;
    RectInt rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
    Vector4 border_;
    bool placeholder_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
