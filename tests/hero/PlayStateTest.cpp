/*
 * Checks the rules of the hero game on real components, with lambdas in place of the screens they
 * would open. Each test gets its own engine and an in-memory store, builds the objects it needs by
 * hand, and then calls the component or runs a frame. The rules covered are backgrounds by level,
 * level types, the end of a game, the level selector's pages, and the problems reported for a
 * faulty level file.
 */
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "hero/GameManager.h"
#include "hero/HeroLevelAsset.h"
#include "hero/LevelManager.h"
#include "hero/LevelSelector.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

using namespace Glintfield::HeroGame;
using Manager::LEVEL_TYPE;
using Manager::LevelManager;
namespace Keys = Glintfield::Scripts::Core::Keys;

namespace {
// The engine is a member, so it exists before SetUp and before any object that a test creates.
struct HeroFixture : ::testing::Test {
    engine::Engine engine;
    void SetUp() override { engine::PlayerPrefs::UseMemory(); }
};
}  // namespace

TEST_F(HeroFixture, BackgroundsFollowTheLevelRange) {
    // The rows sit on the edges of the ranges: 25 is the last level of the first background, 26
    // already shows the second, and 75 is still the third. 0 and 76 lie just outside.
    struct Case {
        int level;
        bool b1, b2, b3;
    } cases[] = {{1, true, false, false}, {25, true, false, false}, {26, false, true, false}, {75, false, false, true},
                 {76, true, true, false}, {0, true, true, false}};
    // Each row gets new objects, so what one level switched off cannot carry over to the next.
    for (const Case& c : cases) {
        auto* a = engine::GameObject::Create("bg1");
        auto* b = engine::GameObject::Create("bg2");
        auto* d = engine::GameObject::Create("bg3");
        d->SetActive(false);  // outside 1..75 the scene's own choice stays
        LevelManager::ShowBackgrounds(c.level, a, b, d);
        EXPECT_EQ(a->activeSelf(), c.b1) << c.level;
        EXPECT_EQ(b->activeSelf(), c.b2) << c.level;
        EXPECT_EQ(d->activeSelf(), c.b3) << c.level;
    }
}

TEST_F(HeroFixture, LevelTypeOutsideTheListIsCoin) {
    auto* go = engine::GameObject::Create("lm");
    go->SetActive(false);
    auto* lm = go->AddComponent<LevelManager>();
    // Levels count from 1, so level 1 reads entry 0. With two entries, 3 is the first level past
    // the end and 0 the first before the start.
    lm->levelTypeLst = {LEVEL_TYPE::GOBLIN, LEVEL_TYPE::PRINCESS};
    EXPECT_EQ(lm->TypeOf(1), LEVEL_TYPE::GOBLIN);
    EXPECT_EQ(lm->TypeOf(2), LEVEL_TYPE::PRINCESS);
    for (int outside : {0, -3, 3, 1000}) EXPECT_EQ(lm->TypeOf(outside), LEVEL_TYPE::COIN) << outside;
}

TEST_F(HeroFixture, TheFirstEndingStandsAndLivesNeverGoBelowZero) {
    auto* gm = engine::GameObject::Create("gm")->AddComponent<GameManager>();
    // -1 is no life count the game shows, so the later check for 0 proves that the callback ran.
    int overs = 0, wins = 0, lifeShown = -1;
    gm->showGameOver = [&] { ++overs; };
    gm->showGameClear = [&] { ++wins; };
    gm->showLife = [&](int life) { lifeShown = life; };
    gm->GameWin();
    gm->GameWin();
    gm->GameOver();  // lava reaching the gold after the win: refused
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(overs, 0);
    EXPECT_FALSE(gm->isGameOver);
    // Without the reset the win above would still stand, and the GameOver below would be refused.
    // The life count is set afterwards so that the reset cannot overwrite it.
    gm->ResetPara();
    gm->_life = 1;
    gm->LoseLife();
    // The first loss takes 1 to 0, and the second has to leave it at 0.
    gm->LoseLife();
    EXPECT_EQ(gm->_life, 0);
    EXPECT_EQ(lifeShown, 0);
    gm->GameOver();
    gm->GameWin();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(wins, 1);
}

