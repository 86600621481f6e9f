#pragma once
// One board of a level as plain cells, played with the game's rules and without the engine: a swap
// is played to the settled board (matches, bonus pieces made and fired, blocks and layers hit,
// falls along the squares' flows with teleports and diagonal slides, refills drawn from the game's
// seeded random source, cascades), and the board reads as an IBoardView, so the bot's move choice
// and the match rules run on it unchanged. Each turn leaves a ModelTally for the level to count.
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match3/combiner/CombineManager.h"
#include "match3/combiner/IBoardView.h"
#include "match3/level/FieldData.h"
#include "match3/model/ModelCell.h"
#include "match3/model/ModelTally.h"

namespace Glintfield::Scripts::Model {

using System::Combiner::PieceView;

class ModelBoard : public System::Combiner::IBoardView {
public:
    // What the level around the board decides for its refills and hits.
    struct Rules {
        int colorLimit = 5;
        bool timeLevel = false;      // refills may carry a time badge
        bool marmalade = false;      // refills now and then bring a marmalade
        bool spreadJelly = false;    // a jelly target: matches and effects over jelly spread it
        bool collectBottom = false;  // ingredients that reach the bottom are collected
        bool playing = true;         // false while the board is first filled
        // The colour of an ingredient to draw at an entry square now, if one is wanted.
        std::function<std::optional<int>(bool filling)> drawIngredient;
        // The square is one the level's first target on squares still wants (a marmalade aims there).
        std::function<bool(const ModelBoard&, Vector2Int)> isTargetSquare;
    };

    ModelBoard() = default;
    // Squares, layers, flows, teleports and placed pieces of a level's board; squares the game would
    // fill stay empty until Fill.
    static ModelBoard FromField(const Level::FieldData& field);

    int MaxCols() const override { return cols_; }
    int MaxRows() const override { return rows_; }
    bool HasSquare(Vector2Int cell) const override;
    bool CanGoInto(Vector2Int cell) const override;
    bool CanGoOut(Vector2Int cell) const override;
    bool IsDirectionRestricted(Vector2Int cell, Vector2Int step) const override;
    std::optional<PieceView> Piece(Vector2Int cell) const override;

    const ModelCell* At(Vector2Int cell) const;
    ModelCell* At(Vector2Int cell);
    // Replaces the contents (holes, layers, pieces) of every cell, keeping the board's flows; a big
    // block's squares are joined again by their neighbours. False when the sizes differ.
    bool SetCells(const std::vector<ModelCell>& cells);
    const std::vector<ModelCell>& Cells() const { return cells_; }
    // One line per row: ' ' hole, '.' empty square, a simple piece's colour digit, else the kind's
    // letter (h/v striped, p package, m multicolor, M marmalade, i ingredient, s spiral, t bomb)
    // and its colour; layers follow the row in brackets.
    std::vector<std::string> Picture() const;

    Rules& rules() { return rules_; }
    const Rules& rules() const { return rules_; }
    // The next drawn pieces come from here while it answers (a replay forces what the game drew).
    std::function<std::optional<ModelPiece>(Vector2Int at)> forcedDraw;

    // The board's first fill: every empty square gets a piece, then pieces in a match or in a
    // one-colour 2 x 2 block are recoloured until there are none (designer pieces keep theirs).
    void Fill(const System::Combiner::CombineManager& library);
    // A board without a standing move is reshuffled: simple pieces are recoloured, then matches
    // recoloured away.
    void Shuffle();
    // Some swap stands on the board.
    bool HasMove(System::Combiner::CombineManager& rules) const;

    // Plays the player's swap to the settled board. False (nothing changed) when the swap does not
    // stand. The turn's tally is in tally().
    bool PlaySwap(Vector2Int from, Vector2Int to, System::Combiner::CombineManager& rules);
    // A bonus piece goes off where it stands (the end-of-level bonus), and the board settles.
    void Detonate(Vector2Int cell, System::Combiner::CombineManager& rules);
    // Settles what is on the board now (falls, refills, cascades).
    void Settle(System::Combiner::CombineManager& rules);
    // One spreading block grows over a simple piece beside it (a turn ended without one destroyed).
    void GrowThriving();
    // Time bombs count down a move; true when one reached zero.
    bool TickBombs();

