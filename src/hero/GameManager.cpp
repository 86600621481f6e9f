/*
 * Holds the score and the outcome of one play and passes changes on to the screen through optional
 * callbacks. Awake publishes the instance and clears the end flags; Start then loads coins and
 * lives and counts the goblins. Later changes to coins and lives touch only these members and the
 * display, not PlayerPrefs.
 */
#include "hero/GameManager.h"

#include "core/Keys.h"
#include "hero/HeroTags.h"
#include "hero/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Application.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::HeroGame {

namespace Keys = Scripts::Core::Keys;

void GameManager::Awake() {
    instance = engine::Handle<GameManager>(this);
    bonusCoin = 0;
    isGameOver = isGameWin = false;
    // Collision settings outlive a play, so pairs switched off during the last one are restored
    // before this one starts.
    ResetCollision();
    engine::Application::SetTargetFrameRate(60);
}

void GameManager::Start() {
    currentCoin = engine::PlayerPrefs::GetInt(Keys::Coin, 0);
    _life = engine::PlayerPrefs::GetInt(Keys::Life, 0);
    _totalGoblinKilled = 0;
    const auto goblins = engine::GameObject::FindGameObjectsWithTag(Tags::Goblin);
    // When no goblin is found the earlier total is kept, 0 by default.
    if (!goblins.empty()) _totalGoblin = static_cast<int>(goblins.size());
    if (showCoin) showCoin(currentCoin);
    if (showLife) showLife(_life);
}

void GameManager::GameOver() {
    if (Ended()) return;
    isGameOver = true;
    if (showGameOver) showGameOver();
}

void GameManager::GameWin() {
    if (Ended()) return;
    isGameWin = true;
    if (showGameClear) showGameClear();
}

void GameManager::AddCoin(int add) {
    currentCoin += add;
    if (showCoin) showCoin(currentCoin);
}

void GameManager::ResetPara() { isGameOver = isGameWin = false; }

void GameManager::ResetCollision() {
    using engine::LayerMask;
    engine::Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer(Layers::Hero), LayerMask::NameToLayer(Layers::Goblin), false);
    engine::Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer(Layers::Hero), LayerMask::NameToLayer(Layers::Lava), false);
}

void GameManager::LoseLife() {
    if (_life >= 1) --_life;
    if (showLife) showLife(_life);
}

bool GameManager::CountGoblinKill() {
    // The kill is counted on every level type, but only a goblin level can return true. With three
    // goblins the third call does, and so would later ones.
    ++_totalGoblinKilled;
    const Manager::LevelManager* lm = Manager::LevelManager::_instance.get();
    return lm && lm->CurrentType() == Manager::LEVEL_TYPE::GOBLIN && _totalGoblinKilled >= _totalGoblin;
}

bool GameManager::LevelEnded() {
    const GameManager* gm = instance.get();
    // Having no manager counts as ended, so callers stop instead of acting without a play.
    return !gm || gm->Ended();
}

}  // namespace Glintfield::HeroGame
