#pragma once
// Stretched copies of texture regions, kept for the software renderer. SDL's software renderer
// makes and fills a scratch picture of the copy's full size for every stretched, blended copy
// (and for every one that crosses the edge of the target); drawing a picture already at its
// screen size is a plain blended blit. So each (texture, region, size, part shown, mirroring) is
// stretched once and reused while it is drawn, least recently used dropped beyond a pixel budget.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace engine {

class ScaledCopies {
public:
    // `format`: the renderer's own pixel format, which it blends from fastest.
    ScaledCopies(SDL_Renderer* renderer, Uint32 format, long long pixelBudget);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The part `crop` (from the top-left) of the region `src` of `texture` stretched to w x h and
    // mirrored as `flip` (SDL_RendererFlip bits) says; made on first use. Null when the part
    // exceeds the budget or cannot be made.
    SDL_Texture* Get(const Texture& texture, SDL_Rect src, int w, int h, SDL_Rect crop, int flip);
    // Drops the copies of textures that no longer exist.
    void Purge();
    void Clear();

    size_t size() const { return entries_.size(); }
    long long pixels() const { return pixels_; }

private:
    struct Key {
        uint64_t texture;
        int sx, sy, sw, sh, w, h, cx, cy, cw, ch, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        long long pixels = 0;
    };
    SDL_Texture* Make(const Texture& texture, SDL_Rect src, int w, int h, SDL_Rect crop, int flip);
    void Drop(std::list<Entry>::iterator it);

    SDL_Renderer* renderer_;
    Uint32 format_;
    long long budget_;
    long long pixels_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
