// The level map in the match-3 scene: which points are open, where the character stands, the
// walk after a win, and the camera.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/CrosssceneData.h"
#include "core/Keys.h"
#include "match3/map/LevelsMap.h"
#include "match3/map/MapCamera.h"
#include "platform/engine/AllEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameHost.h"

using namespace Glintfield::Scenes;
namespace Map = Glintfield::Scripts::MapScripts;
namespace Keys = Glintfield::Scripts::Core::Keys;
using Glintfield::Scripts::Core::CrosssceneData;

namespace {

HostConfig Headless() {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 2;
    c.memoryStore = true;
    return c;
}

class LevelMap : public ::testing::Test {
protected:
    // Opens the map with these stars stored (level -> stars).
    void Open(const std::map<int, int>& stars, bool won = false) {
        // The order matters: the host sets up the store, the stars go into it, and the scene is
        // loaded last, because the map works out its open points and the character's place from
        // what is stored by then.
        host_ = std::make_unique<GameHost>(Headless());
        ASSERT_TRUE(host_->ok()) << host_->error();
        // Without this mark the game takes the player for a new one and goes straight into level 1
        // instead of resting on the map.
        engine::PlayerPrefs::SetInt(Keys::NotFirstTime, 1);
        for (const auto& [level, s] : stars) engine::PlayerPrefs::SetInt(Keys::LevelStarsCount(level), s);
        CrosssceneData::win = won;
        // The event is static on LevelsMap, so it can be subscribed to before the scene exists.
        // Doing it before the load also catches a level announced while the map is being set up,
        // which the quiet-placement tests rely on.
        reached_ = Map::LevelsMap::LevelReached.Subscribe([this](const auto& args) { reached_numbers_.push_back(args.Number); });
        host_->engine().LoadSceneNow("game");
        host_->driver().Frames(2);
    }
    // An unknown number gives a null value instead of an error; a field read from it is null too
    // and equals neither a flag nor a star count, so the calling check fails.
    nlohmann::json Point(int n) {
        const nlohmann::json dump = host_->driver().Dump();
        for (const auto& p : dump["map"]["points"]) {
            if (p["number"] == n) return p;
        }
        return nullptr;
    }
    nlohmann::json MapDump() { return host_->driver().Dump()["map"]; }

