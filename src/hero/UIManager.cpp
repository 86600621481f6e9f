#include "hero/UIManager.h"

#include "core/CrosssceneData.h"
#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/LevelManager.h"
#include "hero/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"

namespace Glintfield::HeroGame {

namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;
using Scripts::Puzzle::HeroPuzzleLevelChecker;

void UIManager::Awake() {
    _instance = engine::Handle<UIManager>(this);
    const int level = ChooseLevel();
    if (engine::Text* t = levelText.get()) t->set_text("LEVEL " + std::to_string(level));
}

int UIManager::ChooseLevel() {
    HeroPuzzleLevelChecker& checker = HeroPuzzleLevelChecker::Place();
    checker.EnsureStarted();
    int level = 0;
    if (checker.isReplayButtonClicked) {
        checker.isReplayButtonClicked = false;
        level = checker.currentHeroPuzzleLevel;
    } else if (checker.isLevelStartFromPuzzleScreen) {
        checker.isLevelStartFromPuzzleScreen = false;
        // A card position from an old save may lie outside the catalogue: use the first entry.
        const auto* entry = checker.Entry(checker.levelNumberToStart);
        if (!entry) entry = checker.Entry(0);
        level = entry ? entry->HeroPuzzleLevelNumber : 1;
        checker.currentHeroPuzzleLevel = level;
        checker.currentHeroPuzzleINDEX = checker.GetIndexOfLevel(level);
    } else {
        checker.currentHeroPuzzleINDEX = checker.GetCurrentLevelIndex();
        const auto* entry = checker.Entry(checker.currentHeroPuzzleINDEX);
        if (!entry) entry = checker.Entry(0);
        level = entry ? entry->HeroPuzzleLevelNumber : 1;
        checker.currentHeroPuzzleLevel = level;
    }
    PlayerPrefs::SetInt(Keys::CurrentLevel, level);
    return level;
}

int UIManager::BonusFor(int level) {
    const Manager::LevelManager* lm = Manager::LevelManager::_instance.get();
    switch (lm ? lm->TypeOf(level) : Manager::LEVEL_TYPE::COIN) {
        case Manager::LEVEL_TYPE::GOBLIN: return 30;
        case Manager::LEVEL_TYPE::PRINCESS: return 80;
        default: return 60;
    }
}

void UIManager::ShowGameClear() { StartCoroutine(WinSequence()); }
void UIManager::ShowGameOver() { StartCoroutine(GameOverSequence()); }

engine::Routine UIManager::WinSequence() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    const int level = PlayerPrefs::GetInt(Keys::CurrentLevel, 0);
    gm->bonusCoin += BonusFor(level);
    if (engine::Text* t = coinBonusText.get()) t->set_text("+ " + std::to_string(gm->bonusCoin));
    PlayerPrefs::SetInt(Keys::Coin, gm->currentCoin + gm->bonusCoin);
    PlayerPrefs::SetInt(Keys::Life, gm->_life);
    if (HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get()) {
        if (auto* entry = checker->Entry(checker->currentHeroPuzzleINDEX); entry && entry->HeroPuzzleLevelNumber == level) {
            entry->isLevelComplete = true;
            checker->Set();
        }
    }
    if (level == PlayerPrefs::GetInt(Keys::LockLevel, 0)) PlayerPrefs::SetInt(Keys::LockLevel, level + 1);
    PlayerPrefs::Save();
    co_await engine::WaitForSeconds(1.2f);
    SoundManager::PlayEffect("_levelPass");
    if (engine::GameObject* p = resultPanel.get()) p->SetActive(true);
}

engine::Routine UIManager::GameOverSequence() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    if (engine::Text* t = coinGameOverText.get()) t->set_text(std::to_string(gm->currentCoin));
    UpdateLife(gm->_life);
    PlayerPrefs::SetInt(Keys::Coin, gm->currentCoin);
    PlayerPrefs::SetInt(Keys::Life, gm->_life);
    PlayerPrefs::Save();
    co_await engine::WaitForSeconds(1.5f);
    SoundManager::PlayEffect("_levelFail");
    if (engine::GameObject* b = replayBtn.get()) b->SetActive(gm->_life > 0);
    if (engine::GameObject* p = gameOverPanel.get()) p->SetActive(true);
}

void UIManager::ReplayGame() {
    if (HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get()) checker->isReplayButtonClicked = true;
    engine::SceneManager::LoadScene("MainGame");
}

void UIManager::BackHomeFromGamePlay() {
    Scripts::Core::CrosssceneData::openNextLevel = true;
    if (HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get()) checker->wantToOpenPuzzleLevelPopup = true;
    engine::SceneManager::LoadScene("game");
}

void UIManager::NextLevel() { BackHomeFromGamePlay(); }

void UIManager::ShowCoinText(int coin) {
    if (engine::Text* t = coinGamePlayText.get()) t->set_text(std::to_string(coin));
}

void UIManager::UpdateLife(int life) {
    if (life < 0 || life > 3) return;
    for (int i = 0; i < 3; ++i) {
        if (engine::GameObject* m = frontLifeInGame[static_cast<std::size_t>(i)].get()) m->SetActive(i < life);
    }
}

}  // namespace Glintfield::HeroGame
