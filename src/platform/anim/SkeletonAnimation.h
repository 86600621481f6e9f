#pragma once
// A character drawn from parts and driven by named animations on tracks, with swappable skins.
// The parts are child objects (see SkeletonData); every step they go back to the setup pose and
// skin, then the tracks' animations are laid over them, so a part an animation leaves alone
// rests in its setup pose. Advances with scaled game time in Update.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Component.h"

namespace engine {

class SkeletonAnimation : public Component {
public:
    // Set before the component wakes (or before Initialize): skin and a first animation.
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    bool useUnscaledTime = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
    SkeletonAnimation(const SkeletonAnimation& other);  // settings and data; builds its own parts

    // Takes the data (problems in it are logged once), builds or finds the parts, applies the skin
    // and the setup pose and plays startingAnimation when set. Awake does this when data was given.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    bool valid() const { return data_ != nullptr && built_; }

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay = 0);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const { return state_.GetCurrent(trackIndex); }
    void ClearTrack(int trackIndex) { state_.ClearTrack(trackIndex); }
    void ClearTracks() { state_.ClearTracks(); }
    // Name of the animation on track 0, or empty.
    std::string AnimationName() const;

    // Swaps the parts' sprites at once. False (with a warning) for an unknown skin.
    bool SetSkin(std::string_view skinName);
    const std::string& skinName() const { return skin_; }

    // Drawn mirrored: the character's world horizontal scale is negative.
    bool IsMirrored() const;
    // The part object of a bone (by name or path), or null.
    GameObject* FindPart(std::string_view bone) const;

    // Advances by deltaSeconds (before timeScale) and poses the parts.
    void Step(float deltaSeconds);
    // Poses the parts for the current time without advancing.
    void ApplyPose();

    void Awake() override;
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SkeletonAnimation>(*this); }

private:
    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    AnimationPose pose_;
    std::vector<std::string> bonePaths_;
    std::vector<std::string> slotSprites_;  // per bone, for the current skin
    void RefreshSlotSprites();
    std::string skin_;
    bool built_ = false;
};

}  // namespace engine
