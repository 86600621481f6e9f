#pragma once
// Pools of scene objects by name. Objects handed out are fresh incarnations: a handle kept to a
// piece that went back to the pool reads as none.
#include <string>
#include <vector>

#include "match3/items/Item.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::System::Pool {

struct PoolItem {
    std::string objectToPool;  // prefab path
    std::string poolName;
    int amountToPool = 0;
    bool shouldExpand = true;
};

struct PoolerScriptable {
    std::vector<PoolItem> itemsToPool;
};

class ObjectPooler : public engine::Component {
public:
    static inline engine::Handle<ObjectPooler> Instance;
    PoolerScriptable settings;

    void Awake() override;
    void OnDestroy() override;

    // Creates the configured amounts (at once, so no frame is spent later).
    void Fill();
    // An inactive object of the pool, activated when `active`; null when the pool is unknown or
    // empty and may not grow. With canBeActive an active one may be given when none is free.
    engine::GameObject* GetPooledObject(const std::string& name, engine::Object* activatedBy = nullptr,
                                        bool active = true, bool canBeActive = false);
    void PutBack(engine::GameObject* object);
    bool HasPool(const std::string& name) const;
    // Objects of a pool currently handed out.
    std::vector<engine::GameObject*> ActiveObjects(const std::string& name = "") const;
    // Calls `visit(Items::Item&)` for the piece of every object handed out, in pool order, with
    // nothing allocated: a falling piece asks this every frame. The piece of an object is found
    // once, when it is made and when it comes back (the pool gives it a new identity then).
    template <class Visit>
    void ForEachActivePiece(Visit&& visit) const {
        for (const auto& e : objects_) {
            Items::Item* piece = e.piece.get();
            if (piece && piece->gameObject()->activeSelf()) visit(*piece);
        }
    }

private:
    struct Entry {
        std::string pool;
        engine::Handle<engine::GameObject> object;
        engine::Handle<Items::Item> piece;  // none for effects and other objects without a piece
    };
    engine::GameObject* Create(const PoolItem& item);
    std::vector<Entry> objects_;
};

}  // namespace Glintfield::Scripts::System::Pool
