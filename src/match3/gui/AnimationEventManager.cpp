/*
 * Drives the popup menus with one component whose behaviour is picked by the name of the game
 * object it sits on. Enabling a menu resets its children and flags, the end of its appear
 * animation leads to OnFinished, and many button handlers end in CloseMenu, which picks the next
 * state or scene by name. Store and video results arrive through callbacks, which look up
 * InitScript again instead of keeping a pointer. The win screen runs coroutines that share flags
 * and coin counters: stars come first, then coins for the piggy bank, then the Next button.
 */
#include "match3/gui/AnimationEventManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/CrosssceneData.h"
#include "core/DDOL.h"
#include "core/GUIUtils.h"
#include "core/IAds.h"
#include "core/IAnalytics.h"
#include "core/IMetaPanels.h"
#include "core/ISoundEffects.h"
#include "core/IStore.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/LifeShop.h"
#include "core/RestartLevel.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/BoostIcon.h"
#include "match3/gui/CoinFlyToPiggyBank.h"
#include "match3/gui/ContinuePlayOffers.h"
#include "match3/gui/MenuReference.h"
#include "match3/gui/PreFailed.h"
#include "match3/level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::GUI {

using Core::GameState;
using Core::InitScript;
using Core::ISoundEffects;
using Core::LevelManager;
using Core::LM;
using engine::PlayerPrefs;
namespace Keys = Core::Keys;

namespace {
void Click() { ISoundEffects::Instance().PlayOneShot("click"); }
// Does nothing while no level manager exists, so menus can call it in scenes without a level.
void SetState(GameState state) {
    if (LevelManager* lm = LM()) lm->gameStatus(state);
}
GameState State() { return LevelManager::GetGameStatus(); }
int LastPassed() { return PlayerPrefs::GetInt(Keys::LastPassedLevelNumber); }
bool IsIapBought() { return PlayerPrefs::GetInt(Keys::IsBoughtSomethingFromIAP) != 0; }
MenuReference* Menus() { return MenuReference::THIS.get(); }
void ShowMenu(std::string_view name) {
    if (MenuReference* m = Menus()) m->Show(name);
}
bool EscapeCloses(const std::string& name) {
    return name == "MenuPlay" || name == "Settings" || name == "BoostInfo" || name == "GemsShop" || name == "LiveShop" ||
           name == "BoostShop" || name == "Reward";
}
}  // namespace

// Reads a whole number after skipping leading spaces and x characters; only spaces may follow the
// digits. "x12 " gives 12, while "12.5", an empty label or a number too large for int gives the
// fallback, so a half-read price is never used.
int AnimationEventManager::NumberIn(const engine::Text* label, int fallback) {
    if (!label) return fallback;
    const std::string& s = label->text();
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    while (begin < end && (*begin == ' ' || *begin == 'x')) ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return fallback;
    return std::all_of(ptr, end, [](char c) { return c == ' '; }) ? value : fallback;
}

// The object's name selects the branches below, so renaming a menu object silently drops its
// behaviour.
const std::string& AnimationEventManager::menuName() const { return gameObject()->name(); }

