#pragma once
// One square of a board, and also the base of the layer objects stacked on it (a layer is a square
// too, pointing back at its board square through mainSquare). The top layer decides what pieces
// may do here.
#include <functional>
#include <string>
#include <vector>

#include "match3/blocks/SquareTypes.h"
#include "match3/items/ItemsTypes.h"
#include "match3/level/SquareBlocks.h"
#include "match3/level/Vector2Int.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::Blocks {

class FieldBoard;
class Turn;
struct BlockTemplate;

class Square : public engine::Component {
public:
    int score = 0;
    int row = 0;
    int col = 0;
    SquareTypes type = SquareTypes::EmptySquare;
    bool canMoveIn = true;
    bool canMoveOut = true;
    bool undestroyable = false;
    Level::Vector2Int sizeInSquares{1, 1};
    bool aboveItem = false;
    engine::Vector2 direction{0, -1};
    bool isEnterPoint = false;
    engine::Handle<Square> enterSquare;
    engine::Handle<Square> nextSquare;
    Level::Vector2Int teleportDestinationCoord = Level::Vector2Int::None();
    engine::Handle<Square> teleportDestination;
    engine::Handle<Square> teleportOrigin;
    engine::Handle<FieldBoard> field;
    engine::Handle<engine::GameObject> mask, teleportEffect, teleport;
    std::vector<engine::Handle<Square>> subSquares;  // bottom first
    bool linkedEnterSquare = false;
    std::vector<engine::Handle<Square>> squaresGroup;
    std::vector<engine::Vector2> directionRestriction;
    int orderInSequence = 0;
    std::vector<engine::Handle<Square>> sequence;
    std::vector<engine::Handle<Square>> sequenceBeforeThisSquare;  // nearest first
    engine::Handle<engine::GameObject> border;
    engine::Handle<engine::GameObject> marmaladeTarget;
    bool isSquareToClear = false;
    int hashCode = 0;

    void OnDestroy() override;

    // The piece on the square. Setting none on an entry square starts its refill.
    Items::Item* item() const;
    void set_item(Items::Item* piece);

    FieldBoard* GetField() const;
    // The turn of the board the square stands on, or null off a board.
    Turn* GetTurn() const;
    // The square has been put on its board (its field is set).
    virtual void Placed() {}
    Square* GetMainSquare() const { return mainSquare.get(); }
    virtual bool IsBottom() const { return false; }

    // Layers.
    void SetType(const Level::SquareBlocks& squareBlocks);
    void SetType(SquareTypes _type, int sqLayer, SquareTypes obstacleType, int obLayer);
    void CreateSubblock(SquareTypes kind, const BlockTemplate* blockTemplate, int index, const Level::SquareTypeLayer& layer);
    void CreateObstacle(SquareTypes obstacleType, int obLayer);
    // Top layer: the last live layer, or the square itself.
    Square* GetTopLayer() const;
    std::vector<Square*> GetLayers() const;

    // Pieces.
    Items::Item* GenItem(bool falling = true, Items::ItemsTypes itemType = Items::ItemsTypes::NONE, int color = -1,
                         const Level::ItemForEditor* squareBlockItem = nullptr);

    // Neighbours (top is row - 1).
    Square* GetNeighborLeft(bool considerRestrictions = true, bool safe = false) const;
    Square* GetNeighborRight(bool considerRestrictions = true, bool safe = false) const;
    Square* GetNeighborTop(bool considerRestrictions = true, bool safe = false) const;
    Square* GetNeighborBottom(bool considerRestrictions = true, bool safe = false) const;
    std::vector<Square*> GetAllNeghborsCross() const;  // bottom, top, left, right; holes left out
    std::vector<Square*> GetVerticalNeghbors() const;  // bottom, top

    Square* GetNextSquare() const { return nextSquare.get(); }
    Square* GetPreviousSquare() const;
    Square* GetNextSquareRecursively(Square* origin);
    std::vector<Square*> GetSeqBeforeFromThis() const;
    engine::Vector2 GetReverseDirection() const { return -direction; }
    engine::Vector3 GetPosition() const;

    // Predicates about the top layer.
    bool IsNone() const { return type == SquareTypes::NONE; }
    bool IsAvailable() const;
    bool CanGoInto() const;
    bool CanGoOut() const;
    bool IsObstacle() const;
    bool IsFree() const { return !IsNone() && !IsObstacle(); }
    bool IsUndestroyable() const;
    bool IsHaveDestroybleObstacle() const;
    bool IsHaveSolidAbove() const;
    bool IsHaveFallingItemsAbove() const;
    bool IsItemAbove() const;
    bool IsDirectionRestricted(engine::Vector2 dir) const;

    // Damage and locks.
    void DestroyBlock(bool destroyBigBlock = false);
    void SetDontDestroyOnMove();
    void OnNextMove();
    bool DontDestroyOnThisMove() const { return dontDestroyOnThisMove; }
    int DestroyIteration() const { return destroyIteration; }

    // Falls.
    void CheckFallOut();
    void CheckNullItem();

    // Building (called by the board in this order).
    void SetBorderDirection();
    void SetTeleports();
    void SetOutline();
    void SetDirection();
    void SetMask();


protected:
    engine::Handle<Square> mainSquare;

private:
    friend class FieldBoard;
    engine::Routine CheckNullItemCor();
    Square* Neighbor(int dCol, int dRow, engine::Vector2 dir, bool considerRestrictions, bool safe) const;
    engine::GameObject* CreateLayerObject(SquareTypes kind, const BlockTemplate& blockTemplate, int index,
                                          const Level::SquareTypeLayer* layer, float z);
    void RemoveTopLayer();

    engine::Handle<Items::Item> item_;
    std::string borderSprite = "Squares/border";
    int destroyIteration = 0;
    bool dontDestroyOnThisMove = false;
    bool refilling_ = false;
    engine::EventSubscription nextMoveSubscription_;
};

}  // namespace Glintfield::Scripts::Blocks
