/*
 * Registers drawing recipes by name and turns them into pixels on demand. Add fills entries_,
 * which fixes the catalogue order, and index_, which maps a name to its position there; Get runs a
 * recipe on a fresh canvas and keeps the image in cache_. Positions in index_ stay right because
 * entries are replaced in place or appended, and nothing removes them. ContactSheet goes through
 * Get, so it draws whatever is not yet cached and leaves it there.
 */
#include "platform/art/ArtCatalogue.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/art/ArtStyle.h"
#include "platform/engine/Debug.h"

namespace engine {

ArtCatalogue::ArtCatalogue() {
    // The order of these calls decides the order of Names and of the cells in ContactSheet.
    art::AddPieceArt(*this);
    art::AddBoardArt(*this);
    art::AddUiArt(*this);
    art::AddBoosterArt(*this);
    art::AddMapArt(*this);
    art::AddHeroArt(*this);
    art::AddParticleArt(*this);
}

ArtCatalogue& ArtCatalogue::Shared() {
    static ArtCatalogue catalogue;
    return catalogue;
}

void ArtCatalogue::Add(SpriteInfo info, Recipe recipe) {
    // Copied before info is moved from, as the name is still needed for the index.
    const std::string name = info.name;
    // Without this, a replaced sprite would keep showing its old pixels, since Get looks in the
    // cache first.
    cache_.erase(name);
    if (auto it = index_.find(name); it != index_.end()) {
        entries_[it->second] = {std::move(info), std::move(recipe)};
        return;
    }
    index_.emplace(name, entries_.size());
    entries_.push_back({std::move(info), std::move(recipe)});
}

const SpriteInfo* ArtCatalogue::Info(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second].info;
}

const Image* ArtCatalogue::Get(std::string_view name) const {
    if (const auto hit = cache_.find(name); hit != cache_.end()) return hit->second.get();
    const auto it = index_.find(name);
    if (it == index_.end()) {
        Debug::LogWarning("ArtCatalogue: no sprite named \"" + std::string(name) + "\"");
        return nullptr;
    }
    const Entry& e = entries_[it->second];
    Canvas2D canvas(e.info.width, e.info.height);
    // An empty std::function throws when called, so an entry without a recipe skips the drawing.
    if (e.recipe) e.recipe(canvas);
    auto image = std::make_unique<Image>(canvas.ToImage());
    const Image* out = image.get();
    cache_.emplace(e.info.name, std::move(image));
    return out;
}

std::vector<std::string> ArtCatalogue::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.push_back(e.info.name);
    return names;
}

Image ArtCatalogue::ContactSheet(int columns) const {
    if (columns <= 0 || entries_.empty()) return {};
    constexpr int kGap = 6;
    // Cells are as large as the biggest sprite that fits a sensible cap; larger sprites are
    // shrunk by whole factors so the sheet stays viewable.
    constexpr int kCell = 200;
    // Rounds up: 10 sprites in 4 columns need (10 + 3) / 4 = 3 rows, the last one partly filled.
    const int rows = static_cast<int>((entries_.size() + columns - 1) / columns);
    const int w = kGap + columns * (kCell + kGap), h = kGap + rows * (kCell + kGap);
    Image sheet(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
            uint8_t* p = sheet.pixel(x, y);
            p[0] = p[1] = p[2] = dark ? 96 : 120;
            p[3] = 255;
        }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Image* img = Get(entries_[i].info.name);
        if (!img || img->empty()) continue;
        // Shrink factor rounded up: a 450 x 300 sprite gives max(3, 2) = 3 and lands as 150 x 100,
        // centred with 25 pixels to its left and 50 above. Sprites of up to 200 on both sides keep
        // step 1 and their full size.
        const int step = std::max(1, std::max((img->width + kCell - 1) / kCell, (img->height + kCell - 1) / kCell));
        const int sw = img->width / step, sh = img->height / step;
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int ox = kGap + col * (kCell + kGap) + (kCell - sw) / 2;
        const int oy = kGap + row * (kCell + kGap) + (kCell - sh) / 2;
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                // box-filter the source block in premultiplied space
                float acc[4] = {0, 0, 0, 0};
                for (int sy = 0; sy < step; ++sy)
                    for (int sx = 0; sx < step; ++sx) {
                        const uint8_t* s = img->pixel(x * step + sx, y * step + sy);
                        const float a = s[3] / 255.0f;
                        // Weighting by alpha keeps the colour of fully transparent pixels out of
                        // the average, which would otherwise tint the edges.
                        acc[0] += s[0] * a;
                        acc[1] += s[1] * a;
                        acc[2] += s[2] * a;
                        acc[3] += a;
                    }
                const float n = static_cast<float>(step * step);
                const float a = acc[3] / n;
                uint8_t* d = sheet.pixel(ox + x, oy + y);
                // The averaged colour is already multiplied by alpha, so only the background is
                // scaled. Half-covered white over 96 gives 127.5 + 48 = 175.5, stored as 176.
                // Adding 0.5 after the clamp cannot overflow, as 255.5 is cut to 255.
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<uint8_t>(std::clamp(acc[k] / n + d[k] * (1.0f - a), 0.0f, 255.0f) + 0.5f);
            }
    }
    return sheet;
}

}  // namespace engine
