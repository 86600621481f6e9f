#pragma once
// One problem found in a level asset: the file, the field path inside it and what is wrong.
#include <string>

namespace Glintfield::Scripts::Level {

struct LevelProblem {
    std::string file;   // "Levels/Level_7.json"
    std::string field;  // "levelData.fields[0].levelSquares[12].direction"; empty for the whole file
    std::string message;
    bool warning = false;  // mended on load (for example a clamped colorLimit), still worth fixing

    std::string ToString() const {
        std::string text = file + ": ";
        if (warning) text += "warning: ";
        if (!field.empty()) text += "field '" + field + "': ";
        return text + message;
    }
};

}  // namespace Glintfield::Scripts::Level
