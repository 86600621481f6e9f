/*
 * Runs the hero play screen from the choice of level to the result panels. Awake picks a level
 * from the flags kept in HeroPuzzleLevelChecker, stores its number in PlayerPrefs and fades the
 * screen in; the rest of the class reads the number back from there. The win and game-over
 * coroutines save coins and lives first, wait, and then open their panel. The buttons that leave
 * the screen set flags before they load a scene, because this object's own state is not what
 * carries the choice across.
 */
#include "hero/UIManager.h"

#include "core/CrosssceneData.h"
#include "core/IAds.h"
#include "core/IAnalytics.h"
#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/HeroTags.h"
#include "hero/LevelManager.h"
#include "hero/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "puzzle_pins/HeroPuzzleLevelChecker.h"

namespace Glintfield::HeroGame {

namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;
using Scripts::Puzzle::HeroPuzzleLevelChecker;

namespace {
// Like Show below, this accepts an empty handle, so a scene may leave out a widget without
// breaking the flow.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->set_text(value);
}
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
int CurrentLevel() { return PlayerPrefs::GetInt(Keys::CurrentLevel, 0); }
}  // namespace

void UIManager::Awake() {
    _instance = engine::Handle<UIManager>(this);
    StartCoroutine(FadeIn());
    LoadLevel(ChooseLevel());
}

void UIManager::Start() { SetIconInLevel(); }

void UIManager::Update() {
    SetText(lifeText, std::to_string(PlayerPrefs::GetInt(Keys::Lifes, 0)));
    // An empty captureScreen turns the key off. The name holds whole seconds, so two pictures
    // within one second get the same name.
    if (captureScreen && engine::Input::GetKeyDown("Space")) captureScreen("shot_" + std::to_string(static_cast<long>(engine::Time::time())) + ".png");
}

// Checks replay first, then a start from a puzzle card, then the current catalogue position. A
// flag is cleared as it is used, so that it steers one load and not the next one as well. Where
// the catalogue is consulted, an unusable position falls back to its first entry, and an empty
// catalogue gives level 1.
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
        // ReportWin later looks up the entry by this index, so the index and the level number have
        // to be set together.
        checker.currentHeroPuzzleINDEX = checker.GetIndexOfLevel(level);
    } else {
        checker.currentHeroPuzzleINDEX = checker.GetCurrentLevelIndex();
        const auto* entry = checker.Entry(checker.currentHeroPuzzleINDEX);
        if (!entry) entry = checker.Entry(0);
        level = entry ? entry->HeroPuzzleLevelNumber : 1;
        checker.currentHeroPuzzleLevel = level;
    }
    return level;
}

void UIManager::LoadLevel(int level) {
    // The number must be stored before the fade starts, because FadeIn builds its caption from the
    // preference and not from an argument.
    PlayerPrefs::SetInt(Keys::CurrentLevel, level);
    StartCoroutine(FadeIn());
}

engine::Routine UIManager::FadeIn() {
    Show(loadingPanel, true);
    SetText(levelTextInGame, "LEVEL " + std::to_string(CurrentLevel()));
    co_await FadeMask();
}

engine::Routine UIManager::FadeMask() {
    // Two fades may overlap (creation and the level choice); each sets the mask itself.
    for (float a = 1.0f; a >= 0.0f; a -= kFadeSpeed * engine::Time::deltaTime()) {
        if (engine::UIImage* mask = loadingMask.get()) mask->color = engine::Color(0, 0, 0, a);
        co_await engine::NextFrame();
    }
    Show(loadingPanel, false);
}

// An index outside spriteLst leaves the picture as it was.
void UIManager::SetIconFromLevelType(int type, engine::UIImage* image) {
    if (!image || type < 0 || type >= static_cast<int>(spriteLst.size())) return;
    image->sprite = spriteLst[static_cast<std::size_t>(type)];
}

