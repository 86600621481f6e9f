#pragma once
// The puzzle screen: one card per catalogue level up to the collection frontier, a plus card
// last, and the puzzle memory (cards shown against "PuzzleMemoryLimit").
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace Glintfield::Scripts::Puzzle {

class PuzzleLevelsController : public engine::Component {
public:
    std::vector<engine::SpriteRef> levelPreviewImg;
    // Shown for a card beyond levelPreviewImg (the COIN picture).
    engine::SpriteRef fallbackPreview;
    engine::Handle<engine::GameObject> levelObject, levelParentObject, plusObject;
    std::vector<engine::Handle<engine::GameObject>> _objects;
    engine::Handle<engine::UIImage> memoryProgress;
    engine::Handle<engine::Text> memoryCount;

    void Awake() override;
    // Shown again after the frontier moved (a pin found meanwhile): the list is rebuilt.
    void OnEnable() override;
    void Start() override;
    void ListLevel();
    void DisplayPuzzleMemory();
    void Clear_n_SetPuzzleList();
    // Where card k (1-based) sits in the list, from its top; a row of two cards is kCardRow high.
    static constexpr float kCardRow = 250;
    static engine::Vector2 CardPosition(int k);

private:
    bool listed_ = false;
};

}  // namespace Glintfield::Scripts::Puzzle
