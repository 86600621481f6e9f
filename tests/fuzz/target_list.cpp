// A level's target list against the shipped catalogue and a small board, as the loader checks it.
#include "FuzzInput.h"
#include "match3/level/LevelChecker.h"
#include "match3/level/TargetEditorScriptable.h"
#include "match3/level/TargetLevel.h"
#include "platform/json/JsonUtility.h"

using namespace Glintfield::Scripts;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    // Loaded once and reused, as only the target list changes between inputs. If loading gives
    // nothing, each run ends at the check below.
    static const auto catalogue = TargetScripts::TargetEditorScriptable::Load();
    // Builds a 3 by 3 field row by row, with position as column, then row: the first square is (0,
    // 0) and the second (1, 0). Only the three squares of row 0 are entrances. The level is const,
    // so no input can change the board for the next.
    static const Level::LevelData level = [] {
        Level::LevelData l;
        Level::FieldData field;
        field.maxCols = field.maxRows = 3;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                Level::SquareBlocks s;
                s.position = {c, r};
                s.block = Blocks::SquareTypes::EmptySquare;
                s.direction = {0, -1};
                s.enterSquare = r == 0;
                field.levelSquares.push_back(s);
            }
        }
        l.fields.push_back(field);
        return l;
    }();
    const auto list = engine::JsonUtility::FromJson<TargetScripts::TargetLevel>(gffuzz::Text(data, size));
    if (!list || !catalogue) return 0;
    std::vector<Level::LevelProblem> problems;
    Level::LevelChecker::CheckTargets(level, *list, *catalogue, "Levels/Targets/TargetLevel1.json", problems);
    return 0;
}
