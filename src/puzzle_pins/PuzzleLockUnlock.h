#pragma once
// One card of the puzzle screen: a catalogue level with its picture, number, collected pins and,
// once won, the completed look. Its button opens the level when at least one pin is collected.
#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace Glintfield::Scripts::Puzzle {

class PuzzleLockUnlock : public engine::Cloneable<PuzzleLockUnlock> {
public:
    int currentLevelNumber = 0;
    engine::Handle<engine::UIImage> levelPreview, collectPinProgress;
    engine::Handle<engine::Text> levelText, progressText;
    // levelBgObject, cardBgObject, pinBgObject, progressBgObject and the completed-level pictures.
    std::array<engine::Handle<engine::UIImage>, 4> backgrounds;
    std::array<engine::SpriteRef, 4> completedPictures;
    // Loads the play scene (the scene wires it).
    static inline engine::GameValue<std::function<void()>> openPlayScene;

    // The card's parts are found by name below it ("Preview", "LevelText", "ProgressText",
    // "Progress", "LevelBg", "CardBg", "PinBg", "ProgressBg"), so a copied card drives its own.
    void Awake() override;
    void SetLevelNumber(int lvlNumber, engine::SpriteRef levelPreview);
    void Start() override;
    void HeroPuzzleLevelOpen();
    bool CheckPuzzleLevelUnlockStatus(int clickedIndex) const;
    int CollectedPin() const;
    int TotalPin() const;
    void CalculatePin();
    void SetProgressBar();
    void SetGreenColorAfterLevelComplete();
    // Share of a bar for `count` of `total`, in whole hundredths per item as the cards show it;
    // an empty bar when there is nothing to count.
    static float BarFill(int count, int total);

private:
    bool setUp_ = false;
};

}  // namespace Glintfield::Scripts::Puzzle
