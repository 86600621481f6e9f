#pragma once
// A shape grid trimmed to the bounding box of its marked cells, with its anchor cell.
#include <vector>

#include "match3/combiner/ItemTemplate.h"

namespace Glintfield::Scripts::System::Combiner {

struct Matrix {
    int cols = 0;
    int rows = 0;
    std::vector<ItemTemplate> matrix;  // cols * rows cells, row by row, positions from (0, 0)
    Vector2Int nodeItem;               // anchor cell

    const ItemTemplate& At(int col, int row) const { return matrix[static_cast<std::size_t>(row * cols + col)]; }
    bool Marked(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols && row < rows && At(col, row).item;
    }
    bool IsLine() const { return rows == 1 || cols == 1; }

    // The marked cells of a cols x rows grid cut to their bounding box, anchor found; an empty grid
    // gives a 0 x 0 matrix.
    static Matrix Trim(const std::vector<ItemTemplate>& cells, int cols, int rows);
    // Rows and columns whose marked cells are unbroken count as runs; each cell scores the lengths of
    // the runs it lies on. The best scoring cell wins, ties going to the one listed first (row runs
    // from the top before column runs, cells from the left).
    static Vector2Int GetBaseNode(const Matrix& m);
};

// One grid of a bonus kind in every rotation the kind allows.
struct TypeMatrix {
    Items::ItemsTypes itemType = Items::ItemsTypes::NONE;
    int priority = 0;
    std::vector<Matrix> matrices;
};

}  // namespace Glintfield::Scripts::System::Combiner