    const ModelTally& tally() const { return tally_; }
    void ClearTally() { tally_.Clear(); }
    // Pieces of a kind on the board.
    int CountPieces(Items::ItemsTypes kind) const;
    bool IngredientsByEditor() const { return ingredientsByEditor_; }
    // A square has nothing after it in its flow (where ingredients leave the board).
    bool IsBottom(Vector2Int cell) const { return !Next(cell); }

private:
    struct Effect {
        Vector2Int at;
        Items::ItemsTypes kind = Items::ItemsTypes::NONE;
        int color = 0;
        // A marmalade's parts: the kind they carry to their targets, and whether they spread jelly.
        Items::ItemsTypes carry = Items::ItemsTypes::NONE;
        bool jelly = false;
    };
    static constexpr int kMarmaladeParts = 3;

    int Index(Vector2Int c) const { return c.y * cols_ + c.x; }
    std::optional<Vector2Int> Next(Vector2Int cell) const;
    std::optional<Vector2Int> Previous(Vector2Int cell) const;
    // Up to four neighbours without a heap allocation (the settle loop asks for them constantly).
    struct Neighbours {
        std::array<Vector2Int, 4> cells;
        int count = 0;
        const Vector2Int* begin() const { return cells.data(); }
        const Vector2Int* end() const { return cells.data() + count; }
    };
    Neighbours Cross(Vector2Int cell) const;  // bottom, top, left, right; holes left out

    // Colours and pieces drawn.
    int DrawColor(Vector2Int at);
    ModelPiece Draw(Vector2Int at, bool falling);
    bool ColorForbidden(Vector2Int at, int color) const;

    // Destruction.
    void Kill(Vector2Int cell, bool byEffect);
    void DamageSquare(Vector2Int cell);
    void RemoveTopLayer(Vector2Int cell);
    void RunEffects();
    void FireEffect(const Effect& e);
    // `spread`: jelly under one of the squares spreads over them all (a striped or package blast).
    void HitSquares(const std::vector<Vector2Int>& cells, Vector2Int self, bool spread = true);
    void SpreadJelly(const std::vector<Vector2Int>& cells);
    void PairEffect(Vector2Int a, Vector2Int b);
    std::optional<Vector2Int> MarmaladeTarget(bool jelly, const std::vector<Vector2Int>& aimed) const;
    void FireMarmalade(const Effect& e);
    bool IsJelly(Vector2Int cell) const;
    void MakeJelly(Vector2Int cell);
    void DestroyMatches(const std::vector<System::Combiner::Combine>& combines,
                        const std::vector<System::Combiner::BonusMark>& bonuses);

    // Falls and refills until nothing moves; the longest fall in squares. `landed`: the squares
    // whose pieces moved, lowest first.
    int Fall(std::vector<Vector2Int>* landed = nullptr);
    bool MatchWhereLanded(const std::vector<Vector2Int>& landed, System::Combiner::CombineManager& rules);
    bool StraightFalls(std::vector<int>& travelled);
    bool Refill(std::vector<int>& travelled);
    bool DiagonalSlide(std::vector<int>& travelled);
    bool ItemAbove(Vector2Int cell) const;
    bool BarrierBefore(Vector2Int cell) const;
    bool CollectIngredients();
    void RecolourMatches(const System::Combiner::CombineManager& library, bool squareBlocks);

    int cols_ = 0;
    int rows_ = 0;
    std::vector<ModelCell> cells_;
    std::vector<Vector2Int> next_;            // None: nothing after it
    std::vector<Vector2Int> previous_;        // None: nothing feeds it
    std::vector<bool> enter_;                 // refills enter here
    std::vector<Vector2Int> flow_;            // the step a square sends its pieces along
    std::vector<std::array<bool, 4>> restricted_;
    std::vector<int> damagedPass_;            // pass a square last took damage in
    std::vector<int> protectedPass_;          // a bonus piece made in this pass is not hit in it
    int pass_ = 0;
    int hitColour_ = -1;  // colour of the effect going off now (a multicolor it hits takes it)
    int bombTimer_ = 15;
    bool ingredientsByEditor_ = false;
    bool thrivingDestroyed_ = false;
    Rules rules_;
    ModelTally tally_;
    std::deque<Effect> effects_;
};

}  // namespace Glintfield::Scripts::Model
