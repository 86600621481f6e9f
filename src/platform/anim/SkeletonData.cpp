/*
 * Answers lookups over a skeleton's plain data, reports inconsistencies in it and converts it to
 * and from JSON. FindBone turns names into indices, BonePath builds on it to give the object path
 * that clips refer to, and Validate uses both to check bones and animations. Lookups search the
 * stored lists and maps directly, so there is no separate index to refresh after an edit.
 */
#include "platform/anim/SkeletonData.h"

#include <set>

#include "platform/anim/AnimJson.h"

namespace engine {

GF_JSON_RECORD(BoneData, name, parent, position, rotation, scale, slot, order, color, active)
GF_JSON_RECORD(SkeletonData, name, bones, skins, defaultSkin, animations)

int SkeletonData::FindBone(std::string_view boneName) const {
    // The first match wins when a name is used twice; Validate relies on this to spot the later
    // one.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

// Climbs from the bone to its topmost parent, putting each parent in front. With hip, body and
// head listed in that order, each the parent of the next, index 2 gives "head", then "body/head",
// then "hip/body/head". An index out of range gives an empty path.
std::string SkeletonData::BonePath(int index) const {
    std::string path;
    if (index < 0 || index >= static_cast<int>(bones.size())) return path;
    // A parent counts only when listed before its child (as the builder places it), so bad data
    // with cycles still gives a finite path.
    while (index >= 0) {
        const BoneData& b = bones[static_cast<std::size_t>(index)];
        path = path.empty() ? b.name : b.name + "/" + path;
        const int parent = b.parent.empty() ? -1 : FindBone(b.parent);
        // The index must fall on each turn, which is what ends the loop; an unknown parent (-1) or
        // one listed later stops it.
        index = parent < index ? parent : -1;
    }
    return path;
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations) {
        if (a.name == animationName) return &a;
    }
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    return skins.find(std::string(skin)) != skins.end();
}

std::string SkeletonData::SlotSprite(std::string_view skin, std::string_view slot) const {
    if (slot.empty()) return {};
    for (const std::string_view s : {skin, std::string_view(defaultSkin)}) {
        const auto it = skins.find(std::string(s));
        if (it == skins.end()) continue;
        // Presence of the slot decides, not its content: a skin that maps a slot to an empty name
        // hides it and does not fall back to the default skin.
        if (const auto jt = it->second.find(std::string(slot)); jt != it->second.end()) return jt->second;
    }
    return {};
}

std::vector<std::string> SkeletonData::Validate() const {
    std::vector<std::string> problems;
    const std::string who = "skeleton '" + name + "'";
    std::set<std::string> paths;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        const std::string at = who + ": bones[" + std::to_string(i) + "] '" + b.name + "'";
        if (b.name.empty() || b.name.find('/') != std::string::npos) problems.push_back(at + ": name must be non-empty without '/'");
        const int first = FindBone(b.name);
        if (first != static_cast<int>(i)) problems.push_back(at + ": name used twice");
        if (!b.parent.empty()) {
            const int p = FindBone(b.parent);
            if (p < 0) {
                // Tested before the order check, since -1 would otherwise pass as a parent listed
                // early enough.
                problems.push_back(at + ": unknown parent '" + b.parent + "'");
            } else if (p >= static_cast<int>(i)) {
                // Equality is included above, so a bone naming itself as its parent is reported
                // too.
                problems.push_back(at + ": parent '" + b.parent + "' must be listed before it");
            }
        }
        paths.insert(BonePath(static_cast<int>(i)));
    }
    if (!skins.empty() && !HasSkin(defaultSkin)) problems.push_back(who + ": default skin '" + defaultSkin + "' is missing");
    for (const auto& a : animations) {
        for (auto& p : a.Validate()) problems.push_back(who + ": " + p);
        const auto check = [&](const std::string& path) {
            // An empty path names no bone and is let through without a report.
            if (!path.empty() && !paths.count(path)) {
                problems.push_back(who + ": animation '" + a.name + "' animates '" + path + "', which is no bone");
            }
        };
        for (const auto& c : a.curves) check(c.path);
        for (const auto& s : a.sprites) check(s.path);
        for (const auto& s : a.actives) check(s.path);
    }
    return problems;
}

std::optional<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view source, std::string* error) {
    SkeletonData data;
    if (!anim_json::Read(text, source, data, error)) return std::nullopt;
    return data;
}

std::string SkeletonData::ToJson(bool pretty) const { return anim_json::Write(*this, pretty); }

}  // namespace engine