void UIManager::MarkRow(const std::array<engine::Handle<engine::UIImage>, 5>& icons,
                        const std::array<engine::Handle<engine::GameObject>, 5>& done) {
    // For level 8 the position is 2: marks 0 and 1 are shown, icon 2 turns white, and icons 3 and
    // 4 turn dark grey. Icons of finished levels keep whatever colour they had.
    const int p = PositionOf(CurrentLevel());
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Show(done[i], k < p);
        if (k < p) continue;
        if (engine::UIImage* icon = icons[i].get()) icon->color = k == p ? engine::Color::white() : engine::Color(0.25f, 0.25f, 0.25f, 1);
    }
}

void UIManager::SetIconInLevel() {
    const Manager::LevelManager* lm = Manager::LevelManager::_instance.get();
    // GroupOf keeps multiples of five in the group they close: levels 6 to 10 all give group 1, so
    // the row asks for 5 * 1 + 0 + 1 = 6 up to 10.
    const int g = GroupOf(CurrentLevel());
    for (int k = 0; k < 5; ++k) {
        const Manager::LEVEL_TYPE type = lm ? lm->TypeOf(5 * g + k + 1) : Manager::LEVEL_TYPE::COIN;
        SetIconFromLevelType(static_cast<int>(type), iconLst[static_cast<std::size_t>(k)].get());
        // The win panel's row shows the same group (its marks come with the win).
        SetIconFromLevelType(static_cast<int>(type), iconResultLst[static_cast<std::size_t>(k)].get());
    }
    MarkRow(iconLst, doneLst);
}

void UIManager::SetIconResultInLevel() { MarkRow(iconResultLst, doneResultLst); }

// Without a level manager the level counts as a coin level and pays 60, as does each kind not
// named here.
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

void UIManager::FocusCameraOnHero() {
    engine::Camera* cam = engine::Camera::main();
    const engine::GameObject* hero = engine::GameObject::FindWithTag(Tags::Hero);
    if (!cam || !hero) return;
    const engine::Vector3 at = hero->transform()->position();
    engine::Transform* t = cam->transform();
    // The camera keeps its own z, so only its view moves onto the hero.
    t->SetPosition({at.x, at.y, t->position().z});
    cam->orthographicSize = 3;
}

void UIManager::ReportWin(int level) {
    HeroPuzzleLevelChecker* checker = HeroPuzzleLevelChecker::Instance.get();
    if (!checker) return;
    // The entry is marked only if its number matches the level just won. A stale index therefore
    // cannot complete some other level.
    if (auto* entry = checker->Entry(checker->currentHeroPuzzleINDEX); entry && entry->HeroPuzzleLevelNumber == level) {
        entry->isLevelComplete = true;
        checker->Set();
    }
}

engine::Routine UIManager::WinSequence() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    // Read once before the wait, so the saved progress and the panel speak of the same level.
    const int level = CurrentLevel();
    gm->bonusCoin += BonusFor(level);
    SetText(coinBonusText, "+ " + std::to_string(gm->bonusCoin));
    // currentCoin itself stays unchanged; only the stored total includes the bonus. With 200
    // coins, 10 already in bonusCoin and a princess level, bonusCoin becomes 90 and 290 is stored.
    PlayerPrefs::SetInt(Keys::Coin, gm->currentCoin + gm->bonusCoin);
    PlayerPrefs::SetInt(Keys::Life, gm->_life);
    // The level's progress is kept before the wait too: a player who leaves at once keeps the win.
    ReportWin(level);
    // The frontier moves only when the level at the frontier is won; replaying an earlier level
    // leaves it alone.
    if (level == PlayerPrefs::GetInt(Keys::LockLevel, 0)) PlayerPrefs::SetInt(Keys::LockLevel, level + 1);
    PlayerPrefs::Save();
    co_await engine::WaitForSeconds(kResultDelay);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->Play(sound->_levelPass);
    Show(resultPanel, true);
    SetIconResultInLevel();
    // MarkRow ticks only the positions before the current level, so the level just won gets its
    // tick here.
    Show(doneResultLst[static_cast<std::size_t>(PositionOf(level))], true);
    SetText(levelTextInResult, "LEVEL " + std::to_string(level));
    FocusCameraOnHero();
    if (PlayerPrefs::GetInt(Keys::Bonus(level), 0) == 1) Show(doubleCoinBtn, false);
}

