#pragma once
// The target catalogue ("Levels/TargetEditorScriptable").
#include <optional>
#include <string>
#include <vector>

#include "match3/level/TargetContainer.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::TargetScripts {

struct TargetEditorScriptable {
    std::vector<TargetContainer> targets;

    static constexpr const char* kAssetPath = "Levels/TargetEditorScriptable";

    // Index of the kind of that name, or -1.
    int IndexOf(const std::string& name) const;
    const TargetContainer* Find(const std::string& name) const;
    const TargetContainer* At(int index) const;

    // The shipped (or overridden) catalogue; a missing or broken one gives nullopt and the reason.
    static std::optional<TargetEditorScriptable> Load(std::string* error = nullptr);
};
GF_JSON_RECORD(TargetEditorScriptable, targets)

}  // namespace Glintfield::Scripts::TargetScripts
