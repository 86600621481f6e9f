#pragma once
// One board of a level (a sub-level). Squares are stored row-major: (col, row) is at
// row * maxCols + col.
#include <vector>

#include "match3/level/IdentityHash.h"
#include "match3/level/SquareBlocks.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Level {

class FieldData {
public:
    int subLevel = 0;
    int maxRows = 0;
    int maxCols = 0;
    bool noRegenLevel = false;  // a board without moves is not reshuffled
    std::vector<SquareBlocks> levelSquares = std::vector<SquareBlocks>(81);
    int row = 0;         // editor use
    int bombTimer = 15;  // moves a time bomb starts with on this field
    int layers = 0;      // highest layer count of any square; 0 = not yet converted

    int GetHashCode() const { return hashCode.value(); }

    // The square at (col, row), or null outside the board or past the stored squares.
    SquareBlocks* GetSquare(int col, int r);
    const SquareBlocks* GetSquare(int col, int r) const;

    // Turns legacy block/obstacle fields into layers; runs only while `layers` is 0, so it can be
    // repeated safely.
    void ConvertToLayered();

private:
    IdentityHash hashCode;
};
GF_JSON_RECORD(FieldData, subLevel, maxRows, maxCols, noRegenLevel, levelSquares, row, bombTimer, layers)

}  // namespace Glintfield::Scripts::Level
