#pragma once
// The bonus shape library and the matcher that decides which bonus kind a match forms.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match3/combiner/Combine.h"
#include "match3/combiner/ItemCombineBehaviour.h"
#include "match3/combiner/Matrix.h"

namespace Glintfield::Scripts::System::Combiner {

class BonusItemCombiner {
public:
    static constexpr int maxCols = ItemCombineBehaviour::maxCols;
    static constexpr int maxRows = ItemCombineBehaviour::maxRows;
    // Combine priority of a kind without shapes (drawing order of swapped bonus pieces).
    static constexpr int kNoPriority = 100;

    BonusItemCombiner() = default;  // an empty library: every match is plain
    explicit BonusItemCombiner(const std::vector<ItemCombineBehaviour>& behaviours);
    // The shipped library (or the override folder's); broken files are skipped and reported.
    static std::shared_ptr<const BonusItemCombiner> FromResources(std::string_view folder = ItemCombineBehaviour::kFolder,
                                                                  std::vector<std::string>* errors = nullptr);

    // The bonus kind a match forms, NONE when no shape fits. `foundItems` receives the squares the
    // fitting shape covers (left untouched when nothing fits).
    Items::ItemsTypes GetBonusCombine(const Combine& combine, std::vector<Vector2Int>* foundItems = nullptr) const;

    const std::vector<TypeMatrix>& bonusCombinesPatterns() const { return bonusCombinesPatterns_; }
    int bonusCombineListCount() const { return static_cast<int>(bonusCombinesPatterns_.size()); }
    int PriorityOf(Items::ItemsTypes type) const;

    // A 5 x 5 grid turned by quarter turns clockwise about its centre.
    static std::vector<ItemTemplate> Rotate(const std::vector<ItemTemplate>& grid, int quarterTurns);
    // A match laid on a 5 x 5 window from its top-left piece, trimmed; cells carry their squares.
    static Matrix ConvertCombine(const Combine& combine);

private:
    void FillPatterns(const std::vector<ItemCombineBehaviour>& behaviours);
    // The match's longest unbroken runs along rows and along columns.
    struct Runs {
        std::vector<Vector2Int> horizontal;
        std::vector<Vector2Int> vertical;
    };
    static bool CompareMatrix(const Matrix& shape, const Matrix& match, const Runs& runs,
                              std::vector<Vector2Int>* foundItems);
    static bool FitsAt(const Matrix& shape, const Matrix& match, int dCol, int dRow);

    std::vector<TypeMatrix> bonusCombinesPatterns_;
};

}  // namespace Glintfield::Scripts::System::Combiner
