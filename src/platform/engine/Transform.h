#pragma once
// Position (with z for draw order), rotation about z in degrees and scale, in a parent/child tree
// with ordered children. World values are derived from the chain of parents on demand.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;
    Transform(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const std::string& name() const override;
    void set_name(std::string n) override;

    // Local values, relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localEulerZ() const { return localRotation_; }
    void SetLocalEulerZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    float eulerZ() const;
    void SetEulerZ(float degrees);
    Quaternion rotation() const { return Quaternion::FromZ(eulerZ()); }
    void SetRotation(Quaternion q) { SetEulerZ(q.ZDegrees()); }
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 right() const { return TransformDirection({1, 0}); }
    Vector2 up() const { return TransformDirection({0, 1}); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Path of child names separated by '/', e.g. "Image/Buttons/Next"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();
    // Name path from the root, e.g. "CanvasGlobal/MenuPlay/Image".
    std::string Path() const;

    // Increases whenever this transform or one of its parents changes (lets caches and physics notice moves).
    uint64_t changeStamp() const;
    // Increases whenever any transform changes or objects and components come, go, or are switched
    // on or off: caches of the whole scene (the interface's layout) compare it to skip idle frames.
    static uint64_t sceneStamp();
    static void NoteSceneChange();
    // Like sceneStamp, but of what the interface stands on: transforms marked by MarkInterface
    // (and their parents) and objects and components coming, going or switched on or off. The
    // pieces of a board moving about leave it alone.
    static uint64_t interfaceStamp();
    // Marks this transform (and its parents unless told otherwise) as part of the interface's layout.
    void MarkInterface(bool withParents = true);

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    void Touch();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    uint64_t stamp_ = 0;
    bool interface_ = false;
};

}  // namespace engine
