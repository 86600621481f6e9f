#pragma once
// A piece placed on a square by the level designer.
#include <string>
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Level {

struct ItemForEditor {
    int Color = 0;  // colour index; -1 lets the game draw one
    Items::ItemsTypes ItemType = Items::ItemsTypes::NONE;
    std::string Texture;        // picture name; a set picture also means a piece is placed
    std::string colors;         // sprite set of the piece template
    std::string ItemInterface;  // editor use
    std::string Item;           // piece template name, tried when the kind alone yields no piece
    bool EnableMarmaladeTargets = false;
    std::vector<Vector2Int> TargetMarmaladePositions;
    int order = 0;

    bool operator==(const ItemForEditor&) const = default;

    // A piece is placed when it has a picture or a kind other than the simple piece.
    bool IsPlaced() const { return !Texture.empty() || ItemType != Items::ItemsTypes::NONE; }

    // Sets the colour and, when the kind has a picture per colour, the matching picture.
    void SetColor(int color) {
        Color = color;
        if (auto picture = PictureFor(ItemType, color); !picture.empty()) Texture = std::move(picture);
    }

    // Picture of a piece kind in a colour from the game's art ("Items/piece_3_striped_h"), or ""
    // when the kind has no picture for that colour.
    static std::string PictureFor(Items::ItemsTypes type, int color);
};
GF_JSON_RECORD(ItemForEditor, Color, ItemType, Texture, colors, ItemInterface, Item, EnableMarmaladeTargets,
               TargetMarmaladePositions, order)

}  // namespace Glintfield::Scripts::Level
