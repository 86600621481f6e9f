/*
 * Puts the economy on fake services, so a test can run it without a store on disk or the real
 * date. SetUp empties the store, pins the clock and installs the fakes; a test that wants a
 * returning player must store it before Launch, which creates the components that take up the
 * stored values. The recording fakes write to one Journal in the order of the calls, so a test can
 * check both that a call came and what came before it. SetUp may be called again inside a test to
 * start the next case from a fresh store.
 */
#pragma once
// A fresh economy in memory: store, class-wide state, services and a fixed clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CrosssceneData.h"
#include "core/CultureDate.h"
#include "core/IAnalytics.h"
#include "core/ILevelFlow.h"
#include "core/IMenus.h"
#include "core/IOfferWall.h"
#include "core/IOffers.h"
#include "core/ISoundEffects.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/LIFESAddCounter.h"
#include "core/ServerTime.h"
#include "platform/engine/AllEngine.h"
#include "platform/io/Settings.h"
#include "platform/store/PlayerPrefs.h"

namespace gftest {

using namespace Glintfield::Scripts::Core;

struct Journal {
    std::vector<std::string> lines;
    // Compares whole lines, so "Load 50" does not count as "Load 5".
    bool Has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
};

struct RecordingMenus : IMenus {
    explicit RecordingMenus(Journal& j) : journal(j) {}
    Journal& journal;
    void OpenCoinShop() override { journal.lines.push_back("OpenCoinShop"); }
    void ShowPanel(std::string_view name) override {
        journal.lines.push_back("Show " + std::string(name));
        // The base call stays because tests also check that the panel object itself becomes
        // active.
        IMenus::ShowPanel(name);
    }
    void ClosePanel(std::string_view name) override {
        journal.lines.push_back("Close " + std::string(name));
        IMenus::ClosePanel(name);
    }
    void ShowRewardPopup(std::string_view picture) override { journal.lines.push_back("Reward " + std::string(picture)); }
};

struct RecordingAnalytics : IAnalytics {
    explicit RecordingAnalytics(Journal& j) : journal(j) {}
    Journal& journal;
    void DevToDevAnalyticsEvent(std::string_view type, int level) override {
        journal.lines.push_back(std::string(type) + " " + std::to_string(level));
    }
    void Event_CurrencyAccrual(int amount, std::string_view currency, AccrualType type) override {
        // Gives lines such as "Accrual 5 Coin earned"; tests match them exactly, so wording and
        // spaces count.
        journal.lines.push_back("Accrual " + std::to_string(amount) + " " + std::string(currency) + " " +
                                (type == AccrualType::earned ? "earned" : "purchased"));
    }
};

struct FakeOffers : IOffers {
    bool popupShown = false;
    bool AnyOfferPopupShown() const override { return popupShown; }
};

struct FakeLevelFlow : ILevelFlow {
    explicit FakeLevelFlow(Journal& j) : journal(j) {}
    Journal& journal;
    // Reaches CrosssceneData::totalLevels on Launch; with 50, a popup for level 51 must not load.
    int levels = 50;
    void PrepareGame() override { journal.lines.push_back("PrepareGame"); }
    void MenuPlayLoadLevel(int n) override { journal.lines.push_back("Load " + std::to_string(n)); }
    int GetLastLevelNum() const override { return levels; }
};

class EconomyTest : public ::testing::Test {
protected:
    // The clock every test runs at.
    static DateTime Now() { return DateTime::FromCivil(2026, 6, 1, 12, 0, 0); }
    // Ago(4000) is 10:53:20 on the same day; a negative argument gives a date ahead of the clock.
    static std::string Ago(double seconds) { return CultureDate::Format(Now().AddSeconds(-seconds)); }

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        // Has to come before the override below, which it would otherwise drop.
        engine::Settings::Reset();
        engine::Settings::Override(ServerTime::kTestDateSetting, CultureDate::Format(Now()));
        // Also kept as a member, so a test can switch popupShown after the service is installed.
        offers = std::make_shared<FakeOffers>();
        IMenus::SetInstance(std::make_shared<RecordingMenus>(journal));
        IAnalytics::SetInstance(std::make_shared<RecordingAnalytics>(journal));
        IOffers::SetInstance(offers);
        ILevelFlow::SetInstance(std::make_shared<FakeLevelFlow>(journal));
    }
    // Takes the fixed date away again, so it does not reach tests outside this fixture.
    void TearDown() override { engine::Settings::Reset(); }

    // A returning player: launched before, with these lives and timer, away since `secondsAgo`.
    static void StoreReturningPlayer(int lives, double secondsAgo, float restTimer = 0, bool infinite = false) {
        // Without this flag the launch counts as the first one and fills in starting values.
        engine::PlayerPrefs::SetInt(Keys::Lauched, 1);
        engine::PlayerPrefs::SetInt(Keys::Lifes, lives);
        engine::PlayerPrefs::SetInt(Keys::Gems, 100);
        engine::PlayerPrefs::SetString(Keys::DateOfExit, Ago(secondsAgo));
        engine::PlayerPrefs::SetFloat(Keys::RestLifeTimer, restTimer);
        engine::PlayerPrefs::SetInt(Keys::isInfiniteLifeEnable, infinite ? 1 : 0);
    }

    // The clock, the economy and the lives counter, as the map scene holds them.
    void Launch() {
        clock = engine::GameObject::Create("ServerTime")->AddComponent<ServerTime>();
        init = engine::GameObject::Create("InitScript")->AddComponent<InitScript>();
        counter = engine::GameObject::Create("Lifes")->AddComponent<LIFESAddCounter>();
    }

    // Before the engine: the recording services it holds write here until it is gone.
    Journal journal;
    engine::Engine engine;
    std::shared_ptr<FakeOffers> offers;
    // Borrowed pointers: the engine holds the objects, so these are invalid after a Destroy until
    // Launch sets them again.
    ServerTime* clock = nullptr;
    InitScript* init = nullptr;
    LIFESAddCounter* counter = nullptr;
};

}  // namespace gftest