engine::Routine UIManager::GameOverSequence() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    // A loss stores currentCoin alone; what the level added to bonusCoin is not paid out.
    PlayerPrefs::SetInt(Keys::Coin, gm->currentCoin);
    PlayerPrefs::SetInt(Keys::Life, gm->_life);
    PlayerPrefs::Save();
    co_await engine::WaitForSeconds(kResultDelay);
    ShowCoinText(coinGameOverText.get(), gm->currentCoin);
    UpdateLife(gm->_life);
    // With no lives left both buttons stay hidden until BuyMoreLife shows them again.
    Show(replayBtn, gm->_life > 0);
    Show(skipBtn, gm->_life > 0);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->Play(sound->_levelFail);
    Show(failResultPanel, true);
    FocusCameraOnHero();
}

void UIManager::BuyMoreLife() {
    GameManager* gm = GameManager::instance.get();
    // Refuses when coins are short or three lives are already held, which is as many as UpdateLife
    // can draw. With 620 coins and no lives, a purchase leaves 120 coins and one life.
    if (!gm || gm->currentCoin < kLifePrice || gm->_life > 2) return;
    gm->currentCoin -= kLifePrice;
    gm->_life += 1;
    PlayerPrefs::SetInt(Keys::Coin, gm->currentCoin);
    PlayerPrefs::SetInt(Keys::Life, gm->_life);
    PlayerPrefs::Save();
    ShowCoinText(coinGameOverText.get(), gm->currentCoin);
    ShowCoinText(coinGamePlayText.get(), gm->currentCoin);
    UpdateLife(gm->_life);
    Show(replayBtn, true);
    Show(skipBtn, true);
}

void UIManager::ReplayGame() {
    if (HeroPuzzleLevelChecker::lastPassedLevelNumber() > 9) Scripts::Core::IAds::Instance().ShowInterstitial("HeroPuzzle_Replay");
    Scripts::Core::IAnalytics::Instance().DevToDevAnalyticsEvent("HeroPuzzle_RestartButton", 0);
    // ChooseLevel looks for this flag, so it has to be set before the scene is loaded.
    HeroPuzzleLevelChecker::Place().isReplayButtonClicked = true;
    engine::SceneManager::LoadScene("MainGame");
}

void UIManager::BackHomeFromGamePlay() {
    Scripts::Core::IAnalytics::Instance().DevToDevAnalyticsEvent("HeroPuzzle_HomeButton", 0);
    Scripts::Core::IAds::Instance().HideBanner();
    NextLevel();
}

void UIManager::NextLevel() {
    Scripts::Core::CrosssceneData::openNextLevel = true;
    // The puzzle screen opens over the match-3 map.
    HeroPuzzleLevelChecker::Place().wantToOpenPuzzleLevelPopup = true;
    engine::SceneManager::LoadScene("game");
}

void UIManager::ShowCoinText(engine::Text* text, int coin) {
    if (text) text->set_text(std::to_string(coin));
}

// A count outside 0 to 3 leaves the icons untouched. For 2, the first two icons of both rows are
// on and the third is off.
void UIManager::UpdateLife(int life) {
    if (life < 0 || life > 3) return;
    for (std::size_t i = 0; i < 3; ++i) {
        Show(frontLife[i], static_cast<int>(i) < life);
        Show(frontLifeInGame[i], static_cast<int>(i) < life);
    }
}

}  // namespace Glintfield::HeroGame
