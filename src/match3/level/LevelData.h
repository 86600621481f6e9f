#pragma once
// The definition of one match-3 level: its boards, limit, colours, star scores and targets. Stored
// definitions are never played directly; play gets a deep copy (DeepCopy), so nothing done on the
// board reaches the loaded definition.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BoostType.h"
#include "match3/blocks/SquareTypes.h"
#include "match3/level/FieldData.h"
#include "match3/level/IdentityHash.h"
#include "match3/level/SubTargetContainer.h"
#include "match3/level/TargetContainer.h"
#include "match3/level/TargetCounter.h"
#include "match3/level/TargetEditorScriptable.h"
#include "platform/engine/Services.h"
#include "platform/json/JsonRecord.h"

namespace engine {
class GameObject;
}
namespace Glintfield::Scripts::Items {
class Item;
}
namespace Glintfield::Scripts::TargetScripts {
class Target;
}

namespace Glintfield::Scripts::Level {

using Core::LIMIT;

class LevelData;

// The target side plugs in here: it makes the level's target object, initialises it, and follows
// the blocks and pieces the board creates. Unset hooks do nothing.
struct LevelTargetHooks {
    static inline engine::GameValue<std::function<std::shared_ptr<TargetScripts::Target>(const std::string& kindName)>> CreateTarget;
    static inline engine::GameValue<std::function<void(TargetScripts::Target&, LevelData&)>> InitTarget;
    static inline engine::GameValue<std::function<void(LevelData&, engine::GameObject& object, Blocks::SquareTypes kind,
                                     const engine::GameObject* templateObject)>>
        SetSquareTarget;
    static inline engine::GameValue<std::function<void(LevelData&, Items::Item& piece)>> SetItemTarget;
};

class LevelData {
public:
    std::string Name;
    int levelNum = 0;
    std::vector<FieldData> fields;
    std::optional<TargetScripts::TargetContainer> target;  // primary target kind
    std::shared_ptr<TargetScripts::Target> targetObject;
    int targetIndex = 0;
    LIMIT limitType = LIMIT::MOVES;
    std::vector<int> ingrCountTarget{0, 0};
    int limit = 25;
    int colorLimit = 5;
    int star1 = 100;
    int star2 = 300;
    int star3 = 500;
    bool enableMarmalade = false;
    int selectedTutorial = 0;
    int currentSublevelIndex = 0;
    std::vector<TargetScripts::SubTargetContainer> subTargetsContainers;
    std::vector<std::shared_ptr<TargetScripts::TargetCounter>> TargetCounters;

    // The definition of the level being played (set by DeepCopy and LoadingManager::LoadForPlay).
    static inline engine::GameValue<std::shared_ptr<LevelData>> THIS;

    LevelData() = default;
    // A fresh definition for level `number`, with the target catalogue attached when there is one.
    explicit LevelData(int number);

    int GetHashCode() const { return hashCode.value(); }

    // Size of the current field (0 when there is none).
    int maxRows() const;
    void maxRows(int rows);
    int maxCols() const;
    void maxCols(int cols);

    // The current field, or null when there is none.
    FieldData* GetField();
    const FieldData* GetField() const;
    // Makes field `index` current and returns it; an index out of range changes nothing, gives null.
    FieldData* GetField(int index);
    // The current field's square at (col, row), or null.
    SquareBlocks* GetBlock(int row, int col);

    // An independent copy numbered `number`: new identity, "Level " + number, its own fields,
    // squares, layers and placed pieces; the primary target taken from the catalogue by name.
    // The copy becomes THIS.
    std::shared_ptr<LevelData> DeepCopy(int number) const;
    std::shared_ptr<LevelData> DeepCopyForPlay(int number) const { return DeepCopy(number); }

    // Converts every field's legacy squares into layers.
    void CheckLayers();
    // Clamps colorLimit into the range the piece art has; returns a warning when it had to.
    std::optional<std::string> ClampColorLimit();

    // Reloads the target catalogue ("Levels/TargetEditorScriptable") into this definition.
    bool LoadTargetEditor(std::string* error = nullptr);
    const std::vector<TargetScripts::TargetContainer>& targetEditorArray() const { return targetEditorArray_; }
    const std::optional<TargetScripts::TargetEditorScriptable>& targetEditorObject() const { return targetEditorObject_; }

    // Builds TargetCounters from "Levels/Targets/TargetLevel" + levelNum and sets up the target
    // object. False (with the reason) when the list is missing or names a kind that does not exist.
    bool InitTargetObjects(bool forPlay, std::string* error = nullptr);
    // The same from a list already in hand.
    bool InitTargetObjects(const TargetScripts::TargetLevel& list, std::string* error = nullptr);

    bool IsTargetByActionExist(TargetScripts::CollectingTypes action) const;
    std::vector<std::shared_ptr<TargetScripts::TargetCounter>> GetTargetsByAction(
        TargetScripts::CollectingTypes action) const;
    const std::vector<std::shared_ptr<TargetScripts::TargetCounter>>& GetTargetCounters() const { return TargetCounters; }
    std::vector<std::shared_ptr<TargetScripts::TargetCounter>> GetTargetContainersForUI() const;
    std::shared_ptr<TargetScripts::TargetCounter> GetFirstTarget(bool skipStars) const;
    bool IsTotalTargetReached() const;
    bool IsTargetReachedSublevel() const;
    bool WaitForMoveOut() const;

    void SetSquareTarget(engine::GameObject& object, Blocks::SquareTypes kind, const engine::GameObject* templateObject);
    void SetItemTarget(Items::Item& piece);

private:
    IdentityHash hashCode;
    std::optional<TargetScripts::TargetEditorScriptable> targetEditorObject_;
    std::vector<TargetScripts::TargetContainer> targetEditorArray_;
};
GF_JSON_RECORD(LevelData, Name, levelNum, fields, target, targetIndex, limitType, ingrCountTarget, limit, colorLimit,
               star1, star2, star3, enableMarmalade, selectedTutorial, currentSublevelIndex, subTargetsContainers)

// "Levels/Level_" + n holds one of these.
struct LevelContainer {
    LevelData levelData;
};
GF_JSON_RECORD(LevelContainer, levelData)

// "Levels/LevelScriptable": entry i is level i + 1.
struct LevelScriptable {
    std::vector<LevelData> levels;
};
GF_JSON_RECORD(LevelScriptable, levels)

}  // namespace Glintfield::Scripts::Level
