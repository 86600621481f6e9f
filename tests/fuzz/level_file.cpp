// A level file as the game reads it: the record, the checks, and for a level that passes them the
// conversion to layers the board is built from.
#include "FuzzInput.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/LevelData.h"
#include "platform/json/JsonUtility.h"

using namespace Glintfield::Scripts::Level;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    const auto container = engine::JsonUtility::FromJson<LevelContainer>(gffuzz::Text(data, size));
    if (!container) return 0;
    std::vector<LevelProblem> problems;
    LevelChecker::CheckDefinition(container->levelData, "Levels/Level_1.json", "levelData", problems);
    if (LevelChecker::HasErrors(problems)) return 0;
    LevelData level = container->levelData;
    level.ClampColorLimit();
    level.CheckLayers();
    return 0;
}
