/*
 * Runs CombineManager on a FieldBoardView of the live board and copies its results into
 * ScannedMatch records, which keeps the rule types out of the header.
 */
#include "match3/system/RulesScan.h"

#include "match3/combiner/CombineManager.h"
#include "match3/system/FieldBoardView.h"

namespace Glintfield::Scripts::System::Combiner {

// One manager serves all scans of this object, so the bonus shapes are loaded once, at
// construction.
struct RulesScan::Impl {
    CombineManager manager{BonusItemCombiner::FromResources()};
};

namespace {
std::vector<ScannedMatch> Plain(const std::vector<Combine>& rules) {
    std::vector<ScannedMatch> out;
    for (const auto& r : rules) {
        ScannedMatch m;
        // The cells come from DistinctItems, which keeps the promise in ScannedMatch that none
        // repeats.
        m.cells = r.DistinctItems();
        m.color = r.color;
        m.hCount = r.hCount;
        m.vCount = r.vCount;
        m.nextType = r.nextType;
        out.push_back(std::move(m));
    }
    return out;
}
}  // namespace

RulesScan::RulesScan() : impl_(std::make_unique<Impl>()) {}
// Must stay below the definition of Impl, which unique_ptr needs complete to delete.
RulesScan::~RulesScan() = default;

std::vector<ScannedMatch> RulesScan::GetCombines(const Blocks::FieldBoard& field) {
    // The temporary view lives until Plain has returned its copies.
    return Plain(impl_->manager.GetCombines(FieldBoardView(field)));
}

std::vector<ScannedMatch> RulesScan::GetMatchesAround(const Blocks::FieldBoard& field, Level::Vector2Int cell,
                                                      bool onlyJustCreated) {
    return Plain(impl_->manager.GetMatchesAround(FieldBoardView(field), cell, onlyJustCreated));
}

}  // namespace Glintfield::Scripts::System::Combiner
