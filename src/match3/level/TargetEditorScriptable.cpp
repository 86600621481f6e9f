/*
 * Looks target kinds up by name or by index and loads the catalogue that holds them.
 */
#include "match3/level/TargetEditorScriptable.h"

#include "match3/level/LevelAssets.h"

namespace Glintfield::Scripts::TargetScripts {

int TargetEditorScriptable::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const TargetContainer* TargetEditorScriptable::Find(const std::string& name) const { return At(IndexOf(name)); }

// Returns a pointer into `targets`, so it lasts only as long as that vector is left unchanged. An
// index out of range gives null, which is how Find turns the -1 of an unknown name into null.
const TargetContainer* TargetEditorScriptable::At(int index) const {
    return index >= 0 && index < static_cast<int>(targets.size()) ? &targets[static_cast<std::size_t>(index)] : nullptr;
}

std::optional<TargetEditorScriptable> TargetEditorScriptable::Load(std::string* error) {
    Level::AssetStatus status{};
    auto catalogue = Level::LevelAssets::Load<TargetEditorScriptable>(kAssetPath, error, &status);
    // Other failures keep the message the loader gave.
    if (status == Level::AssetStatus::Missing && error) {
        *error = Level::LevelAssets::DisplayName(kAssetPath) + ": the target catalogue is missing";
    }
    return catalogue;
}

}  // namespace Glintfield::Scripts::TargetScripts
