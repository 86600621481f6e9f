/*
 * Stretches texture regions on the CPU and keeps the results as SDL textures within a pixel
 * budget. Get answers from the index or has Make build the copy, then evicts from the back of the
 * list. List, index and pixel total must change together, as they do in Get, Drop and Clear.
 * Entries hold their source texture only weakly, so Purge can tell which copies have outlived it.
 */
#include "platform/render/ScaledCopies.h"

#include <vector>

#include "platform/render/StretchCrop.h"

namespace engine {

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    // The crop is left out of the hash: crops of one stretched picture share a bucket and Key
    // equality separates them.
    size_t h = std::hash<uint64_t>{}(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, Uint32 format, long long pixelBudget)
    : renderer_(renderer), format_(format), budget_(pixelBudget) {}

// Must run before the SDL renderer is destroyed, because that frees its textures too.
ScaledCopies::~ScaledCopies() { Clear(); }

SDL_Texture* ScaledCopies::Get(const Texture& texture, SDL_Rect src, int w, int h, SDL_Rect crop, int flip) {
    if (crop.w <= 0 || crop.h <= 0 || static_cast<long long>(crop.w) * crop.h > budget_) return nullptr;
    const Key key{texture.id(), src.x, src.y, src.w, src.h, w, h, crop.x, crop.y, crop.w, crop.h, flip};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating iterators, so the index entry stays
        // correct.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->texture;
    }
    SDL_Texture* made = Make(texture, src, w, h, crop, flip);
    if (!made) return nullptr;
    const long long px = static_cast<long long>(crop.w) * crop.h;
    entries_.push_front({key, texture.weak_from_this(), made, px});
    index_[key] = entries_.begin();
    // With a budget of 2,764,800, three copies of 921,600 pixels fit exactly; a fourth drops the
    // least recently used. The new copy itself stays.
    pixels_ += px;
    while (pixels_ > budget_ && entries_.size() > 1) Drop(std::prev(entries_.end()));
    return made;
}

SDL_Texture* ScaledCopies::Make(const Texture& texture, SDL_Rect src, int w, int h, SDL_Rect crop, int flip) {
    const Image part = StretchCrop(texture.image(), {src.x, src.y, src.w, src.h}, w, h, {crop.x, crop.y, crop.w, crop.h},
                                   (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0);
    if (part.empty()) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, part.width, part.height);
    if (!made) return nullptr;
    if (format_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(made, nullptr, part.rgba.data(), part.width * 4);
    } else {
        std::vector<uint8_t> converted(part.rgba.size());
        SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_RGBA32, part.rgba.data(), part.width * 4, format_,
                          converted.data(), part.width * 4);
        SDL_UpdateTexture(made, nullptr, converted.data(), part.width * 4);
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

void ScaledCopies::Drop(std::list<Entry>::iterator it) {
    if (it->texture) SDL_DestroyTexture(it->texture);
    pixels_ -= it->pixels;
    // The key lives in the list node, so the index entry goes first.
    index_.erase(it->key);
    entries_.erase(it);
}

void ScaledCopies::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->owner.expired()) Drop(it);
        it = next;
    }
}

void ScaledCopies::Clear() {
    for (auto& e : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

}  // namespace engine
