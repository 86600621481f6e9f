#pragma once
// A character made of parts: bones are child objects of the character (listed parent first, a bone
// without parent hangs under the character itself), a bone with a slot draws the sprite its skin
// names for that slot, and the animations are clips over the bones' paths ("hip/body/head").
// Plain data, loadable from JSON.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Math.h"

namespace engine {

struct BoneData {
    std::string name;
    std::string parent;  // empty = directly under the character
    Vector3 position;    // setup pose, local to the parent
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
    std::string slot;    // empty = draws nothing
    int order = 0;       // added to the character's sorting order
    Color color = Color::white();
    bool active = true;
};

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;
    // skin name -> slot -> sprite name. A slot missing from a skin falls back to the default skin;
    // missing there too (or an empty name) it shows nothing.
    std::map<std::string, std::map<std::string, std::string>> skins;
    std::string defaultSkin = "default";
    std::vector<AnimationClip> animations;

    int FindBone(std::string_view boneName) const;  // index or -1
    // Path of the bone's object below the character, e.g. "hip/body/head". A parent listed after
    // its child (or unknown) is ignored: the bone then hangs directly under the character.
    std::string BonePath(int index) const;
    const AnimationClip* FindAnimation(std::string_view animationName) const;
    bool HasSkin(std::string_view skin) const;
    std::string SlotSprite(std::string_view skin, std::string_view slot) const;

    // Problems that would break the character: duplicate or unknown bones, parents listed after
    // their children, animations over paths that are no bone, unknown default skin.
    std::vector<std::string> Validate() const;

    static std::optional<SkeletonData> FromJson(std::string_view text, std::string_view source,
                                                std::string* error = nullptr);
    std::string ToJson(bool pretty = false) const;
};

}  // namespace engine
