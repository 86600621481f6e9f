#pragma once
// The live board of one sub-level: a grid of squares built from a field definition, linked into
// flow sequences from the entry squares, filled with a first set of pieces without matches.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "match3/blocks/Square.h"
#include "match3/blocks/Turn.h"
#include "match3/level/FieldData.h"
#include "match3/system/ObjectPooler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Items {
class Item;
struct Waypoint;
}

namespace Glintfield::Scripts::Blocks {

class FieldBoard : public engine::Component {
public:
    std::string squarePrefab = "Squares/cell_light";
    std::string squareSprite1 = "Squares/cell_dark";
    std::string outline1 = "Squares/outline_1", outline2 = "Squares/outline_2", outline3 = "Squares/outline_3";
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
    engine::Vector2 firstSquarePosition{0, 0};
    std::vector<engine::Handle<Square>> squaresArray;
    engine::Handle<engine::GameObject> GameField;
    std::unordered_set<int> countedSquares;
    Level::FieldData fieldData;
    int enterPoints = 0;
    bool IngredientsByEditor = false;

    // The designer's piece per square index, remembered by the first fill.
    std::vector<const Level::ItemForEditor*> itemsForEditor;
    // What the board's pieces, squares and blockers share while a move plays out.
    Turn& turn() { return turn_; }
    const Turn& turn() const { return turn_; }

    int maxRows() const { return fieldData.maxRows; }
    int maxCols() const { return fieldData.maxCols; }

    void CreateField();
    bool firstFillDone() const { return firstFillDone_; }

    Square* GetSquare(int col, int row, bool safe = false) const;
    Square* GetSquare(engine::Vector2 pos) const {
        return GetSquare(static_cast<int>(std::lround(pos.x)), static_cast<int>(std::lround(pos.y)));
    }

    void GenerateNewItems(bool falling = true);
    void RegenItems(bool falling = true);
    Items::Item* GenSimpleItem(bool falling, Square& square);

    Square* GetEnterPoint(Square& square) const;
    std::vector<std::vector<Square*>> GetSquareSequence() const;
    std::vector<std::vector<Square*>> ListofSequences(const std::vector<Square*>& enterSquares) const;
    std::vector<Square*> GetSquareSequenceStep(Square* head) const;
    std::vector<Square*> GetCurrentSequence(Square& square) const;
    void SetOrderInSequence();

    // The path a falling piece takes from start to dest along the flow.
    std::vector<Items::Waypoint> GetWaypoints(Square* start, Square* dest, std::vector<Items::Waypoint> list) const;

    // Queries.
    std::vector<Square*> GetSquares(bool withUndestroyble = true) const;
    std::vector<Items::Item*> GetItems(bool onlySimple = false, const std::vector<Items::Item*>& exceptItems = {},
                                       bool nonDestroying = true) const;
    std::vector<Items::Item*> GetJustCreatedItems() const;
    std::vector<Items::Item*> GetItemsFromBottomOrder() const;
    std::vector<Items::Item*> GetRandomItems(int count) const;
    std::vector<Items::Item*> GetItemsByColor(int color) const;
    std::vector<Items::Item*> GetAllExtaItems() const;
    std::vector<Square*> GetEmptySquares() const;
    Square* GetTopSquareInCol(int col) const;
    std::vector<Square*> GetTopRow() const;
    std::vector<Square*> GetBottomRow() const;
    engine::Rect GetFieldRect() const;
    std::vector<Square*> GetFieldSeqment(engine::RectInt rect) const;
    int CountSquaresByType(const std::string& typeName) const;
    std::vector<Items::Item*> GetDestroyingItems() const;
    bool DestroyingItemsExist() const;
    // Every piece object that belongs to this board, on a square or still falling in.
    std::vector<Items::Item*> GetAllPieces() const;
    // `visit(Items::Item&)` for each piece GetAllPieces gives, in the same order, with nothing
    // allocated.
    template <class Visit>
    void ForEachPiece(Visit&& visit) const {
        if (const auto* pooler = System::Pool::ObjectPooler::Instance.get()) {
            pooler->ForEachActivePiece([&](Items::Item& it) {
                if (it.field.get() == this) visit(it);
            });
        }
    }
    // Rows and columns leave holes out; the 3 x 3 block around a square is listed row by row with
    // null entries outside the board.
    std::vector<Square*> GetRowSquare(int row) const;
    std::vector<Square*> GetColumnSquare(int col) const;
    std::vector<Items::Item*> GetRow(int row) const;
    std::vector<Items::Item*> GetColumn(int col) const;
    std::vector<Square*> GetSquaresAroundSquare(const Square& square) const;
    // The pieces around a square where they are now (moving pieces included), without / with its own.
    std::vector<Items::Item*> GetItemsAround8(const Square& square) const;
    std::vector<Items::Item*> GetItemsAround9(const Square& square) const;
    // The stripe effect along a striped piece's line (gone after 1.0 s), turned for a horizontal line.
    std::string stripesEffect = "Prefabs/Effects/Stripes";
    void StripedShow(engine::GameObject& obj, bool horizontal) const { ShowStripes(stripesEffect, obj, horizontal); }
    static void ShowStripes(const std::string& prefab, engine::GameObject& obj, bool horizontal);

    // Placement.
    void SetPivot();
    void SetPosY(float y);
    void SetPosition(engine::Vector3 pos);
    engine::Vector3 GetPosition() const;
    engine::Vector3 GetCenter() const;

    void OnDestroy() override;

private:
    void CreateSquare(int col, int row, bool chess);
    engine::Routine RemoveFirstMatchesCor();
    bool RecolourFirstMatches();
    bool firstFillDone_ = false;
    int firstFillRounds_ = 0;
    Turn turn_;
};

}  // namespace Glintfield::Scripts::Blocks