    std::unique_ptr<GameHost> host_;
    engine::EventSubscription reached_;
    std::vector<int> reached_numbers_;
};

TEST_F(LevelMap, APointOpensWhenThePreviousLevelHasStarsAndLockedPointsShowNone) {
    // Level 6's stars open 7 but not 6 itself, since 5 has none. The zero stored for 7 counts as
    // no stars and leaves 8 locked, and 8 without stars locks 9 in spite of its own three.
    Open({{6, 2}, {7, 0}, {9, 3}});
    EXPECT_EQ(Point(1)["locked"], false);
    EXPECT_EQ(Point(6)["locked"], true) << "level 5 has no stars";
    EXPECT_EQ(Point(7)["locked"], false);
    EXPECT_EQ(Point(8)["locked"], true);
    EXPECT_EQ(Point(9)["locked"], true);
    EXPECT_EQ(Point(9)["stars"], 0) << "stars stored for a locked point are not shown";
    EXPECT_EQ(engine::GameObject::Find("LevelsMap/Points/Level9/StarsHoster/Star1"), nullptr);
    EXPECT_NE(engine::GameObject::Find("LevelsMap/Points/Level9/Lock"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("LevelsMap/Points/Level7/Lock"), nullptr);
    // The character stands on the newest open level (level 9's stars open level 10).
    EXPECT_EQ(Point(10)["locked"], false);
    EXPECT_EQ(MapDump()["characterLevel"], 10);
}

TEST_F(LevelMap, WithNoStarsOnlyLevelOneIsOpenAndNothingWalks) {
    Open({});
    EXPECT_EQ(Point(1)["locked"], false);
    EXPECT_EQ(Point(2)["locked"], true);
    EXPECT_EQ(MapDump()["characterLevel"], 1);
    EXPECT_EQ(MapDump()["walking"], false);
    EXPECT_TRUE(reached_numbers_.empty());
}

TEST_F(LevelMap, AfterAWinTheCharacterWalksInOneSecondAndAnnouncesTheLevel) {
    // Stars up to level 5 make 6 the newest open level. The win flag makes the character start on
    // 5 and walk there, where the same stars without the flag place it on 6 at once.
    Open({{1, 3}, {2, 3}, {3, 2}, {4, 1}, {5, 1}}, true);
    EXPECT_EQ(MapDump()["walking"], true);
    EXPECT_EQ(MapDump()["characterLevel"], 5);
    EXPECT_TRUE(reached_numbers_.empty());
    // The two waits bracket the one-second walk: at 0.8 s it must still be under way, and within
    // another half second level 6 must be announced.
    host_->driver().RunUntil([] { return engine::Time::time() >= 0.8f; }, 2);
    EXPECT_EQ(MapDump()["walking"], true);
    ASSERT_TRUE(host_->driver().RunUntil([&] { return !reached_numbers_.empty(); }, 0.5f));
    EXPECT_EQ(reached_numbers_, std::vector<int>{6});
    EXPECT_EQ(MapDump()["characterLevel"], 6);
    EXPECT_FALSE(CrosssceneData::win) << "one walk per win";
}

TEST_F(LevelMap, WithoutTheWinFlagTheCharacterIsPlacedQuietly) {
    Open({{1, 3}, {2, 3}, {3, 2}, {4, 1}, {5, 1}});
    EXPECT_EQ(MapDump()["walking"], false);
    EXPECT_EQ(MapDump()["characterLevel"], 6);
    // Ninety frames outlast the one-second walk, so an announcement that merely came late would be
    // noticed too.
    host_->driver().Frames(90);
    EXPECT_TRUE(reached_numbers_.empty());
}

TEST_F(LevelMap, DragStopsAtTheMapsEdgesAndAFlickGlidesAndSlowsDown) {
    Open({});
    engine::Camera* cam = engine::Camera::main();
    auto* mapCam = Map::LevelsMap::_instance->MapCamera.get();
    ASSERT_TRUE(cam && mapCam);
    const engine::Rect bounds = mapCam->Bounds;
    // The camera's position is the centre of its view and orthographicSize is half the view's
    // height. Its centre can therefore go no lower than the bottom edge plus that half, and no
    // higher than the top edge minus it.
    const float lowest = bounds.y + cam->orthographicSize;
    EXPECT_NEAR(cam->transform()->position().y, lowest, 0.01f) << "level 1 is at the bottom: the camera rests on the edge";
    // Pulling the map down would show below its edge: the camera stays.
    host_->driver().Drag({360, 300}, {360, 1100}, 0.3f);
    host_->driver().Frames(30);
    EXPECT_NEAR(cam->transform()->position().y, lowest, 0.01f);
    // A quick push up moves the camera up, and it carries on after the release, ever slower.
    host_->driver().Drag({360, 900}, {360, 500}, 0.1f);
    const float released = cam->transform()->position().y;
    EXPECT_GT(released, lowest + 2.0f);
    host_->driver().Frames(1);
    // Compares the first frame after the release with the twelfth: one frame is measured, ten
    // pass, then one more is measured. The first step must be larger than the later one, which
    // shows the glide slowing down.
    const float step1 = cam->transform()->position().y - released;
    host_->driver().Frames(10);
    const float before = cam->transform()->position().y;
    host_->driver().Frames(1);
    const float step2 = cam->transform()->position().y - before;
    EXPECT_GT(step1, 0.0f);
    EXPECT_GT(step1, step2);
    host_->driver().Frames(120);
    const float rest = cam->transform()->position().y;
    host_->driver().Frames(10);
    EXPECT_NEAR(cam->transform()->position().y, rest, 1e-4f) << "the glide comes to a stop";
    // Far up, the top edge holds.
    for (int i = 0; i < 12; ++i) host_->driver().Drag({360, 1100}, {360, 200}, 0.1f);
    host_->driver().Frames(120);
    EXPECT_NEAR(cam->transform()->position().y, bounds.y + bounds.height - cam->orthographicSize, 0.01f);
}

TEST_F(LevelMap, LabelsOfLockedPointsHideTheirTextAndComeBackWhenThePointOpens) {
    Open({});
    auto* label = engine::GameObject::Find("LevelsMap/WorldCanvas/Number");
    ASSERT_NE(label, nullptr);
    engine::GameObject* second = nullptr;
    // The labels all share the name "Number", and a lookup by path returns just one of them. Level
    // 2's label is therefore picked out among its siblings by the text it carries.
    for (engine::Transform* t : label->transform()->parent()->children()) {
        auto* text = t->gameObject().GetComponent<engine::TextMesh>();
        if (text && text->text == "2") second = &t->gameObject();
    }
    ASSERT_NE(second, nullptr);
    host_->driver().Frames(1);
    EXPECT_FALSE(second->GetComponent<engine::TextMesh>()->enabled());
    // Two stars on level 1 open level 2, so its label must be drawn again on the next frame
    // without a scene reload.
    Map::LevelsMap::CompleteLevel(1, 2);
    host_->driver().Frames(1);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_TRUE(second->GetComponent<engine::TextMesh>()->enabled());
    EXPECT_EQ(Point(1)["stars"], 2);
    // Completing a locked level or with a wrong count changes nothing.
    Map::LevelsMap::CompleteLevel(5, 3);
    // The two calls fail for different reasons: level 5 is locked because 4 has no stars, while
    // level 2 is open by now and is refused for the count of 4, past the three stars a level can
    // give.
    Map::LevelsMap::CompleteLevel(2, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::LevelStarsCount(5)), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::LevelStarsCount(2)), 0);
}

}  // namespace
