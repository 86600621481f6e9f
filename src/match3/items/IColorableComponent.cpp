/*
 * Turns a colour number into a picture and keeps the colourable parts of a piece in step. The
 * level number and colour limit come from the turn of the board the piece is on, and defaults
 * stand in when there is no board. `RandomizeColor` draws a number and hands it to `SetColor`,
 * which stores it, shows it, passes it to the children and then tells the piece.
 */
#include "match3/items/IColorableComponent.h"

#include <algorithm>

#include "match3/blocks/Square.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/level/LevelLimits.h"
#include "match3/system/ColorGenerator.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items {

namespace {
const Blocks::Turn* TurnOf(const engine::Component& c) {
    const Item* item = c.GetComponent<Item>();
    const Blocks::FieldBoard* board = item ? item->field.get() : nullptr;
    return board ? &board->turn() : nullptr;
}
}  // namespace

const std::vector<std::string>& IColorableComponent::CurrentSet() const {
    static const std::vector<std::string> empty;
    if (Sprites.empty()) return empty;
    const Blocks::Turn* turn = TurnOf(*this);
    // Off a board the level counts as 0, so a set marked 0 is taken if there is one, else the
    // first set.
    const int level = turn ? turn->levelNumber : 0;
    for (const auto& set : Sprites) {
        if (set.level == level) return set.Sprites;
    }
    return Sprites.front().Sprites;
}

void IColorableComponent::SetColor(int c) {
    color = c;
    const auto& set = CurrentSet();
    if (auto* sr = directSpriteRenderer.get(); sr && !set.empty()) {
        // A colour past the picture set shows the last picture instead of reading past it.
        const int i = std::clamp(c, 0, static_cast<int>(set.size()) - 1);
        sr->sprite = engine::SpriteCache::Get(set[static_cast<std::size_t>(i)]);
    }
    for (auto* other : gameObject()->GetComponentsInChildren<IColorableComponent>(true)) {
        // `color` is stored before this loop, so parts that already have `c` are skipped and the
        // mutual calls come to an end.
        if (other != this && other->color != c) other->SetColor(c);
    }
    if (auto* item = GetComponent<Item>()) item->OnColorChanged(c);
}

void IColorableComponent::RandomizeColor() {
    const Blocks::Turn* turn = TurnOf(*this);
    const auto* level = turn ? turn->levelData.get() : nullptr;
    const int limit = level ? level->colorLimit : 5;
    const Item* item = GetComponent<Item>();
    // With no pictures the count would be 0 and leave nothing to draw from, so the general maximum
    // is used.
    const int sprites = ColorCount() > 0 ? ColorCount() : Level::LevelLimits::kMaxColors;
    SetColor(System::ColorGenerator::GenColor(item ? item->square.get() : nullptr, limit,
                                              std::min(sprites, Level::LevelLimits::kMaxColors)));
}

}  // namespace Glintfield::Scripts::Items
