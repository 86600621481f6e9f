/*
 * Places one child object per named bone and puts it in the setup pose. Bones are handled in list
 * order, so a parent's object exists by the time its children look for it. Objects are matched by
 * name under their parent, which lets a second build reuse and reset the first one's parts instead
 * of doubling them.
 */
#include "platform/anim/SkeletonBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

int SkeletonBuilder::Build(GameObject& character, const SkeletonData& data, const Options& options) {
    const std::string& skin = options.skin.empty() ? data.defaultSkin : options.skin;
    int placed = 0;
    for (int i = 0; i < static_cast<int>(data.bones.size()); ++i) {
        const BoneData& bone = data.bones[static_cast<std::size_t>(i)];
        if (bone.name.empty()) continue;
        // A bone whose parent is unknown or listed later hangs under the character.
        Transform* parent = character.transform();
        if (!bone.parent.empty()) {
            const int p = data.FindBone(bone.parent);
            // Same rule as BonePath: a parent counts only when listed earlier, so the object ends
            // up at the path the animations use.
            if (p >= 0 && p < i) {
                if (Transform* t = character.transform()->Find(data.BonePath(p))) parent = t;
            }
        }
        Transform* t = nullptr;
        for (Transform* c : parent->children()) {
            if (c->name() == bone.name) {
                t = c;
                break;
            }
        }
        if (!t) t = GameObject::Create(bone.name, parent)->transform();
        t->SetLocalPosition(bone.position);
        t->SetLocalEulerZ(bone.rotation);
        t->SetLocalScale({bone.scale.x, bone.scale.y, 1});
        GameObject& go = t->gameObject();
        go.set_layer(character.layer());
        if (!bone.slot.empty()) {
            auto* sr = go.GetComponent<SpriteRenderer>();
            if (!sr) sr = go.AddComponent<SpriteRenderer>();
            sr->sortingLayerName = options.sortingLayerName;
            sr->sortingOrder = options.sortingOrder + bone.order;
            sr->color = bone.color;
            const std::string sprite = data.SlotSprite(skin, bone.slot);
            // An empty result clears the sprite, so a reused part does not keep the picture of an
            // earlier skin.
            sr->sprite = sprite.empty() ? nullptr : SpriteCache::Get(sprite);
        }
        go.SetActive(bone.active);
        ++placed;
    }
    return placed;
}

}  // namespace engine
