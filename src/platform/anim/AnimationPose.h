#pragma once
// The values one evaluation of clips produced, per animated path, written onto the objects in one
// go. Only the channels a clip animates are touched; the rest of each object stays as it was.
// Entries (and the objects they resolved to) are kept between frames, so steady playback does not
// search the hierarchy or allocate.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

class GameObject;
class Transform;

struct PartPose {
    std::array<std::optional<float>, 10> values;  // indexed by AnimatedProperty
    std::optional<std::string> sprite;
    std::optional<bool> active;

    std::optional<float>& operator[](AnimatedProperty p) { return values[static_cast<std::size_t>(p)]; }
    const std::optional<float>& operator[](AnimatedProperty p) const { return values[static_cast<std::size_t>(p)]; }
    void Clear();
    bool Empty() const;
};

class AnimationPose {
public:
    // Forgets the values (keeps the resolved objects).
    void Clear();
    PartPose& At(std::string_view path);
    const PartPose* Find(std::string_view path) const;

    // Writes every value onto root's object (path "") or the child at the path. `owner` names the
    // animated object in the one-time warning about a missing child.
    void Apply(Transform& root, std::string_view owner);
    // Drops the resolved objects (after the hierarchy changed).
    void Unbind();

private:
    struct Entry {
        std::string path;
        PartPose pose;
        Handle<GameObject> target;
        bool warned = false;
        // The sprite last set by name, so a steady frame costs no cache lookup.
        std::string spriteName;
        SpriteRef spriteRef;
    };
    void ApplyTo(GameObject& target, Entry& entry, std::string_view owner);
    std::vector<Entry> entries_;
};

}  // namespace engine
