#pragma once
// The definition of one square of a field: its layers, its flow and teleport links and the piece
// the designer placed on it.
#include <optional>
#include <vector>

#include "match3/blocks/SquareTypes.h"
#include "match3/level/ItemForEditor.h"
#include "match3/level/SquareTypeLayer.h"
#include "match3/level/Vector2Int.h"
#include "platform/engine/Math.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Level {

struct SquareBlocks {
    std::vector<SquareTypeLayer> blocks;  // bottom first; the last entry is the top
    Blocks::SquareTypes block = Blocks::SquareTypes::NONE;     // legacy ground kind
    int blockLayer = 1;
    Blocks::SquareTypes obstacle = Blocks::SquareTypes::NONE;  // legacy obstacle kind
    int obstacleLayer = 1;
    Vector2Int position;        // (col, row)
    engine::Vector2 direction;  // exit direction, world vector with y up
    bool enterSquare = false;
    bool isEnterTeleport = false;
    Vector2Int teleportCoordinatesLinked = Vector2Int::None();
    Vector2Int teleportCoordinatesLinkedBack = Vector2Int::None();
    engine::Rect guiRect;  // editor use; not stored
    std::optional<ItemForEditor> item;

    bool operator==(const SquareBlocks&) const = default;

    // Kind of the top layer, or the legacy ground kind while there are no layers.
    Blocks::SquareTypes TopType() const { return blocks.empty() ? block : blocks.back().squareType; }
    // A hole: the top layer is NONE, or there are no layers and the legacy ground is NONE.
    bool IsHole() const { return TopType() == Blocks::SquareTypes::NONE; }
    bool HasLayer(Blocks::SquareTypes type) const;
    int CountLayers(Blocks::SquareTypes type) const;
    bool HasTeleport() const { return !(teleportCoordinatesLinked == Vector2Int::None()); }

    // When the top layer is EmptySquare, removes EmptySquare layers from the top, keeping layer 0.
    void MergeEmptySquares();
};
GF_JSON_RECORD(SquareBlocks, blocks, block, blockLayer, obstacle, obstacleLayer, position, direction, enterSquare,
               isEnterTeleport, teleportCoordinatesLinked, teleportCoordinatesLinkedBack, item)

}  // namespace Glintfield::Scripts::Level
