#pragma once
// A sub-target of the level's primary target: the object to collect and how many.
#include <string>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::TargetScripts {

struct SubTargetContainer {
    std::string targetPrefab;  // template name of the object
    int count = 0;
    int color = -1;
    std::string extraObject;  // picture name
    bool operator==(const SubTargetContainer&) const = default;
};
GF_JSON_RECORD(SubTargetContainer, targetPrefab, count, color, extraObject)

}  // namespace Glintfield::Scripts::TargetScripts
