#pragma once
// A target kind of the catalogue: how its objects are collected and where its amount comes from.
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::TargetScripts {

enum class CollectingTypes { Destroy = 0, ReachBottom = 1, Spread = 2, Clear = 3 };
GF_JSON_ENUM_BY_NAME(CollectingTypes, Destroy, ReachBottom, Spread, Clear)

enum class SetCount { Manually = 0, FromLevel = 1 };
GF_JSON_ENUM_BY_NAME(SetCount, Manually, FromLevel)

// A text number with its default text.
struct LocalizationIndex {
    std::string text;
    int index = 0;
    bool operator==(const LocalizationIndex&) const = default;
};
GF_JSON_RECORD(LocalizationIndex, text, index)

struct LocalizationIndexFolder {
    LocalizationIndex description;
    LocalizationIndex failed;
    bool operator==(const LocalizationIndexFolder&) const = default;
};
GF_JSON_RECORD(LocalizationIndexFolder, description, failed)

struct TargetContainer {
    std::string name;  // CollectItems, Ingredients, JellyBlock, SolidBlock, Stars or SugarSquare
    LocalizationIndexFolder localization;
    CollectingTypes collectAction = CollectingTypes::Destroy;
    SetCount setCount = SetCount::Manually;
    bool CanSwithSublevel = false;
    std::vector<std::vector<std::string>> defaultSprites;  // picture names per object kind
    std::vector<std::string> prefabs;                       // target template names

    bool operator==(const TargetContainer&) const = default;
    bool IsStars() const { return name == "Stars"; }

    // The target kinds the game knows how to count.
    static const std::vector<std::string>& KnownNames();
    static bool IsKnownName(const std::string& name);
};
GF_JSON_RECORD(TargetContainer, name, localization, collectAction, setCount, CanSwithSublevel, defaultSprites, prefabs)

}  // namespace Glintfield::Scripts::TargetScripts