engine::GameObject* AnimationEventManager::Child(std::string_view path) const {
    engine::Transform* t = transform()->Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Missing children are skipped, which lets OnEnable hide Image/Video without knowing whether this
// menu has one.
void AnimationEventManager::SetChildShown(std::string_view path, bool shown) {
    if (engine::GameObject* go = Child(path)) go->SetActive(shown);
}

engine::Animator* AnimationEventManager::Anim() const { return GetComponent<engine::Animator>(); }

// The handlers hold a handle instead of this, so an event that fires after the component is gone
// does nothing.
void AnimationEventManager::Awake() {
    if (engine::Animator* anim = Anim()) {
        engine::Handle<AnimationEventManager> self(this);
        anim->AddEventHandler("OnFinished", [self](const engine::AnimationEvent&) {
            if (AnimationEventManager* m = self.get()) m->OnFinished();
        });
        anim->AddEventHandler("WaitForGiveUp", [self](const engine::AnimationEvent&) {
            if (AnimationEventManager* m = self.get()) m->WaitForGiveUp();
        });
    }
}

void AnimationEventManager::Show() {
    gameObject()->SetActive(true);
    // A menu without an appear animation has appeared at once.
    if (!Anim()) OnFinished();
}

// Puts the menu back to its starting look each time it is enabled, because the same object is
// shown again and would otherwise keep children, flags and text from the last showing.
void AnimationEventManager::OnEnable() {
    const std::string& name = menuName();
    if (name == "PrePlay") {
        // PrePlay closes itself as soon as it is enabled and moves the game to the tutorial state
        // without waiting for an animation.
        CloseMenu();
        SetState(GameState::Tutorial);
        const LevelManager* lm = LM();
        if (lm && lm->levelData && lm->levelData->limitType == Core::LIMIT::TIME) ISoundEffects::Instance().PlayOneShot("timeOut");
    } else if (name == "PreFailed") {
        // Reopens the single choice that GoOnFailed and GiveUp shut. The Buy button and the
        // animator speed are restored below because BuyFailed disables the one and WaitForGiveUp
        // sets the other to zero.
        continuing_ = false;
        SetChildShown("Banner/Buttons/Video", false);
        if (engine::GameObject* buy = Child("Banner/Buttons/Buy")) {
            if (auto* b = buy->GetComponent<engine::Button>()) b->set_interactable(true);
        }
        if (engine::Animator* anim = Anim()) {
            anim->speed = 1;
            anim->Play(PreFailed::kBanner, 0);
        }
    } else if (name == "Settings" || name == "MenuPause") {
        SetSwitches();
    } else if (name == "MenuComplete") {
        isWatchedVideo = false;
        if (engine::GameObject* next = Child("Image/Buttons/Next")) {
            // Next stays hidden until the result sequence brings it back, either directly in
            // MenuComplete or in CoinFlight once the last coin has landed. Both use this handle
            // instead of searching again.
            NextButton = next->handle();
            next->SetActive(false);
        }
        // Handles are gathered in child order, and MenuComplete relies on that order when it picks
        // entries 0 and 1. Clearing first keeps entries from piling up with each showing.
        AdsObject_WinScreen.clear();
        if (engine::GameObject* ads = Child("Image/Ads")) {
            for (engine::Transform* c : ads->transform()->children()) {
                AdsObject_WinScreen.push_back(c->gameObject().handle());
                c->gameObject().SetActive(false);
            }
        }
        for (int i = 1; i <= 3; ++i) SetChildShown("Image/Star" + std::to_string(i), false);
        SetChildShown("Image/ray", false);
        SetChildShown("Image/piggy", false);
        coinsFlying_ = false;
        // Six coins cover the largest flight: 1 + 2 + 3 for three stars.
        for (int i = 1; i <= 6; ++i) SetChildShown("Image/CoinFly" + std::to_string(i), false);
        scoreShown_.clear();
        if (engine::GameObject* score = Child("Image/Score")) {
            if (auto* text = score->GetComponent<engine::Text>()) text->set_text("0");
        }
    } else if (name == "PuzzlePinGift" || name == "Puzzle_Pin_Gift") {
        Core::IAnalytics::Instance().DevToDevAnalyticsEvent("YouFindPuzzle_Popup", LastPassed());
    }
    SetChildShown("Image/Video", false);
}

void AnimationEventManager::OnDisable() {
    starsRunning_ = false;
    coinsFlying_ = false;
    if (engine::GameObject* video = Child("Image/Video")) video->SetActive(true);
}

// The event menu stays away until the last passed level is above 7.
void AnimationEventManager::Start() {
    if (menuName() == "Event" && LastPassed() <= 7) gameObject()->SetActive(false);
}

void AnimationEventManager::Update() {
    const std::string& name = menuName();
    if (EscapeCloses(name) && engine::Input::GetKeyDown("Escape")) {
        CloseMenu();
        return;
    }
    if (name == "Event") {
        // FacebookSubscribe and YouTubeSubscribe set these flags, so an entry whose reward was
        // taken disappears even while the menu is still open.
        if (PlayerPrefs::GetInt(Keys::OpenFacebookButton) == 1) SetChildShown("Image/Holder/Scroll View/Viewport/Content/f", false);
        if (PlayerPrefs::GetInt(Keys::OpenYouTubeButton) == 1) SetChildShown("Image/Holder/Scroll View/Viewport/Content/y", false);
    }
}

// Reached from the animation event, or straight from Show when the menu has no animator, so work
// placed here must not assume that an animation was played.
void AnimationEventManager::OnFinished() {
    const std::string& name = menuName();
    if (name == "MenuComplete") {
        // Level 13 is also the limit MenuComplete uses for the coin flight. Keep the two equal, or
        // coins would fly to a hidden bank.
        if (LastPassed() > 13) {
            SetChildShown("Image/ray", true);
            SetChildShown("Image/piggy", true);
            if (engine::GameObject* c = Child("Image/piggy/CoinBgImage/PiggyCoinCounter")) {
                if (auto* text = c->GetComponent<engine::Text>()) text->set_text(std::to_string(PlayerPrefs::GetInt(Keys::PiggyBankCoins)));
            }
        }
        // The two coroutines run side by side: the score counts up while the stars appear.
        StartCoroutine(MenuComplete());
        StartCoroutine(MenuCompleteScoring());
        PlayerPrefs::SetInt(Keys::LastPlayedLevel, PlayerPrefs::GetInt(Keys::OpenLevel));
        PlayerPrefs::Save();
    } else if (name == "MenuPlay") {
        for (const char* path : {"Image/Boosters/Boost1", "Image/Boosters/Boost2", "Image/Boosters/Boost3"}) {
            if (engine::GameObject* b = Child(path)) {
                if (auto* icon = b->GetComponent<BoostIcon>()) icon->InitBoost();
            }
        }
    } else if (name == "MenuPause") {
        // Only a running game is paused; in another state the menu leaves the state as it is.
        if (State() == GameState::Playing) SetState(GameState::Pause);
    } else if (name == "MenuFailed") {
        // The second target mark tells whether the score reached the first star's threshold.
        // Without level data the threshold is 0, so a score of 0 already passes.
        TargetCheck(LevelManager::Score >= (LM() && LM()->levelData ? LM()->levelData->star1 : 0), 2);
        PlayerPrefs::SetInt(Keys::isOfferShowOnceAtGameLaunch, 0);
        PlayerPrefs::Save();
    } else if (name == "PrePlay") {
        CloseMenu();
        SetState(GameState::Tutorial);
    } else if (name == "PreFailed") {
        SetChildShown("Banner/Buttons/Video", false);
        CloseMenu();
    } else if (name.find("gratzWord") != std::string::npos || name == "NoMoreMatches") {
        gameObject()->SetActive(false);
    }
}

// Carries out what follows from this menu's name and then hides it. The tests are separate ifs, so
// more than one can act in a single call. The Settings branch may leave early because BackToMap
// hides the menu itself.
void AnimationEventManager::CloseMenu() {
    const std::string name = menuName();
    if (name == "MenuPreGameOver") ShowGameOver();
    if (name == "MenuComplete") {
        // Closing the win menu after level 7 stores 8 as the open level; the openNextLevel flag
        // carries the request across the scene load.
        if (LevelManager* lm = LM()) PlayerPrefs::SetInt(Keys::OpenLevel, lm->currentLevel + 1);
        PlayerPrefs::Save();
        Core::CrosssceneData::openNextLevel = true;
        engine::SceneManager::LoadScene("game");
    }
    if (name == "MenuFailed") SetState(GameState::Map);
    // For the pause menu this is a stop on the way: the state goes from Pause to WaitAfterClose
    // here, and Play then sets Playing.
    if (engine::Engine::Current().activeSceneName() == "game" && State() == GameState::Pause) SetState(GameState::WaitAfterClose);
    // On the title screen the panel only closes.
    if (name == "Settings" && engine::Engine::Current().activeSceneName() != "main") {
        // Settings leads one step outward: from a level back to the map, and from the map to the
        // main scene.
        if (State() != GameState::Map) {
            BackToMap();
            return;
        }
        engine::SceneManager::LoadScene("main");
    }
    if (name == "RewardPowers" && LastPassed() == 11) ShowMenu("GemsShop");
    if (name == "GemsShopNew") SetTo_SOLD_BannerOnOneTimeOffer();
    if (name == "PuzzleScreen") {
        Core::IAnalytics::Instance().DevToDevAnalyticsEvent("HeroPuzzle_LevelList_CloseButton", LastPassed());
        if (InitScript* init = InitScript::Instance.get()) init->OpenMenuPlayPopupAfterClosePuzzleScreen();
    }
    if (name == "Puzzle_Pin_Gift" || name == "PuzzlePinGift")
        Core::IAnalytics::Instance().DevToDevAnalyticsEvent("CloseButton_YouFindPuzzle", LastPassed());
    gameObject()->SetActive(false);
}

// Handles the play button by menu name. For MenuFailed closing is enough, because CloseMenu puts
// the game in the Map state. Names without a branch ignore the call.
void AnimationEventManager::Play() {
    const std::string name = menuName();
    if (name == "MenuPlay") {
        MenuReference::isPiggyPopupOpened = false;
        Click();
        // Without a life the life shop opens over the popup, which stays for the next try.
        if (!GUIUtils::StartGame()) return;
        Core::IAnalytics::Instance().DevToDevAnalyticsEvent("Level_MenuPlay_PlayButton", PlayerPrefs::GetInt(Keys::OpenLevel));
        CloseMenu();
    } else if (name == "MenuPause") {
        Click();
        CloseMenu();
        SetState(GameState::Playing);
    } else if (name == "MenuFailed") {
        Click();
        CloseMenu();
    } else if (name == "MenuPreGameOver") {
        // Its price bought nothing: the menu only closes.
        gameObject()->SetActive(false);
    }
}

void AnimationEventManager::Next() {
    Click();
    CloseMenu();
}

// The failure count is cleared and saved before the restart, so the new attempt starts from zero.
void AnimationEventManager::Again() {
    Click();
    PlayerPrefs::SetInt(Keys::FailedCount, 0);
    PlayerPrefs::Save();
    Core::RestartLevel::Restart();
}

void AnimationEventManager::BackToMap() {
    // The time scale is a global setting, so it is put back to 1 here rather than left for the
    // reloaded scene to inherit.
    engine::Time::set_timeScale(1);
    gameObject()->SetActive(false);
    SetState(GameState::Map);
    PlayerPrefs::SetInt(Keys::FailedCount, 0);
    PlayerPrefs::Save();
    Core::DDOL::Get().isFailedPriviousLevel = true;
    engine::SceneManager::LoadScene("game");
}

void AnimationEventManager::GoOnFailed() {
    // One continue per offer, however often its buttons are tapped.
    if (continuing_) return;
    continuing_ = true;
    if (auto* pre = GetComponent<PreFailed>()) pre->Continue();
}

// Shares continuing_ with GoOnFailed, so the first choice shuts out the other and no interstitial
// can follow a continue. The ad is for players without a store purchase who have passed a level
// above 14.
void AnimationEventManager::GiveUp() {
    if (continuing_) return;
    continuing_ = true;
    Click();
    if (auto* pre = GetComponent<PreFailed>()) pre->Close();
    if (!IsIapBought() && LastPassed() > 14) Core::IAds::Instance().ShowInterstitial("GiveUp");
}

// Continues the level for gems. Too few gems opens the shop before continuing_ is set, so the
// player can come back and tap again. With a label of "x12", a player with 10 gems gets the shop,
// while one with 20 is charged 12 and plays on.
void AnimationEventManager::BuyFailed(engine::GameObject* button) {
    if (continuing_) return;
    Click();
    // The price is the one the offer shows; a label without a number falls back to the offer's own
    // price for this failure.
    const LevelManager* lm = LM();
    // Last resort when neither a readable label nor an offer price is found: the manager's cost,
    // or 12 without a manager.
    int fallback = lm ? lm->FailedCost : 12;
    if (const auto* offers = GetComponent<ContinuePlayOffers>()) {
        const auto n = static_cast<std::size_t>(offers->FailureShown());
        if (n <= offers->ContinuePlayWithCoinsAmount.size()) fallback = offers->ContinuePlayWithCoinsAmount[n - 1];
    }
    const engine::Text* label = nullptr;
    if (engine::GameObject* p = Child("Banner/Buttons/Buy/CoinsTakeForContinuePlay")) label = p->GetComponent<engine::Text>();
    else if (button) {
        if (engine::Transform* t = button->transform()->Find("CoinsTakeForContinuePlay")) label = t->gameObject().GetComponent<engine::Text>();
    }
    const int price = NumberIn(label, fallback);
    if (InitScript::Gems < price) {
        ShowCoinShop();
        return;
    }
    // The charge cannot repeat: GoOnFailed sets continuing_ later in this same call, so a second
    // tap is turned away at the top.
    if (InitScript* init = InitScript::Instance.get()) init->SpendGems(price);
    if (engine::GameObject* buy = Child("Banner/Buttons/Buy")) {
        if (auto* b = buy->GetComponent<engine::Button>()) b->set_interactable(false);
    }
    GoOnFailed();
}

// Holds the banner at speed 0 while the player decides. Otherwise the animation would run on to
// OnFinished, which closes the PreFailed menu.
void AnimationEventManager::WaitForGiveUp() {
    // A choice made while the banner was still coming in must not be stopped here: the banner would
    // never run to its end and the level would hang.
    if (State() == GameState::Playing || continuing_) return;
    if (engine::Animator* anim = Anim()) anim->speed = 0;
    // The free continue is offered while the banner waits, when a video can be shown.
    if (menuName() == "PreFailed") SetChildShown("Banner/Buttons/Video", Core::IAds::Instance().IsRewardVideoAvailable());
}

// The two marks for target n are opposites, so both are set on each call and no stale mark stays
// visible.
void AnimationEventManager::TargetCheck(bool check, int n) {
    SetChildShown("Image/TargetCheck" + std::to_string(n), check);
    SetChildShown("Image/TargetUnCheck" + std::to_string(n), !check);
}

// Adds the star earned by a video, saves it only when it beats the stored best, and runs the star
// sequence again. Going from 2 to 3 stars with 2 stored writes 3. isWatchedVideo is set first
// because MenuComplete reads it to skip the coins, the Next button and the puzzle pin on this
// second run.
void AnimationEventManager::EarnStarAfterWatchVideo() {
    isWatchedVideo = true;
    LevelManager* lm = LM();
    if (!lm) return;
    // A level never has more than three stars.
    lm->stars = std::min(3, lm->stars + 1);
    const std::string key = Keys::LevelStarsCount(lm->currentLevel);
    if (PlayerPrefs::GetInt(key) < lm->stars) {
        PlayerPrefs::SetInt(key, lm->stars);
        PlayerPrefs::Save();
    }
    StartCoroutine(MenuComplete());
}

// Shows the stars one by one, then the ad slots, then starts the coin flight or shows Next, and
// last may open the puzzle pin popup. The star count is read once and clamped to 0..3, so it
// cannot ask for a fourth star; without a level manager it is 0.
engine::Routine AnimationEventManager::MenuComplete() {
    starsRunning_ = true;
    const LevelManager* lm = LM();
    const int stars = lm ? std::clamp(lm->stars, 0, 3) : 0;
    Core::IAnalytics::Instance().SetPlayRecord(Core::PlayRecordField::earnedStar, stars);
    Core::IAnalytics::Instance().SetPlayRecord(Core::PlayRecordField::availableCoin_LevelFinished, InitScript::Gems);
    for (int i = 1; i <= stars; ++i) {
        SetChildShown("Image/Star" + std::to_string(i), true);
        ISoundEffects::Instance().PlayOneShot("star_" + std::to_string(i));
        co_await engine::WaitForSeconds(kStarInterval);
    }
    // The second slot needs a result below three stars, no store purchase and a last passed level
    // above 10. The first slot, handled next, needs only a level above 9.
    if (stars <= 2 && !IsIapBought() && AdsObject_WinScreen.size() >= 2) {
        if (engine::GameObject* ad = AdsObject_WinScreen[1].get()) ad->SetActive(LastPassed() > 10);
    }
    if (LastPassed() > 9 && !AdsObject_WinScreen.empty()) {
        if (engine::GameObject* ad = AdsObject_WinScreen[0].get()) ad->SetActive(true);
    }
    // Skipped on the run after a video, and for a level below the stored open level. With a last
    // passed level above 13, Next is left to CoinFlight, so the player cannot move on while coins
    // are still in the air.
    if (!isWatchedVideo && lm && lm->currentLevel >= PlayerPrefs::GetInt(Keys::OpenLevel)) {
        if (LastPassed() > 13) StartCoinFlying();
        else if (engine::GameObject* next = NextButton.get()) next->SetActive(true);
    }
    starsRunning_ = false;
    if (LastPassed() > 1 && stars == 3 && !isWatchedVideo) {
        // The player sees the result (and the bank fill) first; the found pin follows a moment later.
        co_await engine::WaitWhile([this] { return coinsFlying_; });
        co_await engine::WaitForSeconds(kPinPopupDelay);
        // The callback may be unset. It is asked only after the waits, and its answer decides
        // whether the popup opens.
        if (findPuzzlePin && findPuzzlePin()) ShowMenu("PuzzlePinGift");
    }
}

// Counts the label up in steps of kScoreStep and then writes the exact score, because the loop
// stops at the last full step. A score of two and a half steps shows 0, one step, two steps and
// then the score. scoreShown_ records the same values separated by spaces; when the score is a
// whole number of steps, its last value appears twice.
engine::Routine AnimationEventManager::MenuCompleteScoring() {
    engine::Text* label = nullptr;
    if (engine::GameObject* score = Child("Image/Score")) label = score->GetComponent<engine::Text>();
    // Copied once, so the count has a fixed end even if the static score changes between frames.
    const int score = LevelManager::Score;
    for (int shown = 0; shown <= score; shown += kScoreStep) {
        scoreShown_ += (scoreShown_.empty() ? "" : " ") + std::to_string(shown);
        if (label) label->set_text(std::to_string(shown));
        co_await engine::WaitForSeconds(0.00001f);
    }
    scoreShown_ += (scoreShown_.empty() ? "" : " ") + std::to_string(score);
    if (label) label->set_text(std::to_string(score));
}

void AnimationEventManager::StartCoinFlying() { StartCoroutine(CoinFlight()); }

engine::Routine AnimationEventManager::CoinFlight() {
    // Each star tier sends its coins from the star into the bank: one, two, then three coins, so
    // one, two and three stars put 1, 3 and 6 coins in. The count rises as each coin lands.
    coinsFlying_ = true;
    coinsLanded_ = 0;
    const LevelManager* lm = LM();
    const int stars = lm ? std::clamp(lm->stars, 0, 3) : 0;
    int launched = 0;
    // Coins are numbered straight through the tiers: coin 1 leaves Star1, coins 2 and 3 leave
    // Star2, and coins 4 to 6 leave Star3.
    for (int tier = 1; tier <= stars; ++tier) {
        for (int k = 0; k < tier; ++k) {
            ++launched;
            // A coin that could not fly was already counted by LaunchCoin, so no pause is spent on
            // it.
            if (LaunchCoin(launched, tier)) co_await engine::WaitForSeconds(kCoinInterval);
        }
    }
    // Coins may land while others are still being launched, so the total is compared only after
    // the loop. With no stars both counts are 0 and the wait below ends at once.
    coinsLaunched_ = launched;
    co_await engine::WaitUntil([this] { return coinsLanded_ >= coinsLaunched_; });
    coinsFlying_ = false;
    if (engine::GameObject* next = NextButton.get()) next->SetActive(true);
}

// Sends one coin off from its star and returns whether it is flying. A missing coin object or
// component still pays into the bank and counts as landed; otherwise CoinFlight would wait for it
// forever and Next would stay hidden.
bool AnimationEventManager::LaunchCoin(int coinNumber, int tier) {
    engine::GameObject* coin = Child("Image/CoinFly" + std::to_string(coinNumber));
    auto* fly = coin ? coin->GetComponent<CoinFlyToPiggyBank>() : nullptr;
    if (!fly) {
        CoinLanded();
        return false;
    }
    if (const engine::GameObject* star = Child("Image/Star" + std::to_string(tier)))
        coin->transform()->SetLocalPosition(star->transform()->localPosition());
    engine::Handle<AnimationEventManager> self(this);
    // Set before LetSGo starts the flight, so the landing cannot be missed. The handle covers a
    // coin that arrives after the menu is gone.
    fly->onReach = [self] {
        if (AnimationEventManager* menu = self.get()) menu->CoinLanded();
    };
    fly->LetSGo();
    return true;
}

// Pays in one coin, then makes the bank jump to 1.18 and shrink back to 1. The landed count rises
// even when the bank is full or its picture is missing, because CoinFlight waits for that count.
void AnimationEventManager::CoinLanded() {
    AddCoinToPiggyBank(1);
    ISoundEffects::Instance().PlayOneShot("cash");
    if (engine::GameObject* pig = Child("Image/piggy")) {
        pig->transform()->SetLocalScale({1.18f, 1.18f, 1});
        engine::Tweens::Scale(*pig->transform(), 1.0f, 0.15f);
    }
    ++coinsLanded_;
}

// Caps the stored total at the bank's capacity, which is 30 unless another is stored. From 28
// coins, a flight of six stores 29, then 30, and stays there; the surplus is dropped.
void AnimationEventManager::AddCoinToPiggyBank(int amount) {
    const int limit = PlayerPrefs::GetInt(Keys::PiggyBankLimit, 30);
    PlayerPrefs::SetInt(Keys::PiggyBankCoins, std::min(limit, PlayerPrefs::GetInt(Keys::PiggyBankCoins) + amount));
    PlayerPrefs::Save();
    refresh_piggyBankCoins();
}

void AnimationEventManager::refresh_piggyBankCoins() {
    if (engine::GameObject* c = Child("Image/piggy/CoinBgImage/PiggyCoinCounter")) {
        if (auto* text = c->GetComponent<engine::Text>()) text->set_text(std::to_string(PlayerPrefs::GetInt(Keys::PiggyBankCoins)));
    }
}

void AnimationEventManager::BuyPiggyBank(int coinCount) {
    Click();
    // The bank's product follows its capacity; any other capacity sells nothing.
    const int limit = PlayerPrefs::GetInt(Keys::PiggyBankLimit, 30);
    if (limit != 30 && limit != 60) return;
    InitScript::waitedPurchaseGems = coinCount;
    // The capacity is captured by value, so the reward matches the product that was ordered even
    // if the stored limit changes before the store answers.
    Core::IStore::Instance().BuyProduct(limit == 30 ? "offer_piggybank_41" : "offer_piggybank_42", [limit](bool purchased) {
        if (!purchased) {
            InitScript::waitedPurchaseGems = 0;
            return;
        }
        if (InitScript* init = InitScript::Instance.get()) limit == 30 ? init->PurchaseSucceded30PiggyBank() : init->PurchaseSucceded60PiggyBank();
    });
}

// Trades a video for a reward chosen by menu name; a menu without a reward just closes. The reward
// is noted in InitScript before the video starts, because ShowReward is later called without being
// told which one is due.
void AnimationEventManager::ShowAds() {
    const std::string name = menuName();
    InitScript* init = InitScript::Instance.get();
    Core::RewardsType reward = Core::RewardsType::GetGoOn;
    if (name == "PreFailed") reward = Core::RewardsType::GetGoOn;
    else if (name == "LiveShop") reward = Core::RewardsType::GetLifes;
    else if (name == "GemsShop") reward = Core::RewardsType::GetGems;
    else {
        CloseMenu();
        return;
    }
    if (init) init->currentReward = reward;
    CloseMenu();
    engine::Handle<AnimationEventManager> self(this);
    // The reward kind is captured as well as stored, so the choice to bring back the PreFailed
    // menu does not depend on what InitScript holds by then.
    Core::IAds::Instance().ShowRewardedVideo(name, [self, reward](bool completed) {
        InitScript* economy = InitScript::Instance.get();
        if (completed) {
            if (economy) economy->ShowReward();
            return;
        }
        // A continue video that did not run leaves the player the choice again.
        if (reward == Core::RewardsType::GetGoOn && State() == GameState::PreFailed) ShowMenu("PreFailed");
    });
}

void AnimationEventManager::SetSwitches() {
    Switch(Keys::Sound, engine::AudioMixer::kSoundVolume, "Sound/Sound/SoundOff", "Sound/Sound");
    Switch(Keys::Music, engine::AudioMixer::kMusicVolume, "Music/Music/MusicOff", "Music/Music");
}

// Displays a stored setting without changing it. A key that was never written counts as on; the
// off mark and the enabled picture are opposites.
void AnimationEventManager::Switch(std::string_view storeKey, std::string_view, std::string_view offPath,
                                   std::string_view picturePath) {
    const bool on = PlayerPrefs::GetInt(storeKey, 1) > 0;
    SetChildShown(offPath, !on);
    if (engine::GameObject* picture = Child(picturePath)) {
        if (auto* image = picture->GetComponent<engine::UIImage>()) image->set_enabled(on);
    }
}

// Flips a setting, taking the visibility of its off mark as the current state. If the mark is
// showing, the setting turns on: mixer value 1, mark hidden, parent picture enabled, 1 stored. The
// stored number is the mixer value cut to an int, and Switch reads anything above zero as on.
void AnimationEventManager::Toggle(engine::GameObject* off, std::string_view mixerName, std::string_view storeKey) {
    if (!off) return;
    const bool turnOn = off->activeSelf();
    const float value = turnOn ? 1.0f : engine::AudioMixer::kMinDecibels;
    if (engine::AudioSystem* audio = engine::AudioSystem::Instance()) audio->Mixer().SetFloat(mixerName, value);
    off->SetActive(!turnOn);
    if (engine::Transform* parent = off->transform()->parent()) {
        if (auto* image = parent->gameObject().GetComponent<engine::UIImage>()) image->set_enabled(turnOn);
    }
    PlayerPrefs::SetInt(storeKey, static_cast<int>(value));
    PlayerPrefs::Save();
}

void AnimationEventManager::SoundOff(engine::GameObject* off) {
    Click();
    Toggle(off, engine::AudioMixer::kSoundVolume, Keys::Sound);
}

void AnimationEventManager::MusicOff(engine::GameObject* off) {
    Click();
    Toggle(off, engine::AudioMixer::kMusicVolume, Keys::Music);
}

// The rated flag is stored as soon as the page is requested, since no answer comes back about an
// actual rating. A RateURL set on InitScript wins over the built-in address.
void AnimationEventManager::GoRate() {
    const InitScript* init = InitScript::Instance.get();
    Core::IStore::Instance().OpenURL(init && !init->RateURL.empty() ? init->RateURL : "market://details?id=com.glintfield.game");
    PlayerPrefs::SetInt(Keys::Rated, 1);
    PlayerPrefs::Save();
    CloseMenu();
}

void AnimationEventManager::FacebookSubscribe() {
    Core::IStore::Instance().OpenURL(FacebookURL);
    // The reward is given once per page.
    if (PlayerPrefs::GetInt(Keys::OpenFacebookButton) == 1) return;
    // Saved before the gems are added, so a later tap opens the page again but adds nothing.
    PlayerPrefs::SetInt(Keys::OpenFacebookButton, 1);
    PlayerPrefs::Save();
    if (InitScript* init = InitScript::Instance.get()) init->AddGems(5);
    Core::IAnalytics::Instance().Event_CurrencyAccrual(5, "Coin", Core::AccrualType::earned);
}

// Follows the same one-time rule as the Facebook page under its own key, so each page can pay its
// 5 gems once.
void AnimationEventManager::YouTubeSubscribe() {
    Core::IStore::Instance().OpenURL(YouTubeURL);
    if (PlayerPrefs::GetInt(Keys::OpenYouTubeButton) == 1) return;
    PlayerPrefs::SetInt(Keys::OpenYouTubeButton, 1);
    PlayerPrefs::Save();
    if (InitScript* init = InitScript::Instance.get()) init->AddGems(5);
    Core::IAnalytics::Instance().Event_CurrencyAccrual(5, "Coin", Core::AccrualType::earned);
}

void AnimationEventManager::ShowCoinShop() {
    if (MenuReference* m = Menus()) m->OpenGemsShop();
}

// Refills lives for the price on the button's Price label, or for kRefillPrice when that cannot be
// read. Too few gems opens the shop and leaves this menu open for another try.
void AnimationEventManager::BuyLife(engine::GameObject* button) {
    Click();
    const engine::Text* label = nullptr;
    if (button) {
        if (engine::Transform* t = button->transform()->Find("Price")) label = t->gameObject().GetComponent<engine::Text>();
    }
    const int price = NumberIn(label, LifeShop::kRefillPrice);
    if (InitScript::Gems < price) {
        ShowCoinShop();
        return;
    }
    if (InitScript* init = InitScript::Instance.get()) {
        init->SpendGems(price);
        init->RestoreLifes();
    }
    CloseMenu();
}

// Opens the life shop only while lives are below the cap; at the cap the tap just clicks.
void AnimationEventManager::BuyLifeShop() {
    Click();
    const InitScript* init = InitScript::Instance.get();
    if (init && InitScript::lifes < init->CapOfLife) ShowMenu("LiveShop");
}

// The callback runs last, after the menu has closed. With too few gems the call ends in the gem
// shop and the callback is not run, so callers must not wait for it.
void AnimationEventManager::BuyBoost(Core::BoostType boostType, int price, int count, std::function<void()> callback) {
    Click();
    if (InitScript::Gems < price) {
        BuyGems();
        return;
    }
    if (InitScript* init = InitScript::Instance.get()) {
        init->SpendGems(price);
        init->BuyBoost(boostType, price, count);
    }
    // A pack bought in the middle of a level goes into its play record.
    if (State() == GameState::Playing) Core::IAnalytics::Instance().AddBoosterBought(Core::BoostTypeName(boostType), count);
    CloseMenu();
    if (callback) callback();
}

// Orders a pack from the store: the pack object's name is the product and its Count label the gem
// amount. The amount is parked in waitedPurchaseGems before the order and put back to 0 if the
// purchase fails.
void AnimationEventManager::Buy(engine::GameObject* pack) {
    const engine::Text* label = nullptr;
    if (pack) {
        if (engine::Transform* t = pack->transform()->Find("Count")) label = t->gameObject().GetComponent<engine::Text>();
    }
    InitScript::waitedPurchaseGems = NumberIn(label, 0);
    const std::string product = pack ? pack->name() : "coins";
    CloseMenu();
    // The callback captures nothing from the menu, which is already closed when the store is
    // asked.
    Core::IStore::Instance().BuyProduct(product, [](bool purchased) {
        if (!purchased) {
            InitScript::waitedPurchaseGems = 0;
            return;
        }
        if (InitScript* init = InitScript::Instance.get()) init->PurchaseSucceded();
    });
}

void AnimationEventManager::BuyGems() {
    Click();
    ShowCoinShop();
}

// Works like Buy, but takes amount and product from the caller. The purchase is completed even if
// the menu is gone by then; only the step to the next offer needs the menu, hence the handle.
void AnimationEventManager::PrefailedBannerBuy(int coinAmount, std::string_view bannerInAppID) {
    InitScript::waitedPurchaseGems = coinAmount;
    engine::Handle<AnimationEventManager> self(this);
    Core::IStore::Instance().BuyProduct(bannerInAppID, [self](bool purchased) {
        if (!purchased) {
            InitScript::waitedPurchaseGems = 0;
            return;
        }
        if (InitScript* init = InitScript::Instance.get()) init->PurchaseSucceded();
        // The next banner offers the bigger pack.
        if (AnimationEventManager* menu = self.get()) {
            if (auto* offers = menu->GetComponent<ContinuePlayOffers>()) offers->Banner_Purchase_Success();
        }
    });
}

// The name is copied into a static string, because the view passed in need not outlive this call
// while the store's answer may come later.
void AnimationEventManager::GemShopNew(std::string_view productName) {
    InitScript::ProductNameFromNewGemShop = std::string(productName);
    Core::IStore::Instance().BuyProduct(productName, [](bool purchased) {
        if (purchased) {
            if (InitScript* init = InitScript::Instance.get()) init->PurchaseSuccededFromNewGemShop();
        }
    });
}

void AnimationEventManager::SetTo_SOLD_BannerOnOneTimeOffer() {}

void AnimationEventManager::ScrollGemsShopToBottomLast() {
    if (engine::GameObject* scroll = Child("Scroll View")) {
        if (auto* s = scroll->GetComponent<engine::ScrollRect>()) s->set_verticalNormalizedPosition(0);
    }
}

// Toggles the menu itself, so a second call undoes the first; the tutorial callback, if set, runs
// both times.
void AnimationEventManager::Info() {
    Click();
    if (showTutorialPages) showTutorialPages();
    gameObject()->SetActive(!gameObject()->activeSelf());
}

void AnimationEventManager::ShowInfo() {
    if (engine::GameObject* info = engine::GameObject::Find("CanvasGlobal")) {
        if (engine::Transform* t = info->transform()->Find("BoostInfo")) t->gameObject().SetActive(true);
    }
}

void AnimationEventManager::OpneMenu(engine::GameObject* menu) {
    if (menu) menu->SetActive(!menu->activeSelf());
}

// Leaves the Tutorial state that PrePlay set and starts the actual play.
void AnimationEventManager::PlayTutorial() { SetState(GameState::Playing); }

// CloseMenu calls this for MenuPreGameOver and afterwards hides the same object once more, which
// changes nothing.
void AnimationEventManager::ShowGameOver() {
    ISoundEffects::Instance().PlayOneShot("gameOver_2");
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        if (engine::Transform* t = canvas->transform()->Find("MenuGameOver")) t->gameObject().SetActive(true);
    }
    gameObject()->SetActive(false);
}

void AnimationEventManager::SwishSound() { ISoundEffects::Instance().PlayOneShot("swish_2"); }

// Has an effect only while the level manager's test flag is on.
void AnimationEventManager::magicallyLevelComplete() {
    LevelManager* lm = LM();
    if (lm && lm->TestGameButtonEnable) lm->magicallyLevelComplete();
}

void AnimationEventManager::RateForPuzzle() { ShowMenu("PuzzleScreen"); }

void AnimationEventManager::OfferwallADs() { Core::IMetaPanels::Instance().OpenOfferWall(); }

// Leaves without going through CloseMenu, so the popup's close event is not logged next to the
// continue event.
void AnimationEventManager::ContinuePuzzleButton() {
    Core::IAnalytics::Instance().DevToDevAnalyticsEvent("ContinueButton_YouFindPuzzle", LastPassed());
    engine::SceneManager::LoadScene("MainGame");
}

}  // namespace Glintfield::Scripts::GUI
