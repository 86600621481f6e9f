#pragma once
// Checks that every text number the game uses is in every language table under "Localization/":
// a number missing from one table would show that language a blank or a default.
#include <string>
#include <vector>

namespace Glintfield::Scripts::Localization {

struct UsedText {
    int number = 0;
    std::string usedBy;  // "code" or "Levels/TargetEditorScriptable.json targets[1].localization.failed"
};

struct MissingText {
    std::string table;  // "Localization/German"
    int number = 0;
    std::string usedBy;
    std::string ToString() const;
};

class TextTableCheck {
public:
    // The numbers the code itself passes.
    static std::vector<UsedText> UsedByCode();
    // Every (table, number) pair missing, in table order; a table that does not parse is reported
    // with number 0 and the parse error as `usedBy`.
    static std::vector<MissingText> Missing(const std::vector<UsedText>& used);
};

}  // namespace Glintfield::Scripts::Localization
