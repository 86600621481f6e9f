/*
 * Keeps named pools of prefab instances and hands them out again instead of creating new ones. An
 * inactive object is free and an active one is in use, so activation is the only mark of use. Fill
 * stocks the pools, GetPooledObject takes from them and PutBack returns an object and renews its
 * handles.
 */
#include "match3/system/ObjectPooler.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"

namespace Glintfield::Scripts::System::Pool {

void ObjectPooler::Awake() { Instance = engine::Handle<ObjectPooler>(this); }

void ObjectPooler::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

engine::GameObject* ObjectPooler::Create(const PoolItem& item) {
    engine::GameObject* go = engine::Prefabs::Instantiate(item.objectToPool, {}, 0, transform());
    if (!go) return nullptr;
    go->SetActive(false);
    objects_.push_back({item.poolName, go->handle(), engine::Handle<Items::Item>(go->GetComponent<Items::Item>())});
    return go;
}

void ObjectPooler::Fill() {
    for (const auto& item : settings.itemsToPool) {
        int have = 0;
        // Only living objects count, so a repeated Fill tops up: with 7 alive of 10 it creates 3.
        for (const auto& e : objects_) have += e.pool == item.poolName && e.object.alive() ? 1 : 0;
        for (int i = have; i < item.amountToPool; ++i) {
            if (!Create(item)) break;
        }
    }
}

bool ObjectPooler::HasPool(const std::string& name) const {
    for (const auto& item : settings.itemsToPool) {
        if (item.poolName == name) return true;
    }
    return false;
}

engine::GameObject* ObjectPooler::GetPooledObject(const std::string& name, engine::Object* activatedBy, bool active,
                                                  bool canBeActive) {
    // Dead entries go first, so the handles read in the loop below resolve.
    std::erase_if(objects_, [](const Entry& e) { return !e.object.alive(); });
    engine::GameObject* busy = nullptr;
    for (auto& e : objects_) {
        if (e.pool != name) continue;
        engine::GameObject* go = e.object.get();
        if (go->activeSelf()) {
            if (!busy) busy = go;
            continue;
        }
        // With `active` false the object stays free, and the next request may return it again
        // until the caller switches it on.
        if (active) go->SetActive(true);
        return go;
    }
    for (const auto& item : settings.itemsToPool) {
        if (item.poolName != name) continue;
        // A pool that may not grow falls through to the first busy object, given only when
        // canBeActive allows it.
        if (!item.shouldExpand) break;
        engine::GameObject* go = Create(item);
        if (go && active) go->SetActive(true);
        return go;
    }
    return canBeActive ? busy : nullptr;
}

void ObjectPooler::PutBack(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->transform()->SetParent(transform());
    // Whoever still holds the piece now holds nothing.
    object->Recycle();
    for (auto& e : objects_) {
        // Recycling outdates the old handle, so the entry is found by its slot, which stays the
        // same, and gets the new handle. Otherwise the next request would drop it as dead.
        if (e.object.slot() != object->handleSlot()) continue;
        e.object = object->handle();
        e.piece = engine::Handle<Items::Item>(object->GetComponent<Items::Item>());
    }
}

std::vector<engine::GameObject*> ObjectPooler::ActiveObjects(const std::string& name) const {
    std::vector<engine::GameObject*> out;
    for (const auto& e : objects_) {
        engine::GameObject* go = e.object.get();
        if (go && go->activeSelf() && (name.empty() || e.pool == name)) out.push_back(go);
    }
    return out;
}

}  // namespace Glintfield::Scripts::System::Pool
