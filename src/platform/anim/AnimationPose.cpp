/*
 * Collects the values clips produce for one frame, keyed by object path, and writes them onto
 * scene objects. Callers fill parts through At; Apply then finds the object for each part that
 * holds a value, and ApplyTo writes the channels that are set. Entries outlive Clear, so the
 * object found, the last sprite and the warning flag carry over between frames; Unbind resets the
 * object and the flag. Transform, sprite and active writes are skipped when the object already has
 * the wanted value.
 */
#include "platform/anim/AnimationPose.h"

#include "platform/anim/IColorTarget.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void PartPose::Clear() {
    for (auto& v : values) v.reset();
    sprite.reset();
    active.reset();
}

bool PartPose::Empty() const {
    for (const auto& v : values) {
        if (v) return false;
    }
    // A sprite set to an empty name still counts as a value, because it means hiding the sprite.
    return !sprite && !active;
}

void AnimationPose::Clear() {
    for (auto& e : entries_) e.pose.Clear();
}

// The reference points into entries_, so a later call that adds a path may invalidate it; finish
// with one part before asking for the next.
PartPose& AnimationPose::At(std::string_view path) {
    for (auto& e : entries_) {
        if (e.path == path) return e.pose;
    }
    entries_.push_back(Entry{std::string(path), {}, {}, false, {}, {}});
    return entries_.back().pose;
}

const PartPose* AnimationPose::Find(std::string_view path) const {
    for (const auto& e : entries_) {
        if (e.path == path) return &e.pose;
    }
    return nullptr;
}

void AnimationPose::Unbind() {
    for (auto& e : entries_) {
        e.target.reset();
        e.warned = false;
    }
}

void AnimationPose::Apply(Transform& root, std::string_view owner) {
    for (auto& e : entries_) {
        if (e.pose.Empty()) continue;
        GameObject* target = e.target.get();
        // The root entry is compared with the root passed in, so a pose applied to another root
        // finds its new object. A child entry is looked up only while it has no target, which is
        // why a changed hierarchy needs Unbind.
        if (!target || (e.path.empty() && target != &root.gameObject())) {
            Transform* t = e.path.empty() ? &root : root.Find(e.path);
            target = t ? &t->gameObject() : nullptr;
            e.target = target;
        }
        if (!target) {
            if (!e.warned) {
                e.warned = true;
                Debug::LogWarning("Animation on '" + std::string(owner) + "': no child '" + e.path + "' to animate");
            }
            continue;
        }
        ApplyTo(*target, e, owner);
    }
}

void AnimationPose::ApplyTo(GameObject& target, Entry& entry, std::string_view owner) {
    const PartPose& p = entry.pose;
    Transform& t = *target.transform();
    using P = AnimatedProperty;

    if (p[P::PositionX] || p[P::PositionY] || p[P::PositionZ]) {
        // Start from the current vector so components without a curve survive: with (1, 2, 0) and
        // only PositionY = 5 the object gets (1, 5, 0).
        Vector3 pos = t.localPosition();
        const Vector3 old = pos;
        if (p[P::PositionX]) pos.x = *p[P::PositionX];
        if (p[P::PositionY]) pos.y = *p[P::PositionY];
        if (p[P::PositionZ]) pos.z = *p[P::PositionZ];
        if (!(pos == old)) t.SetLocalPosition(pos);
    }
    if (p[P::ScaleX] || p[P::ScaleY]) {
        Vector3 s = t.localScale();
        const Vector3 old = s;
        if (p[P::ScaleX]) s.x = *p[P::ScaleX];
        if (p[P::ScaleY]) s.y = *p[P::ScaleY];
        if (!(s == old)) t.SetLocalScale(s);
    }
    if (p[P::RotationZ] && *p[P::RotationZ] != t.localEulerZ()) t.SetLocalEulerZ(*p[P::RotationZ]);

    const bool hasColor = p[P::ColorR] || p[P::ColorG] || p[P::ColorB] || p[P::ColorA];
    if (hasColor || p.sprite) {
        auto* sr = target.GetComponent<SpriteRenderer>();
        if (hasColor) {
            IColorTarget* other = sr ? nullptr : target.GetComponent<IColorTarget>();
            if (sr || other) {
                Color c = sr ? sr->color : other->GetAnimatedColor();
                if (p[P::ColorR]) c.r = *p[P::ColorR];
                if (p[P::ColorG]) c.g = *p[P::ColorG];
                if (p[P::ColorB]) c.b = *p[P::ColorB];
                if (p[P::ColorA]) c.a = *p[P::ColorA];
                if (sr) {
                    sr->color = c;
                } else {
                    other->SetAnimatedColor(c);
                }
            } else if (!entry.warned) {
                // One flag serves the missing-child, colour and sprite warnings, so an entry logs
                // only the first of them until Unbind.
                entry.warned = true;
                Debug::LogWarning("Animation on '" + std::string(owner) + "': '" + target.name() +
                                  "' has no sprite or colour target for its colour curves");
            }
        }
        if (p.sprite) {
            ISpriteTarget* other = sr ? nullptr : target.GetComponent<ISpriteTarget>();
            if (sr || other) {
                const SpriteRef current = sr ? sr->sprite : other->GetAnimatedSprite();
                const std::string& wanted = *p.sprite;
                // Compares with what the object shows now, so a sprite changed by other code is
                // put back. The pointer test also accepts a sprite whose own name differs from the
                // name it was requested by.
                const bool same = wanted.empty() ? current == nullptr
                                                 : (current && ((current == entry.spriteRef && entry.spriteName == wanted) ||
                                                                current->name() == wanted));
                if (!same) {
                    SpriteRef next = wanted.empty() ? nullptr : SpriteCache::Get(wanted);
                    entry.spriteName = wanted;
                    entry.spriteRef = next;
                    if (sr) {
                        sr->sprite = std::move(next);
                    } else {
                        other->SetAnimatedSprite(std::move(next));
                    }
                }
            } else if (!entry.warned) {
                entry.warned = true;
                Debug::LogWarning("Animation on '" + std::string(owner) + "': '" + target.name() +
                                  "' has no sprite renderer for its sprite frames");
            }
        }
    }
    // Comes last, so the other values are already written when the object is switched on or off.
    if (p.active && target.activeSelf() != *p.active) target.SetActive(*p.active);
}

}  // namespace engine
