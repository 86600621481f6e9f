#pragma once
// The hero home screen's level pages: 20 numbered slots a page, locked beyond "LockLevel".
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Glintfield::HeroGame {

class LevelSelector : public engine::Component {
public:
    static constexpr int kSlots = 20;
    std::vector<engine::Handle<engine::GameObject>> levelItemLst;
    int currentPage = 0;
    int totalPage = 1;
    engine::Handle<engine::Text> pageText;
    engine::SpriteRef unlockLevel, lockLevel;
    // The home screen's opening of a level.
    std::function<void(int level)> openLevel;

    void Awake() override;
    void Start() override;
    void ShowLevelItemInfo();
    void NextPage();
    void PrePage();
    void LoadLevel(int n);
};

}  // namespace Glintfield::HeroGame