TEST_F(HeroFixture, SelectorOpensOnThePageOfTheHighestOpenLevel) {
    // The selector shows 20 levels a page, so 45 lies on the page with index 2, which runs from 41
    // to 60; the label counts from 1 and reads PAGE 3.
    engine::PlayerPrefs::SetInt(Keys::LockLevel, 45);
    auto* root = engine::GameObject::Create("Selector");
    // Kept inactive until its fields, slots and callback are in place, because the selector fills
    // its page from them once it is active.
    root->SetActive(false);
    auto* selector = root->AddComponent<LevelSelector>();
    selector->totalPage = 4;
    // Neither sprite has a texture; the checks below compare the pointers, so two distinct objects
    // are enough.
    auto lockPic = std::make_shared<engine::Sprite>(nullptr, engine::RectInt{}, engine::Vector2{}, 100.0f, "lock", engine::Vector4{}, true);
    auto openPic = std::make_shared<engine::Sprite>(nullptr, engine::RectInt{}, engine::Vector2{}, 100.0f, "open", engine::Vector4{}, true);
    selector->lockLevel = lockPic;
    selector->unlockLevel = openPic;
    auto* page = engine::GameObject::Create("PageText", root->transform())->AddComponent<engine::Text>();
    selector->pageText = engine::Handle<engine::Text>(page);
    auto* holder = engine::GameObject::Create("Holder", root->transform());
    // The test looks up these two children by name, so the names must match on both sides.
    for (int j = 0; j < LevelSelector::kSlots; ++j) {
        auto* slot = engine::GameObject::Create("Slot", holder->transform());
        engine::GameObject::Create("LevelText", slot->transform())->AddComponent<engine::Text>();
        engine::GameObject::Create("Panel", slot->transform())->AddComponent<engine::UIImage>();
    }
    std::vector<int> opened;
    selector->openLevel = [&](int level) { opened.push_back(level); };
    root->SetActive(true);
    engine.Frame(0.02f);
    EXPECT_EQ(selector->currentPage, 2);
    EXPECT_EQ(page->text(), "PAGE 3");
    auto slot = [&](int j) { return holder->transform()->GetChild(j); };
    EXPECT_EQ(slot(0)->Find("LevelText")->gameObject().GetComponent<engine::Text>()->text(), "41");
    EXPECT_EQ(slot(4)->Find("Panel")->gameObject().GetComponent<engine::UIImage>()->sprite, openPic);   // 45
    EXPECT_EQ(slot(5)->Find("Panel")->gameObject().GetComponent<engine::UIImage>()->sprite, lockPic);   // 46
    // LoadLevel takes the slot number counted from 1: on this page 6 means level 46, which is
    // locked and opens nothing, while 5 means level 45.
    selector->LoadLevel(6);
    selector->LoadLevel(5);
    EXPECT_EQ(opened, std::vector<int>{45});
    // The first step goes from index 2 to 3, the last of the four pages, and the second must stay
    // there.
    selector->NextPage();
    selector->NextPage();
    EXPECT_EQ(selector->currentPage, 3);  // the last page stops the pager
}

TEST_F(HeroFixture, LevelFileProblemsNameTheFileAndTheField) {
    // Each object carries its own faults, and the third has three at once, so the build must go on
    // after a problem and collect them all.
    const nlohmann::json level = nlohmann::json::parse(R"({"objects": [
        {"name": "Pin 1", "prefab": "Pin", "length": "long"},
        {"name": "Goblin", "prefab": "Goblin", "components": {"Goblin": {"type": "AXE"}, "Dragon": {}}},
        {"prefab": "Wall", "layer": "Sky", "position": [1]},
        {"name": "Thing", "prefab": "Teleporter"}]})");
    std::vector<HeroLevelProblem> problems;
    auto* root = engine::GameObject::Create("Level 99");
    HeroLevelAsset::Build(level, *root, "levels/Level 99.json", &problems);
    std::vector<std::string> text;
    for (const auto& p : problems) text.push_back(p.ToString());
    // The order is part of the check. Dragon comes before Goblin although the text has them the
    // other way round, because nlohmann::json keeps an object's keys sorted.
    const std::vector<std::string> expected = {
        "levels/Level 99.json: field 'objects[0].length': must be a number",
        "levels/Level 99.json: field 'objects[1].components.Dragon': no component named 'Dragon'",
        "levels/Level 99.json: field 'objects[1].components.Goblin.type': 'AXE' is not one of NO_WEAPON, SWORD, BOW",
        "levels/Level 99.json: field 'objects[2].name': every object needs a name",
        "levels/Level 99.json: field 'objects[2].layer': no physics layer named 'Sky'",
        "levels/Level 99.json: field 'objects[2].position': must be a list of two numbers [x, y]",
        "levels/Level 99.json: field 'objects[3].prefab': no kind named 'Teleporter'",
    };
    EXPECT_EQ(text, expected);
}
