#pragma once
// The level's match finder over the full match rules (crossing lines, bonus shapes): the rules read
// the live board through a view and answer with squares; this turns them into the pieces there.
#include <memory>

#include "match3/system/ICombineFinder.h"

namespace Glintfield::Scripts::System::Combiner {

class RulesScan;

class RulesCombineFinder : public ICombineFinder {
public:
    RulesCombineFinder();
    ~RulesCombineFinder() override;

    std::vector<BoardCombine> GetCombines(Blocks::FieldBoard& field) override;
    std::vector<BoardCombine> GetMatchesAround(Items::Item& item) override;

private:
    std::unique_ptr<RulesScan> scan_;
};

}  // namespace Glintfield::Scripts::System::Combiner
