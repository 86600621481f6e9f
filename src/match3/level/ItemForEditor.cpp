/*
 * Maps a piece kind and a colour index to the path of its picture, which SetColor in the header
 * stores as the texture.
 */
#include "match3/level/ItemForEditor.h"

#include "match3/level/LevelLimits.h"

namespace Glintfield::Scripts::Level {

std::string ItemForEditor::PictureFor(Items::ItemsTypes type, int color) {
    using Items::ItemsTypes;
    if (type == ItemsTypes::MULTICOLOR) return "Items/multicolor";
    if (type == ItemsTypes::SPIRAL) return "Items/spiral";
    if (type == ItemsTypes::INGREDIENT) {
        return color >= 0 && color < LevelLimits::kIngredientKinds ? "Items/ingredient_" + std::to_string(color) : "";
    }
    // For a coloured kind, -1 ends here with an empty name, so SetColor(-1) changes the colour and
    // leaves the old texture. The kinds above come first because they ignore the colour or have
    // their own range.
    if (color < 0 || color >= LevelLimits::kMaxColors) return "";
    const std::string c = std::to_string(color);
    switch (type) {
        case ItemsTypes::NONE: return "Items/piece_" + c;
        case ItemsTypes::HORIZONTAL_STRIPED: return "Items/piece_" + c + "_striped_h";
        case ItemsTypes::VERTICAL_STRIPED: return "Items/piece_" + c + "_striped_v";
        case ItemsTypes::PACKAGE: return "Items/piece_" + c + "_package";
        case ItemsTypes::MARMALADE: return "Items/marmalade_" + c;
        case ItemsTypes::TimeBomb: return "Items/time_bomb_" + c;
        default: return "";
    }
}

}  // namespace Glintfield::Scripts::Level
