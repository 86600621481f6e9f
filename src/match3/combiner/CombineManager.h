#pragma once
// Finds the matches of a board: the scan over the whole board after a fall, and the search around
// one piece after a swap or a landing. Both end in CheckCombines, which merges crossing lines and
// asks the shape library which bonus piece each match forms.
#include <deque>
#include <memory>
#include <vector>

#include "match3/combiner/BonusItemCombiner.h"
#include "match3/combiner/Combine.h"
#include "match3/combiner/IBoardView.h"

namespace Glintfield::Scripts::System::Combiner {

// The match each square's piece was last added to (null: none).
class CombineMap {
public:
    void Reset(int cols, int rows);
    Combine* Get(Vector2Int cell) const;
    void Set(Vector2Int cell, Combine* combine);

private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<Combine*> slots_;
};

// A piece that gets a bonus kind once its match is destroyed.
struct BonusMark {
    Vector2Int cell;
    Items::ItemsTypes type = Items::ItemsTypes::NONE;
    bool operator==(const BonusMark&) const = default;
};

// The two pieces of the player's last swap, where they stand now (none before the first swap).
struct LastSwap {
    std::optional<Vector2Int> dragged;   // lastDraggedItem
    std::optional<Vector2Int> switched;  // lastSwitchedItem
};

class CombineManager {
public:
    explicit CombineManager(std::shared_ptr<const BonusItemCombiner> library = nullptr);

    // The board scan. `allFoundCombines` receives the lines that reached three (as checked).
    std::vector<Combine> GetCombines(const IBoardView& field, std::vector<Combine>* allFoundCombines = nullptr);

    struct CombinedItems {
        std::vector<std::vector<Vector2Int>> items;  // the pieces of each match that has some
        std::vector<BonusMark> bonuses;              // with marking on: who becomes each bonus piece
    };
    // The scan's pieces; with `setNextItemType` also the piece of each bonus match that receives the
    // bonus: the last swap's piece of the match's colour when it is in the match, else a random one.
    CombinedItems GetCombinedItems(const IBoardView& field, bool setNextItemType, const LastSwap& last = {});

    // The swap-time search: the group of same-coloured pieces joined to this one through their
    // sides. With `onlyJustCreated` (pieces still entering the board) only such pieces are taken.
    // The caller adds the number of matches to the level's combo count.
    std::vector<Combine> GetMatchesAround(const IBoardView& field, Vector2Int cell, bool onlyJustCreated = false);

    // Merges crossing lines, then classifies every remaining match.
    std::vector<Combine> CheckCombines(CombineMap& dic, const std::vector<Combine*>& foundCombines);

    // A piece may take part in a match; two pieces belong together.
    static bool CanJoin(const PieceView& piece);
    static bool CheckColor(const PieceView& a, const PieceView& b);

    const BonusItemCombiner& bonusItemCombiner() const { return *bonusItemCombiner_; }
    std::shared_ptr<const BonusItemCombiner> library() const { return bonusItemCombiner_; }

    // State of the last scan.
    std::vector<Combine*> match3Combines;
    CombineMap dic;
    int maxCols = 0;
    int maxRows = 0;
    bool vChecking = false;

private:
    Combine* NewCombine();
    void CheckMatches(const IBoardView& field, Vector2Int cell, const PieceView& piece);
    Combine* FindCombine(const IBoardView& field, Vector2Int cell, const PieceView& piece);
    Combine* MergeCombines(const Combine& a, const Combine& b);

    std::shared_ptr<const BonusItemCombiner> bonusItemCombiner_;
    std::deque<Combine> arena_;  // matches of the current check; reused between checks
    std::size_t used_ = 0;
};

}  // namespace Glintfield::Scripts::System::Combiner
