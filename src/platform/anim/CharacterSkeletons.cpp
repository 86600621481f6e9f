/*
 * Builds the skeletons of three characters in code: bones, skins that map slots to image names,
 * and keyframed clips. Each Make function picks a Rig, passes it to AddBones and then to the
 * shared motion functions, so that the clips' rest positions agree with the bones. The public
 * getters build a skeleton on first use and hand the same const instance to every caller.
 */
#include "platform/anim/CharacterSkeletons.h"

#include <string>

namespace engine {

namespace {

using P = AnimatedProperty;

// Part paths of the rigs.
constexpr const char* kHip = "hip";
// Each path spells out the parent chain that AddBones creates, so renaming or reparenting a bone
// there means changing the paths here too.
constexpr const char* kLegBack = "hip/leg_back";
constexpr const char* kLegFront = "hip/leg_front";
constexpr const char* kBody = "hip/body";
constexpr const char* kHead = "hip/body/head";
constexpr const char* kArmBack = "hip/body/arm_back";
constexpr const char* kArmFront = "hip/body/arm_front";
constexpr const char* kWeapon = "hip/body/arm_front/weapon";

// Proportions that differ between characters. bodyY is measured from the hip: the defaults put the
// body at 0.92 + 0.55 = 1.47, while the legless princess reaches nearly the same height with 0 +
// 1.45.
struct Rig {
    bool legs = true;
    bool weapon = true;
    float hipY = 0.92f;
    float bodyY = 0.55f;
};

BoneData Bone(std::string name, std::string parent, Vector3 pos, std::string slot, int order, float rotation = 0,
              bool active = true) {
    BoneData b;
    b.name = std::move(name);
    b.parent = std::move(parent);
    b.position = pos;
    b.rotation = rotation;
    b.slot = std::move(slot);
    b.order = order;
    b.active = active;
    return b;
}

// Parents are added before their children. The order numbers are independent of that sequence: the
// weapon hangs from the front arm but has 4, between the body's 2 and the arm's 5. weaponShown has
// no effect on a rig without a weapon.
void AddBones(SkeletonData& d, const Rig& rig, bool weaponShown) {
    d.bones.push_back(Bone("hip", "", {0, rig.hipY}, "", 0));
    if (rig.legs) {
        d.bones.push_back(Bone("leg_back", "hip", {0.16f, 0}, "leg_back", 0));
        d.bones.push_back(Bone("leg_front", "hip", {-0.16f, 0}, "leg_front", 3));
    }
    d.bones.push_back(Bone("body", "hip", {0, rig.bodyY}, "body", 2));
    // Without legs the head and arms attach just below the body's origin instead of about half a
    // unit above it.
    d.bones.push_back(Bone("head", "body", {0, rig.legs ? 0.5f : -0.05f}, "head", 6));
    d.bones.push_back(Bone("arm_back", "body", {0.28f, rig.legs ? 0.45f : -0.1f}, "arm_back", 1));
    d.bones.push_back(Bone("arm_front", "body", {-0.28f, rig.legs ? 0.45f : -0.1f}, "arm_front", 5));
    if (rig.weapon) d.bones.push_back(Bone("weapon", "arm_front", {0, -0.8f}, "weapon", 4, 30, weaponShown));
}

// Both arms share one image, and so do both legs: "Hero/goblin" gives "Hero/goblin_arm" for
// arm_back and arm_front. The weapon slot is left to the caller.
std::map<std::string, std::string> Parts(const std::string& prefix, bool legs) {
    std::map<std::string, std::string> m{{"body", prefix + "_body"},
                                         {"head", prefix + "_head"},
                                         {"arm_back", prefix + "_arm"},
                                         {"arm_front", prefix + "_arm"}};
    if (legs) {
        m["leg_back"] = prefix + "_leg";
        m["leg_front"] = prefix + "_leg";
    }
    return m;
}

// Motions shared by the characters. `armRest` is the front arm's angle at rest (forward when holding a weapon).
AnimationClip Idle(std::string name, const Rig& rig, float armRest) {
    AnimationClip c(std::move(name), 1.2f, true);
    // Position keys hold the full local position, not an offset, so the rig must be the one given
    // to AddBones. First and last keys are equal in each track, which lets the loop close without
    // a jump.
    c.Smooth(kBody, P::PositionY, {{0, rig.bodyY}, {0.6f, rig.bodyY + 0.03f}, {1.2f, rig.bodyY}});
    c.Smooth(kBody, P::ScaleY, {{0, 1}, {0.6f, 1.025f}, {1.2f, 1}});
    c.Smooth(kHead, P::RotationZ, {{0, 0}, {0.6f, -3}, {1.2f, 0}});
    c.Smooth(kArmBack, P::RotationZ, {{0, 0}, {0.6f, 4}, {1.2f, 0}});
    c.Smooth(kArmFront, P::RotationZ, {{0, armRest}, {0.6f, armRest - 4}, {1.2f, armRest}});
    return c;
}

AnimationClip Run(std::string name, const Rig& rig, float armRest) {
    AnimationClip c(std::move(name), 0.6f, true);
    // A legless rig has no leg bones, so no tracks are made for them.
    if (rig.legs) {
        c.Smooth(kLegFront, P::RotationZ, {{0, 30}, {0.3f, -30}, {0.6f, 30}});
        c.Smooth(kLegBack, P::RotationZ, {{0, -30}, {0.3f, 30}, {0.6f, -30}});
    }
    // The hip rises twice per loop, at 0.15 and 0.45, once for each half of the leg swing. The
    // arms turn against the leg on their own side: at 0 the front leg is at 30 and the front arm
    // 25 below its rest angle.
    c.Smooth(kHip, P::PositionY, {{0, rig.hipY}, {0.15f, rig.hipY + 0.06f}, {0.3f, rig.hipY}, {0.45f, rig.hipY + 0.06f}, {0.6f, rig.hipY}});
    c.Smooth(kBody, P::RotationZ, {{0, 5}, {0.6f, 5}});
    c.Smooth(kArmFront, P::RotationZ, {{0, armRest - 25}, {0.3f, armRest + 25}, {0.6f, armRest - 25}});
    c.Smooth(kArmBack, P::RotationZ, {{0, 25}, {0.3f, -25}, {0.6f, 25}});
    return c;
}

// Falls on its back and stays down.
AnimationClip Fall(std::string name, const Rig& rig, bool loop) {
    AnimationClip c(std::move(name), 0.8f, loop);
    // A short tilt of 8 degrees the other way comes before the drop to -90, which is reached at
    // 0.5 and held to the end.
    c.Smooth(kHip, P::RotationZ, {{0, 0}, {0.1f, 8}, {0.5f, -90}, {0.8f, -90}});
    c.Smooth(kHip, P::PositionY, {{0, rig.hipY}, {0.5f, 0.3f}, {0.8f, 0.3f}});
    c.Smooth(kHead, P::RotationZ, {{0, 0}, {0.5f, 15}, {0.8f, 15}});
    c.Smooth(kArmFront, P::RotationZ, {{0, 0}, {0.4f, -70}, {0.8f, -60}});
    c.Smooth(kArmBack, P::RotationZ, {{0, 0}, {0.4f, 70}, {0.8f, 60}});
    return c;
}

AnimationClip Win(std::string name, const Rig& rig) {
    AnimationClip c(std::move(name), 0.8f, true);
    // The jump peaks at 0.2 and lands at 0.4; the second half of the loop is spent on the ground.
    c.Smooth(kHip, P::PositionY, {{0, rig.hipY}, {0.2f, rig.hipY + 0.45f}, {0.4f, rig.hipY}, {0.8f, rig.hipY}});
    c.Smooth(kArmFront, P::RotationZ, {{0, -150}, {0.2f, -170}, {0.4f, -150}, {0.8f, -150}});
    c.Smooth(kArmBack, P::RotationZ, {{0, 150}, {0.2f, 170}, {0.4f, 150}, {0.8f, 150}});
    if (rig.legs) {
        c.Smooth(kLegFront, P::RotationZ, {{0, 0}, {0.2f, 20}, {0.4f, 0}});
        c.Smooth(kLegBack, P::RotationZ, {{0, 0}, {0.2f, -15}, {0.4f, 0}});
    }
    return c;
}

// Raises the front arm and strikes forward; "hit" marks the blow.
AnimationClip Swing(std::string name, bool loop) {
    AnimationClip c(std::move(name), 0.6f, loop);
    c.Smooth(kArmFront, P::RotationZ, {{0, -20}, {0.2f, -160}, {0.35f, -70}, {0.6f, -20}});
    c.Smooth(kBody, P::RotationZ, {{0, 0}, {0.2f, -6}, {0.35f, 10}, {0.6f, 0}});
    // Shares its time with the 0.35 keys above, where the arm has come down from -160 to -70.
    // Retiming the strike means moving the event as well.
    c.Event(0.35f, "hit");
    return c;
}

// Switches the weapon on from the clip's first moment. The hero's weapon bone starts inactive, so
// his sword clips need this; the goblin's starts active, so his do not.
AnimationClip WithWeapon(AnimationClip c) {
    c.Active(kWeapon, {{0, true}});
    return c;
}

std::shared_ptr<const SkeletonData> MakeHero() {
    auto d = std::make_shared<SkeletonData>();
    const Rig rig;
    d->name = "hero";
    AddBones(*d, rig, false);
    auto parts = Parts("Hero/hero", true);
    // Parts leaves the weapon out, and the sword clips need an image for it.
    parts["weapon"] = "Hero/sword";
    d->skins["default"] = parts;
    d->animations = {Idle("idle", rig, 0),
                     WithWeapon(Idle("idle_sword", rig, -20)),
                     Run("run", rig, 0),
                     WithWeapon(Run("run_sword", rig, -20)),
                     Fall("lose", rig, false),
                     WithWeapon(Fall("lose_sword", rig, true)),
                     Win("win", rig),
                     WithWeapon(Win("win_sword", rig)),
                     WithWeapon(Swing("kill_sword", true))};
    return d;
}

std::shared_ptr<const SkeletonData> MakePrincess() {
    auto d = std::make_shared<SkeletonData>();
    Rig rig;
    // The body hangs from a hip at ground level and stands in for the legs.
    rig.legs = false;
    rig.weapon = false;
    rig.hipY = 0;
    rig.bodyY = 1.45f;
    d->name = "princess";
    AddBones(*d, rig, false);
    d->skins["default"] = Parts("Hero/princess", false);
    AnimationClip die = Fall("die(red)", rig, false);
    // Scorched: every part turns red.
    for (const char* part : {kBody, kHead, kArmBack, kArmFront}) {
        // Lowering green and blue while leaving red alone gives the tint: both pass 0.65 at 0.2
        // and end at 0.3. The list of parts covers the bones with a slot in this rig.
        die.Linear(part, P::ColorG, {{0, 1}, {0.4f, 0.3f}});
        die.Linear(part, P::ColorB, {{0, 1}, {0.4f, 0.3f}});
    }
    d->animations = {Idle("idle", rig, 0), Run("run", rig, 0), std::move(die), Win("win", rig)};
    return d;
}

std::shared_ptr<const SkeletonData> MakeGoblin() {
    auto d = std::make_shared<SkeletonData>();
    Rig rig;
    rig.bodyY = 0.5f;
    d->name = "goblin";
    AddBones(*d, rig, true);
    // The default skin has the body parts but no weapon, while "sword" and "bow" fill only the
    // weapon slot, so an armed goblin needs one of them together with the default.
    d->skins["default"] = Parts("Hero/goblin", true);
    d->skins["sword"] = {{"weapon", "Hero/sword"}};
    d->skins["bow"] = {{"weapon", "Hero/bow"}};
    // Here the shared run motion goes by "idle_run", not "run" as on the other two, so code that
    // plays clips by name has to allow for it.
    d->animations = {Idle("idle", rig, -10), Run("idle_run", rig, -10), Fall("die", rig, false), Win("win", rig),
                     Swing("sword", false)};
    return d;
}

}  // namespace

std::shared_ptr<const SkeletonData> CharacterSkeletons::Hero() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const auto data = MakeHero();
    return data;
}

std::shared_ptr<const SkeletonData> CharacterSkeletons::Princess() {
    static const auto data = MakePrincess();
    return data;
}

std::shared_ptr<const SkeletonData> CharacterSkeletons::Goblin() {
    static const auto data = MakeGoblin();
    return data;
}

// Names match exactly, including case. An unknown name gives null, which the caller has to check,
// and only the requested skeleton is built.
std::shared_ptr<const SkeletonData> CharacterSkeletons::Get(std::string_view name) {
    if (name == "hero") return Hero();
    if (name == "princess") return Princess();
    if (name == "goblin") return Goblin();
    return nullptr;
}

}  // namespace engine
