#pragma once
// The game's own art: every sprite is a small drawing recipe, run the first time the sprite is
// asked for and cached afterwards. Names are grouped by folder:
//   Items/    match-3 pieces (piece_0..5 by colour, with _striped_h, _striped_v, _package variants),
//             multicolor, marmalade_0..5, ingredient_0/1, time_bomb_0..5, spiral
//   Squares/  board cells, blocks and their layers, flow and teleport markers, board outline pieces
//   UI/       buttons, panels, stars, lives, coins, icons, progress bar, tutorial hand
//   Boosters/ one icon per booster kind, named as the booster
//   Map/      level nodes, path dot, avatar marker, background
//   Hero/     pins, character parts for the skeletal stand-ins, treasure, hazards, tiles, background
//   Particles/ soft dot, spark, sparkle, smoke
// Drawing is deterministic: the same name always gives the same bytes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/Canvas2D.h"
#include "platform/art/SpriteInfo.h"
#include "platform/render/Image.h"

namespace engine {

class ArtCatalogue {
public:
    using Recipe = std::function<void(Canvas2D&)>;

    ArtCatalogue();  // registers the full catalogue; nothing is drawn yet
    ArtCatalogue(const ArtCatalogue&) = delete;
    ArtCatalogue& operator=(const ArtCatalogue&) = delete;

    // A process-wide catalogue for callers that do not keep their own.
    static ArtCatalogue& Shared();

    // The sprite's pixels, drawn on first use. Unknown names give null and a warning.
    // The pointer stays valid for the catalogue's lifetime.
    const Image* Get(std::string_view name) const;
    // Placement data of a sprite, or null for an unknown name (no warning: a lookup, not a use).
    const SpriteInfo* Info(std::string_view name) const;
    bool Has(std::string_view name) const { return Info(name) != nullptr; }
    // All names in catalogue order (grouped by folder).
    std::vector<std::string> Names() const;
    // Drops cached pixels; the next Get draws again.
    void ClearCache() const { cache_.clear(); }

    // Every sprite on one picture in a grid of `columns` cells with a small gap, on a neutral
    // checker so transparent edges stay visible. Empty image for columns <= 0.
    Image ContactSheet(int columns) const;

    // Adds or replaces a recipe (used by the catalogue itself; open for game-side additions).
    void Add(SpriteInfo info, Recipe recipe);

private:
    struct Entry {
        SpriteInfo info;
        Recipe recipe;
    };
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
    mutable std::map<std::string, std::unique_ptr<Image>, std::less<>> cache_;
};

}  // namespace engine
