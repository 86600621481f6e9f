/*
 * Moves pictures between PNG files and Image by way of temporary SDL surfaces, which both
 * functions free before they return. Loading converts the decoded file to 32-bit RGBA and copies
 * it out; saving wraps the caller's pixels without copying them.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/engine/Debug.h"

namespace engine {

std::optional<Image> ImageFile::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Debug::LogWarning("image '" + path + "' could not be read: " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so a failed conversion doesn't leak the decoded surface.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogWarning("image '" + path + "' has a pixel format that could not be converted: " + SDL_GetError());
        return std::nullopt;
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because SDL may pad them: pitch can exceed width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(img.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

bool ImageFile::SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Debug::LogWarning("image for '" + path + "' is empty; nothing written");
        return false;
    }
    // The surface borrows image's pixels, so image must outlive it, and freeing it leaves them
    // alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                                        32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Debug::LogWarning("image for '" + path + "' could not be wrapped: " + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Debug::LogWarning("image '" + path + "' could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
