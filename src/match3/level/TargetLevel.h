/*
 * Plain records for a level's target list, nested as in the JSON: a TargetLevel holds
 * TargetObjects, which wrap most of their values in small records of their own.
 */
#pragma once
// A level's own target list ("Levels/Targets/TargetLevel" + n).
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::TargetScripts {

struct TargetType {
    int type = 0;  // index into the target catalogue
    bool operator==(const TargetType&) const = default;
};
GF_JSON_RECORD(TargetType, type)

struct SpriteObject {
    std::string icon;  // picture name
    bool uiSprite = false;
    bool operator==(const SpriteObject&) const = default;
};
GF_JSON_RECORD(SpriteObject, icon, uiSprite)

struct Count {
    int count = 0;
    bool operator==(const Count&) const = default;
};
GF_JSON_RECORD(Count, count)

struct BoolScoreShow {
    bool ShowTheScore = false;
    bool operator==(const BoolScoreShow&) const = default;
};
GF_JSON_RECORD(BoolScoreShow, ShowTheScore)

struct TargetObject {
    TargetType targetType;
    std::vector<SpriteObject> sprites;
    Count CountDrawer;
    bool NotFinishUntilMoveOut = false;
    BoolScoreShow ShowTheScoreForStar;
    // Sprites are compared in order, so the same pictures listed in another order make two targets
    // unequal.
    bool operator==(const TargetObject&) const = default;
};
// Members are listed by name, so renaming one in the struct means changing this list too.
GF_JSON_RECORD(TargetObject, targetType, sprites, CountDrawer, NotFinishUntilMoveOut, ShowTheScoreForStar)

struct TargetLevel {
    std::vector<TargetObject> targets;

    // The number is appended without padding or a range check: 7 gives
    // "Levels/Targets/TargetLevel7".
    static std::string AssetPath(int level) { return "Levels/Targets/TargetLevel" + std::to_string(level); }
    static std::optional<TargetLevel> Load(int level, std::string* error = nullptr);
};
GF_JSON_RECORD(TargetLevel, targets)

}  // namespace Glintfield::Scripts::TargetScripts
