/*
 * Checks SkeletonAnimation, which builds a tree of part objects from SkeletonData and poses it
 * with clips played on numbered tracks. The data holds bones, clips whose curves address bones by
 * path, and skins that map slots to sprite names. A test makes a character, starts or queues
 * entries with SetAnimation and AddAnimation, advances it with Step or engine frames, and reads
 * part transforms, sprites and recorded events. TestSkeleton supplies a small skeleton with round
 * numbers, CharacterSkeletons the full characters.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/CharacterSkeletons.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Prefabs.h"

namespace engine::test {
namespace {

using P = AnimatedProperty;
using V = std::vector<std::string>;

// A bone refers to its parent by name, so a test can also build bones with an unknown parent or a
// cycle. Without a slot the part gets no renderer.
BoneData MakeBone(std::string name, std::string parent, Vector3 pos = {}, std::string slot = {}, int order = 0,
                  float rotation = 0) {
    BoneData b;
    b.name = std::move(name);
    b.parent = std::move(parent);
    b.position = pos;
    b.slot = std::move(slot);
    b.order = order;
    b.rotation = rotation;
    return b;
}

// hip > body > head, body > weapon; skins "default" and "gold".
std::shared_ptr<const SkeletonData> TestSkeleton() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "tester";
    const BoneData hip = MakeBone("hip", "", {0, 1, 0});
    const BoneData body = MakeBone("body", "hip", {0, 0.5f, 0}, "body", 1);
    const BoneData head = MakeBone("head", "body", {0, 0.6f, 0}, "head", 3, 10);
    const BoneData weapon = MakeBone("weapon", "body", {-0.3f, 0, 0}, "weapon", 2);
    d->bones = {hip, body, head, weapon};
    // Each skin lacks something: default has no weapon, and gold has no body, which makes the
    // fallback to default visible.
    d->skins["default"] = {{"body", "t/body"}, {"head", "t/head"}};
    d->skins["gold"] = {{"head", "t/head_gold"}, {"weapon", "t/sword"}};
    d->animations.push_back(AnimationClip("idle", 1, true).Linear("hip/body", P::RotationZ, {{0, 0}, {0.5f, 20}, {1, 0}}));
    d->animations.push_back(
        AnimationClip("attack", 0.5f, false).Linear("hip/body/weapon", P::RotationZ, {{0, 0}, {0.5f, -90}}).Event(0.25f, "hit"));
    // Begins and ends at 1, the hip's own height in setup, and peaks at 2 after 0.2 s.
    d->animations.push_back(AnimationClip("win", 0.4f, true).Linear("hip", P::PositionY, {{0, 1}, {0.2f, 2}, {0.4f, 1}}));
    return d;
}

class SkeletonAnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        // Goes first, because the base SetUp resets the cache and would drop the sprites put in
        // below.
        AnimFixture::SetUp();
        for (const char* n : {"t/body", "t/head", "t/head_gold", "t/sword"}) sprites_[n] = PutSprite(n);
        // Stands in for the art module: any "Hero/" part, recorded.
        SpriteCache::AddGenerator([this](std::string_view name) -> std::optional<GeneratedSprite> {
            // Names without the prefix are declined, so only names under Hero/ end up in asked_.
            if (name.substr(0, 5) != "Hero/") return std::nullopt;
            asked_.emplace_back(name);
            GeneratedSprite g;
            g.image = Image(2, 2);
            return g;
        });
    }
    SkeletonAnimation* NewCharacter(std::shared_ptr<const SkeletonData> data = TestSkeleton()) {
        GameObject* go = NewObject("Hero");
        return go->AddComponent<SkeletonAnimation>(std::move(data));
    }
    // Null in two cases: the bone has no part, or its part draws nothing.
    SpriteRenderer* Part(SkeletonAnimation* s, const char* bone) {
        GameObject* g = s->FindPart(bone);
        return g ? g->GetComponent<SpriteRenderer>() : nullptr;
    }
    std::map<std::string, SpriteRef> sprites_;
    std::vector<std::string> asked_;
};

// Layer and order are set before Initialize so that they are there when the parts are built. A
// part's sorting order is the character's plus the bone's: 10 + 3 = 13 for the head.
TEST_F(SkeletonAnimationTest, BuildsThePartsWithSortingAndSkinSprites) {
    GameObject* go = NewObject("Hero");
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->sortingLayerName = "Actors";
    s->sortingOrder = 10;
    s->Initialize(TestSkeleton());
    ASSERT_TRUE(s->valid());
    ASSERT_NE(go->transform()->Find("hip/body/head"), nullptr);
    EXPECT_EQ(s->FindPart("head"), &go->transform()->Find("hip/body/head")->gameObject());
    EXPECT_EQ(s->FindPart("hip")->GetComponent<SpriteRenderer>(), nullptr) << "a bone without slot draws nothing";
    SpriteRenderer* head = Part(s, "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->sprite, sprites_["t/head"]);
    EXPECT_EQ(head->sortingOrder, 13);
    EXPECT_EQ(head->sortingLayerName, "Actors");
    EXPECT_EQ(Part(s, "weapon")->sprite, nullptr) << "the default skin has no weapon";
    EXPECT_FLOAT_EQ(s->FindPart("head")->transform()->localEulerZ(), 10);

    // Building again finds the same parts instead of adding more.
    s->Initialize(TestSkeleton());
    // body is the only child hip should have; a second set of parts would make it 2.
    EXPECT_EQ(go->transform()->Find("hip")->childCount(), 1);
}

// The entry's events are subscribed after SetAnimation and start still arrives, so it is raised by
// a later step and not inside the call. attack lasts 30 frames: hit comes at 0.25 s, complete on
// the 30th, and the 60 after that must add nothing.
TEST_F(SkeletonAnimationTest, OnceAnimationCompletesAndNotifiesOnce) {
    SkeletonAnimation* s = NewCharacter();
    auto entry = s->SetAnimation(0, "attack", false);
    ASSERT_NE(entry, nullptr);
    V log;
    const auto a = entry->Start.Subscribe([&](TrackEntry&) { log.push_back("start"); });
    const auto b = entry->Complete.Subscribe([&](TrackEntry&) { log.push_back("complete"); });
    const auto c = entry->UserEvent.Subscribe([&](TrackEntry&, const AnimationEvent& ev) { log.push_back(ev.functionName); });
    int stateCompletes = 0;
    const auto d = s->state().Complete.Subscribe([&](TrackEntry& t) {
        EXPECT_EQ(t.animationName, "attack");
        ++stateCompletes;
    });

    e.RunFrames(29);
    EXPECT_FALSE(entry->IsComplete());
    EXPECT_EQ(log, (V{"start", "hit"}));
    e.RunFrames(1);
    EXPECT_TRUE(entry->IsComplete());
    e.RunFrames(60);
    EXPECT_EQ(log, (V{"start", "hit", "complete"}));
    EXPECT_EQ(stateCompletes, 1);
    EXPECT_NEAR(s->FindPart("weapon")->transform()->localEulerZ(), -90, 1e-3f) << "holds the last frame";
    EXPECT_EQ(s->AnimationName(), "attack");
}

// Complete fires at each loop end, so 2.5 s give two, and idle is then halfway through its third
// loop, where the body is turned by 20.
TEST_F(SkeletonAnimationTest, LoopingAnimationCompletesEveryLoopAndTimeScaleApplies) {
    SkeletonAnimation* s = NewCharacter();
    auto entry = s->SetAnimation(0, "idle", true);
    int completes = 0;
    const auto sub = entry->Complete.Subscribe([&](TrackEntry&) { ++completes; });
    s->Step(2.5f);
    EXPECT_EQ(completes, 2);
    EXPECT_NEAR(s->FindPart("body")->transform()->localEulerZ(), 20, 1e-3f);
    entry->timeScale = 0.5f;
    s->timeScale = 2;
    // The two scales multiply: 0.25 x 2 x 0.5 = 0.25, added to the 2.5 already played, as
    // trackTime does not wrap at loops.
    s->Step(0.25f);  // 0.25 s of animation
    EXPECT_NEAR(entry->trackTime, 2.75, 1e-5);
}

// A delay of 0 means after the end of the entry before, and the new entry then shows the resulting
// wait: 0.5 s, the length of attack. Time left in a step goes on into the new entry, here 0.6 -
// 0.5 = 0.1.
TEST_F(SkeletonAnimationTest, AddAnimationQueuesAfterTheCurrentOne) {
    SkeletonAnimation* s = NewCharacter();
    V log;
    const auto st = s->state().Start.Subscribe([&](TrackEntry& t) { log.push_back("start " + t.animationName); });
    const auto en = s->state().End.Subscribe([&](TrackEntry& t) { log.push_back("end " + t.animationName); });
    s->SetAnimation(0, "attack", false);
    auto idle = s->AddAnimation(0, "idle", true, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->delay, 0.5f);
    s->Step(0.4f);
    EXPECT_EQ(s->AnimationName(), "attack");
    s->Step(0.2f);  // crosses 0.5: idle takes over with the 0.1 s left of the step
    EXPECT_EQ(s->AnimationName(), "idle");
    EXPECT_NEAR(idle->trackTime, 0.1, 1e-5);
    EXPECT_EQ(log, (V{"start attack", "end attack", "start idle"}));
    EXPECT_FLOAT_EQ(s->FindPart("weapon")->transform()->localEulerZ(), 0) << "parts idle leaves alone go back to setup";

    // A positive delay counts from the start of the entry before; a first entry waits it out.
    s->ClearTracks();
    auto win = s->AddAnimation(0, "win", true, 0.3f);
    s->Step(0.2f);
    EXPECT_FLOAT_EQ(s->FindPart("hip")->transform()->localPosition().y, 1);
    s->Step(0.2f);
    // 0.4 s have passed, 0.3 of them waiting, so win is at 0.1, halfway up from 1 to 2.
    EXPECT_NEAR(s->FindPart("hip")->transform()->localPosition().y, 1.5f, 1e-4f);
    // Counted from the start of win, which is already at 0.1: the next 0.05 stay short of 0.2, and
    // 0.06 more reach 0.21.
    auto attack = s->AddAnimation(0, "attack", false, 0.2f);
    s->Step(0.05f);
    EXPECT_EQ(s->AnimationName(), "win");
    s->Step(0.06f);
    EXPECT_EQ(s->AnimationName(), "attack");
    EXPECT_FALSE(win->isCurrent());
}

// A skin change shows at once and is not undone by later steps. A slot the skin lacks takes the
// default skin's sprite, or none if that has no entry either. An unknown skin is refused and the
// current one stays.
TEST_F(SkeletonAnimationTest, SetSkinSwapsPartSpritesAndFallsBackToTheDefaultSkin) {
    SkeletonAnimation* s = NewCharacter();
    s->SetAnimation(0, "idle", true);
    e.RunFrames(3);
    ASSERT_TRUE(s->SetSkin("gold"));
    EXPECT_EQ(Part(s, "head")->sprite, sprites_["t/head_gold"]);
    EXPECT_EQ(Part(s, "weapon")->sprite, sprites_["t/sword"]);
    EXPECT_EQ(Part(s, "body")->sprite, sprites_["t/body"]) << "missing in gold: the default skin's";
    e.RunFrames(3);
    EXPECT_EQ(Part(s, "head")->sprite, sprites_["t/head_gold"]) << "stays after stepping";

    LogCapture log;
    EXPECT_FALSE(s->SetSkin("silver"));
    EXPECT_TRUE(log.Contains("no skin 'silver'", LogLevel::Warning));
    EXPECT_EQ(s->skinName(), "gold");
    ASSERT_TRUE(s->SetSkin("default"));
    // weapon is missing from default, so the sword has to be cleared and not left over from gold.
    EXPECT_EQ(Part(s, "weapon")->sprite, nullptr);
}

TEST_F(SkeletonAnimationTest, ReplacingClearingAndUnknownNames) {
    SkeletonAnimation* s = NewCharacter();
    auto idle = s->SetAnimation(0, "idle", true);
    s->Step(0.5f);
    LogCapture log;
    EXPECT_EQ(s->SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(log.Contains("no animation 'dance'", LogLevel::Warning));
    EXPECT_EQ(s->GetCurrent(0), idle) << "an unknown name keeps what plays";
    EXPECT_EQ(s->SetAnimation(99, "idle", true), nullptr);

    int ends = 0;
    const auto sub = idle->End.Subscribe([&](TrackEntry&) { ++ends; });
    s->ClearTrack(0);
    s->Step(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s->AnimationName(), "");
    EXPECT_FLOAT_EQ(s->FindPart("body")->transform()->localEulerZ(), 0) << "an empty track leaves the setup pose";

    // Replacing from inside a Complete handler: the new entry plays from the next step.
    auto attack = s->SetAnimation(0, "attack", false);
    // Runs while attack is still reporting its own end, so the track's entry is replaced in the
    // middle of the step.
    const auto chain = attack->Complete.Subscribe([&](TrackEntry&) { s->SetAnimation(0, "win", true); });
    s->Step(0.6f);
    EXPECT_EQ(s->AnimationName(), "win");
}

// Where two tracks drive the same channel, the higher one decides. lean holds -45 throughout,
// while idle alone would give 20 at 0.5 s.
TEST_F(SkeletonAnimationTest, HigherTracksWinAndMirroringFollowsTheScale) {
    SkeletonAnimation* s = NewCharacter();
    auto d = std::make_shared<SkeletonData>(*TestSkeleton());
    d->animations.push_back(AnimationClip("lean", 1, true).Linear("hip/body", P::RotationZ, {{0, -45}, {1, -45}}));
    s->Initialize(d);
    s->SetAnimation(0, "idle", true);
    s->SetAnimation(1, "lean", true);
    s->Step(0.5f);
    EXPECT_FLOAT_EQ(s->FindPart("body")->transform()->localEulerZ(), -45);
    s->ClearTrack(1);
    // A zero step poses again without moving time, so idle is still at 0.5 s.
    s->Step(0);
    EXPECT_NEAR(s->FindPart("body")->transform()->localEulerZ(), 20, 1e-3f);

    EXPECT_FALSE(s->IsMirrored());
    s->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(s->IsMirrored());
}

TEST_F(SkeletonAnimationTest, SkeletonJsonRoundTripAndErrors) {
    const auto d = TestSkeleton();
    std::string error;
    const auto back = SkeletonData::FromJson(d->ToJson(true), "Skeletons/tester.json", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), d->ToJson());
    EXPECT_EQ(back->BonePath(2), "hip/body/head");
    EXPECT_EQ(back->SlotSprite("gold", "body"), "t/body");
    EXPECT_TRUE(back->Validate().empty());

    std::string err;
    EXPECT_FALSE(SkeletonData::FromJson(R"({"bones": [{"name": "a", "order": "front"}]})", "Skeletons/x.json", &err));
    EXPECT_NE(err.find("Skeletons/x.json"), std::string::npos);
    EXPECT_NE(err.find("bones[0].order"), std::string::npos) << err;

    // Structural faults are reported, and building such data still works without a crash.
    auto bad = std::make_shared<SkeletonData>(*d);
    bad->bones.push_back(MakeBone("arm", "nobody"));
    // Each is the other's parent, so following parents would never end. The cycle is cut at the
    // bone that comes first: loop1 hangs under the character and loop2 under loop1, as the paths
    // at the end show.
    bad->bones.push_back(MakeBone("loop1", "loop2"));
    bad->bones.push_back(MakeBone("loop2", "loop1"));
    bad->animations.push_back(AnimationClip("x", 1, true).Linear("hip/tail", P::RotationZ, {{0, 0}, {1, 1}}));
    const auto problems = bad->Validate();
    // At least one each for the unknown parent, the cycle and the curve on a missing bone.
    EXPECT_GE(problems.size(), 3u);
    LogCapture log;
    SkeletonAnimation* s = NewCharacter(bad);
    EXPECT_TRUE(s->valid());
    EXPECT_NE(s->transform()->Find("arm"), nullptr) << "an unknown parent hangs under the character";
    EXPECT_TRUE(log.Contains("unknown parent 'nobody'", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("no child")) << "every bone path leads to a part";
    EXPECT_EQ(bad->BonePath(5), "loop1");
    EXPECT_EQ(bad->BonePath(6), "loop1/loop2");
}

// Clips and skins are looked up by plain strings, so the compiler cannot notice a renamed one;
// this list does. Afterwards the three characters are built, and their sprite requests reach the
// generator from SetUp.
TEST_F(SkeletonAnimationTest, CharacterSkeletonsHaveEveryNameTheGameUses) {
    const struct {
        const char* skeleton;
        V animations;
        V skins;
    } expected[] = {
        {"hero", {"idle", "idle_sword", "run", "run_sword", "lose", "lose_sword", "win", "win_sword", "kill_sword"}, {"default"}},
        {"princess", {"idle", "run", "die(red)", "win"}, {"default"}},
        {"goblin", {"idle", "idle_run", "die", "win", "sword"}, {"default", "sword", "bow"}},
    };
    for (const auto& x : expected) {
        const auto d = CharacterSkeletons::Get(x.skeleton);
        ASSERT_NE(d, nullptr) << x.skeleton;
        EXPECT_TRUE(d->Validate().empty()) << x.skeleton << ": " << (d->Validate().empty() ? "" : d->Validate()[0]);
        for (const auto& a : x.animations) EXPECT_NE(d->FindAnimation(a), nullptr) << x.skeleton << " " << a;
        for (const auto& k : x.skins) EXPECT_TRUE(d->HasSkin(k)) << x.skeleton << " " << k;
    }
    EXPECT_EQ(CharacterSkeletons::Get("dragon"), nullptr);

    // The parts ask the sprite cache for the art's names; skins change the goblin's weapon.
    SkeletonAnimation* hero = NewCharacter(CharacterSkeletons::Hero());
    EXPECT_EQ(Part(hero, "head")->sprite->name(), "Hero/hero_head");
    EXPECT_FALSE(hero->FindPart("weapon")->activeSelf()) << "the hero starts without his sword";
    hero->SetAnimation(0, "idle_sword", true);
    hero->Step(0.1f);
    EXPECT_TRUE(hero->FindPart("weapon")->activeSelf());
    hero->SetAnimation(0, "run", true);
    hero->Step(0.1f);
    // run is played without the sword, so the part that idle_sword turned on must be hidden again.
    EXPECT_FALSE(hero->FindPart("weapon")->activeSelf());

    SkeletonAnimation* goblin = NewCharacter(CharacterSkeletons::Goblin());
    EXPECT_EQ(Part(goblin, "weapon")->sprite, nullptr);
    goblin->SetSkin("bow");
    EXPECT_EQ(Part(goblin, "weapon")->sprite->name(), "Hero/bow");
    goblin->SetSkin("sword");
    EXPECT_EQ(Part(goblin, "weapon")->sprite->name(), "Hero/sword");
    EXPECT_EQ(Part(goblin, "arm_front")->sprite->name(), "Hero/goblin_arm");

    SkeletonAnimation* princess = NewCharacter(CharacterSkeletons::Princess());
    princess->SetAnimation(0, "die(red)", false);
    princess->Step(1.0f);
    const Color c = Part(princess, "body")->color;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_LT(c.g, 0.5f);
    // Recorded by the generator while the three characters above were built, so this check has to
    // come after them.
    for (const char* n : {"Hero/hero_body", "Hero/hero_arm", "Hero/hero_leg", "Hero/goblin_head", "Hero/princess_head"}) {
        EXPECT_NE(std::find(asked_.begin(), asked_.end(), n), asked_.end()) << n;
    }
}

// Covers 2 s once in 16 steps and once in 4, with a second entry queued behind the first, so time
// left over at a switch has to carry on into the next entry. 0.125 and 0.5 are exact in binary,
// and both runs add up to the same total.
TEST_F(SkeletonAnimationTest, SameTimeSamePoseWhateverTheFrameSplit) {
    const auto run = [&](float dt, int steps) {
        SkeletonAnimation* s = NewCharacter(CharacterSkeletons::Hero());
        s->SetAnimation(0, "kill_sword", false);
        s->AddAnimation(0, "run_sword", true, 0);
        int completes = 0;
        const auto sub = s->state().Complete.Subscribe([&](TrackEntry&) { ++completes; });
        for (int i = 0; i < steps; ++i) s->Step(dt);
        std::vector<float> pose;
        for (const char* b : {"hip", "leg_front", "body", "arm_front", "weapon"}) {
            const Transform* t = s->FindPart(b)->transform();
            pose.push_back(t->localPosition().y);
            pose.push_back(t->localEulerZ());
        }
        // The number of completions joins the pose, so an event lost or repeated in large steps
        // fails the test too.
        pose.push_back(static_cast<float>(completes));
        return pose;
    };
    const auto a = run(0.125f, 16);
    const auto b = run(0.5f, 4);
    ASSERT_EQ(a.size(), b.size());
    // Different splits may round differently, hence the tolerance; the same split has to match
    // exactly.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << i;
    EXPECT_EQ(a, run(0.125f, 16)) << "repeatable bit for bit";
}

// The copy takes over the skin and is already on startingAnimation before its first step.
TEST_F(SkeletonAnimationTest, InstantiateMakesAnIndependentCharacter) {
    SkeletonAnimation* s = NewCharacter();
    s->SetSkin("gold");
    s->startingAnimation = "win";
    GameObject* copy = Instantiate(*s->gameObject());
    auto* c = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->skinName(), "gold");
    EXPECT_EQ(c->AnimationName(), "win");
    EXPECT_EQ(copy->transform()->Find("hip")->childCount(), 1) << "reuses the copied parts";
    EXPECT_EQ(c->FindPart("head")->GetComponent<SpriteRenderer>()->sprite, sprites_["t/head_gold"]);
    c->Step(0.1f);
    // Only the copy was stepped: win lifts its hip to 1.5 at 0.1 s, while the original's stays at
    // 1.
    EXPECT_NE(copy->transform()->Find("hip")->localPosition().y, s->FindPart("hip")->transform()->localPosition().y);
}

}  // namespace
}  // namespace engine::test
