#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "match3/bot/BotPlayer.h"
#include "match3/core/LevelManager.h"
#include "match3/items/ItemIdle.h"
#include "match3/items/PieceEffects.h"
#include "match3/system/ObjectPooler.h"
#include "match3/targets/ScorePopup.h"
#include "platform/engine/AllEngine.h"
#include "platform/engine/Prefabs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"

using namespace Glintfield::Scenes;
namespace Scripts = Glintfield::Scripts;

namespace {

HostConfig Headless() {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 5;
    c.memoryStore = true;
    return c;
}

// What a shipped level shows while a move's pieces go: every pop-up has its number, sparks burst,
// the praise words are there to be shown, and resting pieces breathe.
TEST(BoardEffects, AMoveShowsScorePopupsAndSparksOnAShippedLevel) {
    GameHost host(Headless());
    host.StartFirstScene();
    // A returning player (a first run goes into level 1 and its lesson).
    engine::PlayerPrefs::SetInt(Scripts::Core::Keys::LastPassedLevelNumber, 8);
    std::string error;
    ASSERT_TRUE(StartMatch3Level(7, error)) << error;
    ASSERT_TRUE(host.driver().RunUntil([] { return Scripts::Bot::BotPlayer::ReadyToMove(); }, 10));
    Scripts::Core::LevelManager* lm = Scripts::Core::LM();
    ASSERT_NE(lm, nullptr);

    EXPECT_EQ(lm->gratzWords.size(), 4u);
    for (const auto& word : lm->gratzWords) {
        ASSERT_TRUE(word.alive());
        const auto* text = word->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text().empty());
    }
    EXPECT_TRUE(engine::Prefabs::Has(Scripts::Items::PieceEffects::kReplace));
    ASSERT_TRUE(Scripts::System::Pool::ObjectPooler::Instance.alive());
    EXPECT_TRUE(Scripts::System::Pool::ObjectPooler::Instance->HasPool("FireworkSplash"));

    int breathing = 0;
    for (auto* idle : host.engine().FindObjectsOfType<Scripts::Items::ItemIdle>()) breathing += idle->depth() > 0 ? 1 : 0;
    EXPECT_GT(breathing, 40) << "pieces at rest breathe";

    // The bot moves once it has seen the board at rest for a moment, as a player does.
    Scripts::Bot::BotPlayer bot;
    ASSERT_TRUE(host.driver().RunUntil([&] { return bot.Step(&error); }, 2)) << error;
    int popups = 0, emptyPopups = 0, sparks = 0;
    host.driver().RunUntil([&] {
        for (auto* popup : host.engine().FindObjectsOfType<Scripts::TargetScripts::ScorePopup>()) {
            const auto* text = popup->GetComponent<engine::Text>();
            const auto* parent = popup->transform()->parent();
            ++popups;
            if (!text || text->text() != std::to_string(popup->value) || !parent || parent->gameObject().name() != "CanvasScore") {
                ++emptyPopups;
            }
        }
        for (auto* ps : host.engine().FindObjectsOfType<engine::ParticleSystem>()) sparks += ps->particleCount() > 0 ? 1 : 0;
        return false;
    }, 1.0f);
    EXPECT_GT(popups, 0);
    EXPECT_EQ(emptyPopups, 0);
    EXPECT_GT(sparks, 0);
}

}  // namespace
