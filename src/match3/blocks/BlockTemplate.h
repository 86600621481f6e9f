#pragma once
// A block kind as data ("Blocks/" + kind name): the flags of its layers and one picture per layer
// (a layered block such as the solid block has one entry per layer, bottom first).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match3/blocks/SquareTypes.h"
#include "match3/level/Vector2Int.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Blocks {

struct BlockLayerTemplate {
    std::string picture;
    int score = 0;
    bool operator==(const BlockLayerTemplate&) const = default;
};
GF_JSON_RECORD(BlockLayerTemplate, picture, score)

struct BlockTemplate {
    std::string name;
    bool canMoveIn = true;
    bool canMoveOut = true;
    bool undestroyable = false;
    bool aboveItem = false;
    int score = 0;
    Level::Vector2Int sizeInSquares{1, 1};
    std::vector<BlockLayerTemplate> layers;  // more than one: a layered block

    // The templates a kind gives: one per layer for a layered block, else the block itself.
    int TemplateCount() const { return layers.empty() ? 1 : static_cast<int>(layers.size()); }
    const BlockLayerTemplate* Layer(int index) const;
};
GF_JSON_RECORD(BlockTemplate, name, canMoveIn, canMoveOut, undestroyable, aboveItem, score, sizeInSquares, layers)

class BlockTemplates {
public:
    // The template of a kind, loaded once; null (with one error naming the file and field) when the
    // file is missing or broken.
    static const BlockTemplate* Get(SquareTypes kind);
    static void Clear();
};

}  // namespace Glintfield::Scripts::Blocks
