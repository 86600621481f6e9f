#pragma once
// The piece templates ("Pieces/Item" and one per kind) and the pool set-up that hands them out.
#include "match3/items/ItemsTypes.h"
#include "match3/system/ObjectPooler.h"

namespace Glintfield::Scripts::Items {

class PieceTemplates {
public:
    // Registers the templates with the engine's prefabs (once per run; repeated calls are cheap).
    static void Register();
    // "Item" for the simple piece and one entry per kind, named after the kind.
    static System::Pool::PoolerScriptable DefaultPool();
    static const char* PrefabPath(ItemsTypes kind);
};

}  // namespace Glintfield::Scripts::Items
