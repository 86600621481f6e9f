/*
 * Keeps a character's part objects in step with its animation state. Initialize takes the data,
 * chooses a skin, has the parts built and poses them; after that Update feeds frame time to Step,
 * which advances the tracks and calls ApplyPose. The data, skin, bone paths and slot sprites must
 * change together, because ApplyPose reads the last two by bone index. Stepping and posing do
 * nothing until Initialize has built the parts.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <set>

#include "platform/anim/SkeletonBuilder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
// The set is shared by all characters in the process, so many characters made from the same faulty
// data give one warning per problem text.
void LogSkeletonProblems(const SkeletonData& data) {
    static std::set<std::string, std::less<>> logged;
    for (const auto& p : data.Validate()) {
        if (logged.insert(p).second) Debug::LogWarning(p);
    }
}
}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// The source's current skin becomes the copy's initial skin, because Initialize picks the skin
// afresh. Tracks and pose are left out and built_ stays false, so the copy's Awake builds its
// parts and begins with startingAnimation.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Component(other),
      initialSkinName(other.skin_.empty() ? other.initialSkinName : other.skin_),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      useUnscaledTime(other.useUnscaledTime),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      data_(other.data_) {}

void SkeletonAnimation::Awake() {
    if (data_ && !built_) Initialize(data_);
}

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_.SetData(data_);
    pose_ = AnimationPose{};
    bonePaths_.clear();
    built_ = false;
    // Without a game object there is nowhere to build; the data is kept and built_ stays false, so
    // Awake can finish the job.
    if (!data_ || !gameObject()) return;
    LogSkeletonProblems(*data_);
    for (int i = 0; i < static_cast<int>(data_->bones.size()); ++i) bonePaths_.push_back(data_->BonePath(i));

    skin_ = data_->defaultSkin;
    if (!initialSkinName.empty()) {
        if (data_->HasSkin(initialSkinName)) {
            skin_ = initialSkinName;
        } else {
            Debug::LogWarning("Skeleton '" + data_->name + "' on '" + gameObject()->name() + "': no skin '" +
                              initialSkinName + "'");
        }
    }
    RefreshSlotSprites();
    SkeletonBuilder::Build(*gameObject(), *data_, {skin_, sortingLayerName, sortingOrder});
    // Must be set before ApplyPose below, which returns early while valid() is false.
    built_ = true;
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
}

void SkeletonAnimation::RefreshSlotSprites() {
    slotSprites_.clear();
    if (!data_) return;
    for (const auto& b : data_->bones) slotSprites_.push_back(data_->SlotSprite(skin_, b.slot));
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    return state_.SetAnimation(trackIndex, animationName, loop);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                            float delay) {
    return state_.AddAnimation(trackIndex, animationName, loop, delay);
}

std::string SkeletonAnimation::AnimationName() const {
    const auto e = state_.GetCurrent(0);
    return e ? e->animationName : std::string();
}

// Initialize chooses the skin again from initialSkinName, so a skin set here lasts only until the
// next Initialize.
bool SkeletonAnimation::SetSkin(std::string_view skinName) {
    if (!data_ || !data_->HasSkin(skinName)) {
        Debug::LogWarning("Skeleton '" + (data_ ? data_->name : std::string("(none)")) + "': no skin '" +
                          std::string(skinName) + "'");
        return false;
    }
    skin_ = std::string(skinName);
    RefreshSlotSprites();
    if (built_) ApplyPose();
    return true;
}

bool SkeletonAnimation::IsMirrored() const { return transform() && transform()->lossyScale().x < 0; }

GameObject* SkeletonAnimation::FindPart(std::string_view bone) const {
    if (!transform()) return nullptr;
    Transform* t = nullptr;
    // A bare name is turned into its full path through the data; a path, or a name that is no
    // bone, is looked up as it stands.
    if (data_ && bone.find('/') == std::string_view::npos) {
        const int i = data_->FindBone(bone);
        if (i >= 0 && i < static_cast<int>(bonePaths_.size())) t = transform()->Find(bonePaths_[static_cast<std::size_t>(i)]);
    }
    if (!t) t = transform()->Find(bone);
    return t ? &t->gameObject() : nullptr;
}

void SkeletonAnimation::Update() {
    if (!valid()) return;
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonAnimation::Step(float deltaSeconds) {
    if (!valid()) return;
    // Holding the old pointer also keeps its address from being reused, so the comparison below
    // reliably shows a swap. A swap goes through Initialize, which does its own posing.
    const auto keep = data_;  // a handler may swap the data mid-step
    state_.Update(deltaSeconds * timeScale);
    if (data_ == keep) ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    if (!valid() || !gameObject()) return;
    using P = AnimatedProperty;
    pose_.Clear();
    for (std::size_t i = 0; i < data_->bones.size() && i < bonePaths_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        PartPose& p = pose_.At(bonePaths_[i]);
        p[P::PositionX] = b.position.x;
        p[P::PositionY] = b.position.y;
        p[P::PositionZ] = b.position.z;
        p[P::RotationZ] = b.rotation;
        p[P::ScaleX] = b.scale.x;
        p[P::ScaleY] = b.scale.y;
        // Bones without a slot get no colour or sprite here, as the builder adds no renderer for
        // them.
        if (!b.slot.empty()) {
            p[P::ColorR] = b.color.r;
            p[P::ColorG] = b.color.g;
            p[P::ColorB] = b.color.b;
            p[P::ColorA] = b.color.a;
            p.sprite = i < slotSprites_.size() ? slotSprites_[i] : std::string();
        }
        p.active = b.active;
    }
    // Tracks go on after the setup values so that they override them; the other way round, the
    // setup pose would wipe out the animation.
    state_.Apply(pose_);
    pose_.Apply(*transform(), gameObject()->name());
}

}  // namespace engine
