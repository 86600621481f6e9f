#pragma once
// Boards for the match rules from text pictures (the level picture legend: digits are pieces of
// that colour, '.' a square without a piece, X a hole, W a wire cage, S a solid block, arrows the
// flow) and the shipped bonus shape library.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match3/combiner/BonusItemCombiner.h"
#include "match3/combiner/CombineManager.h"
#include "match3/combiner/GridBoardView.h"

namespace gftest {

using namespace Glintfield::Scripts::System::Combiner;
using Glintfield::Scripts::Items::ItemsTypes;

inline GridBoardView Board(const std::vector<std::string>& rows) {
    std::string error;
    auto view = GridBoardView::FromPicture(rows, &error);
    EXPECT_TRUE(view.has_value()) << "bad board picture: " << error;
    return view ? std::move(*view) : GridBoardView{};
}

inline std::shared_ptr<const BonusItemCombiner> ShippedLibrary() {
    static const auto library = [] {
        std::vector<std::string> errors;
        auto lib = BonusItemCombiner::FromResources(ItemCombineBehaviour::kFolder, &errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return lib;
    }();
    return library;
}

using CellSet = std::set<std::pair<int, int>>;

inline CellSet Cells(const std::vector<Vector2Int>& cells) {
    CellSet out;
    for (const auto& c : cells) out.insert({c.x, c.y});
    return out;
}

// The squares of a picture holding the given character as their token.
inline CellSet Marked(const std::vector<std::string>& rows, char mark) {
    CellSet out;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int col = 0;
        for (std::size_t i = 0; i < rows[static_cast<std::size_t>(r)].size(); ++i) {
            const char ch = rows[static_cast<std::size_t>(r)][i];
            if (ch == ' ') continue;
            if (ch == mark) out.insert({col, r});
            ++col;
        }
    }
    return out;
}

}  // namespace gftest
