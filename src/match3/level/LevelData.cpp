/*
 * Holds the working side of a level definition: reaching its current board, making a copy for
 * play, and building and querying its target counters. Board access goes through
 * currentSublevelIndex, so selecting a field changes what the size and square lookups answer.
 * Target set-up reads the catalogue held in targetEditorArray_, which has to be loaded first, by
 * the numbered constructor, LoadTargetEditor or DeepCopy. InitTargetObjects then turns the level's
 * target list into TargetCounters, which the later queries scan.
 */
#include "match3/level/LevelData.h"

#include <algorithm>

#include "match3/level/LevelAssets.h"
#include "match3/level/LevelLimits.h"
#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Level {

using TargetScripts::CollectingTypes;
using TargetScripts::SetCount;
using TargetScripts::TargetCounter;

// A catalogue that fails to load is tolerated here: the definition still exists, with an empty
// targetEditorArray_.
LevelData::LevelData(int number) : Name("Level " + std::to_string(number)), levelNum(number) {
    std::string ignored;
    LoadTargetEditor(&ignored);
}

int LevelData::maxRows() const {
    const FieldData* f = GetField();
    return f ? f->maxRows : 0;
}
// Changes only the stored row count; nothing here resizes the field's squares. Without a current
// field the call does nothing.
void LevelData::maxRows(int rows) {
    if (FieldData* f = GetField()) f->maxRows = rows;
}
int LevelData::maxCols() const {
    const FieldData* f = GetField();
    return f ? f->maxCols : 0;
}
void LevelData::maxCols(int cols) {
    if (FieldData* f = GetField()) f->maxCols = cols;
}

FieldData* LevelData::GetField() {
    // Reuses the const overload so the range check lives in one place. Casting const away is valid
    // because this overload runs only on a non-const object.
    return const_cast<FieldData*>(static_cast<const LevelData&>(*this).GetField());
}

// The result points into the fields vector, so adding or removing fields can leave it dangling.
const FieldData* LevelData::GetField() const {
    if (currentSublevelIndex < 0 || currentSublevelIndex >= static_cast<int>(fields.size())) return nullptr;
    return &fields[static_cast<std::size_t>(currentSublevelIndex)];
}

FieldData* LevelData::GetField(int index) {
    if (index < 0 || index >= static_cast<int>(fields.size())) {
        engine::Debug::LogError(Name + ": there is no field " + std::to_string(index) + " (the level has " +
                                std::to_string(fields.size()) + ")");
        return nullptr;
    }
    // The selection persists: after GetField(1), maxRows, maxCols and GetBlock all answer for the
    // second field until another index is chosen.
    currentSublevelIndex = index;
    return GetField();
}

SquareBlocks* LevelData::GetBlock(int row, int col) {
    FieldData* f = GetField();
    // The argument order flips here: GetBlock takes the row first, GetSquare the column first.
    return f ? f->GetSquare(col, row) : nullptr;
}

std::shared_ptr<LevelData> LevelData::DeepCopy(int number) const {
    // Value members copy deeply: fields, squares, layer lists and placed pieces all belong to the copy.
    auto copy = std::make_shared<LevelData>(*this);
    std::string ignored;
    copy->LoadTargetEditor(&ignored);
    copy->levelNum = number;
    copy->Name = "Level " + std::to_string(number);
    // Matching by name rather than position keeps the right kind when the catalogue order differs.
    // If the catalogue is empty or lacks the name, the target copied from the source stays.
    if (target && !copy->targetEditorArray_.empty()) {
        const auto it = std::find_if(copy->targetEditorArray_.begin(), copy->targetEditorArray_.end(),
                                     [&](const auto& kind) { return kind.name == target->name; });
        if (it != copy->targetEditorArray_.end()) copy->target = *it;
    }
    // The member copy shares the source's target object through its shared_ptr. Dropping it first
    // keeps the two levels apart even when there is no target or no CreateTarget hook.
    copy->targetObject.reset();
    if (copy->target && LevelTargetHooks::CreateTarget) copy->targetObject = LevelTargetHooks::CreateTarget(copy->target->name);
    // The copied list holds pointers to the source's counters, so each is cloned; otherwise
    // progress in play would change the source. Null entries are dropped.
    copy->TargetCounters.clear();
    for (const auto& counter : TargetCounters) {
        if (counter) copy->TargetCounters.push_back(std::make_shared<TargetCounter>(*counter));
    }
    THIS = copy;
    return copy;
}

void LevelData::CheckLayers() {
    for (auto& field : fields) field.ConvertToLayered();
}

std::optional<std::string> LevelData::ClampColorLimit() {
    const int clamped = std::clamp(colorLimit, LevelLimits::kMinColors, LevelLimits::kMaxColors);
    if (clamped == colorLimit) return std::nullopt;
    // The text is built before colorLimit is overwritten, so it reports the rejected value next to
    // the one used.
    std::string warning = "colorLimit " + std::to_string(colorLimit) + " is outside " +
                          std::to_string(LevelLimits::kMinColors) + ".." + std::to_string(LevelLimits::kMaxColors) +
                          " (the piece art has " + std::to_string(LevelLimits::kMaxColors) + " colours); using " +
                          std::to_string(clamped);
    colorLimit = clamped;
    return warning;
}

