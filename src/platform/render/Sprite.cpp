/*
 * Builds shared const sprites over a texture region and maps points in them to texture
 * coordinates. FromImage wraps a picture in a texture and passes it to Create, which fits the
 * region to the texture. The constructor does no fitting, so direct callers must pass a valid
 * region.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace engine {

// A scale of 0.0001 or less becomes 100, which keeps size() from dividing by zero.
Sprite::Sprite(TextureRef texture, RectInt rect, Vector2 pivot, float ppu, std::string name, Vector4 border, bool placeholder)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(ppu > 0.0001f ? ppu : 100.0f),
      name_(std::move(name)),
      border_(border),
      placeholder_(placeholder) {}

std::shared_ptr<const Sprite> Sprite::Create(TextureRef texture, RectInt rect, Vector2 pivot, float pixelsPerUnit,
                                             std::string name, Vector4 border) {
    if (!texture) return nullptr;
    const int tw = texture->width();
    const int th = texture->height();
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, tw, th};
    // Keep the region inside the picture so sampling never reads past it.
    rect.x = std::clamp(rect.x, 0, tw);
    rect.y = std::clamp(rect.y, 0, th);
    // Needs x already clamped, or the upper bound could be negative. In a texture 64 wide, x 50
    // and width 30 give width 14.
    rect.width = std::clamp(rect.width, 0, tw - rect.x);
    rect.height = std::clamp(rect.height, 0, th - rect.y);
    return std::make_shared<const Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name), border, false);
}

std::shared_ptr<const Sprite> Sprite::FromImage(Image image, std::string name, Vector2 pivot, float pixelsPerUnit,
                                                Vector4 border) {
    auto tex = Texture::FromImage(std::move(image), name);
    return Create(std::move(tex), {}, pivot, pixelsPerUnit, std::move(name), border);
}

Vector2 Sprite::UV(float s, float t) const {
    const float tw = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
    const float th = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
    // t runs up but rows run down, hence 1 - t: rect {0, 0, 32, 32} in a 64x64 texture maps (0, 1)
    // to (0, 0) and (0, 0) to (0, 0.5).
    return {(rect_.x + s * rect_.width) / tw, (rect_.y + (1.0f - t) * rect_.height) / th};
}

}  // namespace engine
