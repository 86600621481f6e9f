#pragma once
// The catalogue of hero-puzzle levels offered for puzzle pins: one entry per level with the pins it
// is missing, and its stored JSON form ("HeroPuzzle_LevelInfo").
#include <optional>
#include <string>
#include <vector>

namespace Glintfield::Scripts::Puzzle {

struct PinInfos {
    int _pinId = 0;
    bool isPinCollected = false;
    bool isPlaced = false;
};

struct PuzzleLevels {
    int Level = 0;
    int HeroPuzzleLevelNumber = 0;
    bool isLevelComplete = false;
    std::vector<PinInfos> PinInfo;

    int CollectedPins() const;
    int PlacedPins() const;
    bool AllCollected() const { return CollectedPins() == static_cast<int>(PinInfo.size()); }
};

class PuzzleCatalogue {
public:
    // Compact JSON, members in the stored order: {"items":[{"Level":1,"HeroPuzzleLevelNumber":1,...}]}.
    static std::string ToJson(const std::vector<PuzzleLevels>& levels);
    // Reads the same text. Fails (with the field in `error`) on a wrong type or a missing member; ids
    // that do not fit their position are renumbered and said in `warnings`, since the award and the
    // cards rely on "Level" = position + 1 and "_pinId" = position.
    static std::optional<std::vector<PuzzleLevels>> FromJson(const std::string& text, std::string* error = nullptr,
                                                             std::vector<std::string>* warnings = nullptr);
    // The built-in catalogue: the asset "levels/Catalogue" (same JSON), or one entry per shipped level
    // when the asset is missing or broken.
    static std::vector<PuzzleLevels> BuiltIn();
};

}  // namespace Glintfield::Scripts::Puzzle
