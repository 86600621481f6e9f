/*
 * Keeps a tree of placements in which only local values are stored and each world value is worked
 * out by walking the parent chain. World setters convert into the parent's space and end in the
 * local setters, which pass a real change on to Touch. Touch stamps the transform from one shared
 * counter, so caches can compare numbers instead of values. Edits to the tree keep a child's
 * parent_ and its parent's children_ in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {
namespace {
uint64_t globalStamp = 1;
uint64_t interfaceCount = 1;

// Positive angles turn counter-clockwise: (1, 0) by 90 gives (0, 1). Zero returns the input
// untouched, free of rounding.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform::Transform(GameObject& owner) : owner_(&owner) {}

Transform::~Transform() = default;

const std::string& Transform::name() const { return owner_->name(); }
void Transform::set_name(std::string n) { owner_->set_name(std::move(n)); }

// Stamps come from the shared counter, so a later change anywhere outranks an earlier one;
// changeStamp relies on that to compare different transforms.
void Transform::Touch() {
    stamp_ = ++globalStamp;
    if (interface_) ++interfaceCount;
}
uint64_t Transform::sceneStamp() { return globalStamp; }
// Raises both counters but stamps no transform, so changeStamp results stay as they were.
void Transform::NoteSceneChange() {
    ++globalStamp;
    ++interfaceCount;
}
uint64_t Transform::interfaceStamp() { return interfaceCount; }
void Transform::MarkInterface(bool withParents) {
    interface_ = true;
    // All the way up: a marked parent may since have been moved under one that is not.
    for (Transform* t = parent_; withParents && t; t = t->parent_) t->interface_ = true;
}

// The newest stamp on the chain wins: own 5 under a parent at 9 gives 9. SetParent touches what it
// moves, so the result rises even under parents with older stamps.
uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

// Writing the value a transform already has is no change: scripts that place an object every
// frame leave the scene stamp alone while it stands still.
void Transform::SetLocalPosition(Vector3 p) {
    if (p.x == localPosition_.x && p.y == localPosition_.y && p.z == localPosition_.z) return;
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalEulerZ(float degrees) {
    // Angles are compared and stored unwrapped, so 0 and 360 count as different.
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z) return;
    localScale_ = s;
    Touch();
}

// Each level scales, then rotates, then translates. With scale 2, rotation 90 and position (10,
// 0), the point (1, 0) becomes (2, 0), (0, 2), then (10, 2). Rotation leaves z alone.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        const Vector2 xy = Rotate({p.x * t->localScale_.x, p.y * t->localScale_.y}, t->localRotation_);
        p = Vector3{xy.x + t->localPosition_.x, xy.y + t->localPosition_.y, p.z * t->localScale_.z + t->localPosition_.z};
    }
    return p;
}

Vector3 Transform::position() const {
    // localPosition_ is already in the parent's space, so the walk starts at the parent.
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undo the chain from the root down: the parent's first.
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // The steps of TransformPoint in reverse: (10, 2) goes back through (0, 2) and (2, 0) to (1,
    // 0).
    const Vector2 d = Rotate({p.x - localPosition_.x, p.y - localPosition_.y}, -localRotation_);
    const float sx = localScale_.x != 0 ? localScale_.x : 1e-9f;
    const float sy = localScale_.y != 0 ? localScale_.y : 1e-9f;
    const float sz = localScale_.z != 0 ? localScale_.z : 1e-9f;
    return Vector3{d.x / sx, d.y / sy, (p.z - localPosition_.z) / sz};
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// A plain sum, not wrapped: 200 under 200 gives 400.
float Transform::eulerZ() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->parent_) r += t->localRotation_;
    return r;
}

void Transform::SetEulerZ(float degrees) {
    SetLocalEulerZ(degrees - (parent_ ? parent_->eulerZ() : 0.0f));
}

// Multiplies axis by axis and takes no account of rotation between levels.
Vector3 Transform::lossyScale() const {
    Vector3 s{1, 1, 1};
    for (const Transform* t = this; t; t = t->parent_) {
        s = Vector3{s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    }
    return s;
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Rotate(local, eulerZ()); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Asking for the present parent, or for one at or below this transform, returns with nothing
// changed.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // World values must be read while the old parent is still linked; afterwards the same calls
    // would walk the new chain.
    const Vector3 worldPos = position();
    const float worldRot = eulerZ();
    const Vector3 worldScale = lossyScale();
    const bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = worldRot - (parent_ ? parent_->eulerZ() : 0.0f);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent of 2 is stored as 3. Where the parent's scale is zero, the
        // world scale is stored undivided.
        localScale_ = Vector3{ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // The fields above were written directly, past the setters, so the change is stamped once
    // here, before the owner is told.
    Touch();
    owner_->OnParentChanged(wasRoot);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Matches one path part per level among direct children, and the first of equal names wins. "A/B"
// looks for A, then for B inside it. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : cur->children_) {
            if (c->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts among the other siblings: moving A to 2 in A,
    // B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

std::string Transform::Path() const {
    std::string p = name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->name() + "/" + p;
    return p;
}

}  // namespace engine
