/*
 * Compares a list of used text numbers with each language table found in the localization folder
 * and reports the gaps. The caller supplies the list, so numbers from UsedByCode() can be joined
 * with ones gathered from data before Missing() runs.
 */
#include "core/TextTableCheck.h"

#include <map>

#include "core/LocalizationManager.h"
#include "core/TextIds.h"
#include "platform/io/Resources.h"

namespace Glintfield::Scripts::Localization {

std::string MissingText::ToString() const {
    // Number 0 marks a problem with the whole table, where usedBy holds the error and not a user
    // of the text.
    if (number == 0) return table + ": " + usedBy;
    return table + ": text number " + std::to_string(number) + " is missing (used by " + usedBy + ")";
}

std::vector<UsedText> TextTableCheck::UsedByCode() {
    std::vector<UsedText> used;
    for (int number : TextIds::kUsedByCode) used.push_back({number, "the game's code"});
    return used;
}

std::vector<MissingText> TextTableCheck::Missing(const std::vector<UsedText>& used) {
    std::vector<MissingText> out;
    std::string folder(LocalizationManager::kFolder);
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (const std::string& path : engine::Resources::List(folder)) {
        std::map<int, std::string> table;
        std::string error;
        const auto content = engine::Resources::LoadText(path);
        if (!content || !LocalizationManager::ParseTable(*content, path, table, &error)) {
            // An unreadable table gives one entry and is skipped, so it does not also report each
            // used number as missing.
            out.push_back({path, 0, content ? error : "cannot be read"});
            continue;
        }
        for (const UsedText& text : used) {
            if (!table.count(text.number)) out.push_back({path, text.number, text.usedBy});
        }
    }
    return out;
}

}  // namespace Glintfield::Scripts::Localization