bool LevelData::LoadTargetEditor(std::string* error) {
    targetEditorObject_ = TargetScripts::TargetEditorScriptable::Load(error);
    // A failed load empties the array instead of keeping the old kinds, and InitTargetObjects then
    // rejects any entry in a target list.
    targetEditorArray_ = targetEditorObject_ ? targetEditorObject_->targets : std::vector<TargetScripts::TargetContainer>{};
    return targetEditorObject_.has_value();
}

bool LevelData::InitTargetObjects(bool forPlay, std::string* error) {
    std::string message;
    // levelNum picks the list, so a copy made with DeepCopy(7) loads the targets of level 7.
    const auto list = TargetScripts::TargetLevel::Load(levelNum, &message);
    if (!list) {
        engine::Debug::LogError(message);
        if (error) *error = message;
        TargetCounters.clear();
        return false;
    }
    return InitTargetObjects(*list, error);
}

// Each entry's type is an index into targetEditorArray_: with 4 kinds, 0 to 3 are accepted and 4
// fails. Counters are rebuilt from scratch, so calling again does not add duplicates.
bool LevelData::InitTargetObjects(const TargetScripts::TargetLevel& list, std::string* error) {
    TargetCounters.clear();
    const int stars[3] = {star1, star2, star3};
    for (std::size_t i = 0; i < list.targets.size(); ++i) {
        const auto& entry = list.targets[i];
        const int type = entry.targetType.type;
        if (type < 0 || type >= static_cast<int>(targetEditorArray_.size())) {
            const std::string message = LevelAssets::DisplayName(TargetScripts::TargetLevel::AssetPath(levelNum)) + ": field 'targets[" +
                                        std::to_string(i) + "].targetType.type': " + std::to_string(type) +
                                        " is not a kind of the target catalogue (" +
                                        std::to_string(targetEditorArray_.size()) + " kinds)";
            engine::Debug::LogError(message);
            if (error) *error = message;
            // Entries before the bad one may already have counters; clearing them means a failure
            // never leaves a partial list.
            TargetCounters.clear();
            return false;
        }
        const auto& kind = targetEditorArray_[static_cast<std::size_t>(type)];
        auto counter = std::make_shared<TargetCounter>(entry, kind, stars);
        // A zero count drops the entry only for manually counted kinds; other kinds keep their
        // counter even at zero.
        if (kind.setCount == SetCount::Manually && counter->count == 0) continue;
        TargetCounters.push_back(std::move(counter));
    }
    // Runs after the counters are complete, so the InitTarget hook can read them from the level it
    // receives.
    if (target && targetObject) {
        if (subTargetsContainers.empty()) {
            engine::Debug::LogError("set " + target->name + " more than 0");
        } else if (LevelTargetHooks::InitTarget) {
            LevelTargetHooks::InitTarget(*targetObject, *this);
        }
    }
    return true;
}

bool LevelData::IsTargetByActionExist(CollectingTypes action) const {
    return std::any_of(TargetCounters.begin(), TargetCounters.end(),
                       [&](const auto& c) { return c && c->collectingAction == action; });
}

// The returned list shares its counters with the level, so a change made through it shows up in
// TargetCounters.
std::vector<std::shared_ptr<TargetCounter>> LevelData::GetTargetsByAction(CollectingTypes action) const {
    std::vector<std::shared_ptr<TargetCounter>> found;
    for (const auto& c : TargetCounters) {
        if (c && c->collectingAction == action) found.push_back(c);
    }
    return found;
}

std::vector<std::shared_ptr<TargetCounter>> LevelData::GetTargetContainersForUI() const {
    std::vector<std::shared_ptr<TargetCounter>> found;
    for (const auto& c : TargetCounters) {
        if (c && !c->IsTargetStars()) found.push_back(c);
    }
    return found;
}

// List order decides: with a star counter first and a collecting one second, skipStars gives the
// second, otherwise the first. Null means nothing matched.
std::shared_ptr<TargetCounter> LevelData::GetFirstTarget(bool skipStars) const {
    for (const auto& c : TargetCounters) {
        if (c && !(skipStars && c->IsTargetStars())) return c;
    }
    return nullptr;
}

// Null entries count as reached, and an empty list gives true, so the answer means little before
// InitTargetObjects has succeeded.
bool LevelData::IsTotalTargetReached() const {
    return std::all_of(TargetCounters.begin(), TargetCounters.end(),
                       [](const auto& c) { return !c || c->IsTotalTargetReached(); });
}

bool LevelData::IsTargetReachedSublevel() const {
    return std::all_of(TargetCounters.begin(), TargetCounters.end(),
                       [](const auto& c) { return !c || c->IsTargetReachedSublevel(); });
}

// One counter with the flag is enough; an empty list gives false.
bool LevelData::WaitForMoveOut() const {
    return std::any_of(TargetCounters.begin(), TargetCounters.end(),
                       [](const auto& c) { return c && c->NotFinishUntilMoveOut; });
}

void LevelData::SetSquareTarget(engine::GameObject& object, Blocks::SquareTypes kind,
                                const engine::GameObject* templateObject) {
    if (LevelTargetHooks::SetSquareTarget) LevelTargetHooks::SetSquareTarget(*this, object, kind, templateObject);
}

void LevelData::SetItemTarget(Items::Item& piece) {
    if (LevelTargetHooks::SetItemTarget) LevelTargetHooks::SetItemTarget(*this, piece);
}

}  // namespace Glintfield::Scripts::Level
