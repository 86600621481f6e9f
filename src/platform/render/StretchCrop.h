#pragma once
// A part of a stretched picture, made without stretching the rest: the pixels `crop` (counted
// from the top-left of the stretched picture) of the region `src` of `image` stretched to
// width x height with bilinear filtering, mirrored when asked. So drawing a sprite many times
// the size of the screen costs what the part on screen costs, never the whole stretch.
#include "platform/engine/Math.h"
#include "platform/render/Image.h"

namespace engine {

// `src` must lie inside the image and `crop` inside width x height; otherwise the result is empty.
Image StretchCrop(const Image& image, RectInt src, int width, int height, RectInt crop, bool flipX = false,
                  bool flipY = false);

}  // namespace engine
