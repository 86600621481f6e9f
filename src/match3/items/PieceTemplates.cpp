/*
 * Builds the template object for each kind of board piece and lists what the object pool should
 * hold. Register ties a path from PrefabPath to a lambda that calls Build, which puts together the
 * piece's components, its picture child and its press box. DefaultPool only names those same paths
 * with counts, so Register has to run before objects are created from them. A new kind needs an
 * entry in PicturesOf, PrefabPath, Register and DefaultPool.
 */
#include "match3/items/PieceTemplates.h"

#include <string>

#include "match3/items/BonusRules.h"
#include "match3/items/IColorableComponent.h"
#include "match3/items/Item.h"
#include "match3/items/ItemIdle.h"
#include "match3/items/ItemIngredient.h"
#include "match3/items/ItemMarmalade.h"
#include "match3/items/ItemMulticolor.h"
#include "match3/items/ItemPackage.h"
#include "match3/items/ItemSimple.h"
#include "match3/items/ItemSpiral.h"
#include "match3/items/ItemStriped.h"
#include "match3/items/PieceEffects.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelLimits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items {

namespace {
// The picture scale and the press box both derive from this side length, so changing it resizes
// them together.
constexpr float kSquare = 1.2f;

// The index in the result is the colour number: suffix "_package" and count 2 give
// Items/piece_0_package and Items/piece_1_package for the prefix Items/piece_. A count of 0 gives
// an empty list.
std::vector<std::string> ColourSet(const std::string& prefix, const std::string& suffix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

// Only the coloured kinds have one picture per colour. The others have short fixed lists, so a
// colour index that fits a simple piece can lie past the end here: an ingredient has just 0 and 1.
std::vector<std::string> PicturesOf(ItemsTypes kind) {
    const int n = Level::LevelLimits::kMaxColors;
    switch (kind) {
        case ItemsTypes::NONE: return ColourSet("Items/piece_", "", n);
        case ItemsTypes::VERTICAL_STRIPED: return ColourSet("Items/piece_", "_striped_v", n);
        case ItemsTypes::HORIZONTAL_STRIPED: return ColourSet("Items/piece_", "_striped_h", n);
        case ItemsTypes::PACKAGE: return ColourSet("Items/piece_", "_package", n);
        case ItemsTypes::MARMALADE: return ColourSet("Items/marmalade_", "", n);
        case ItemsTypes::TimeBomb: return ColourSet("Items/time_bomb_", "", n);
        case ItemsTypes::INGREDIENT: return {"Items/ingredient_0", "Items/ingredient_1"};
        case ItemsTypes::MULTICOLOR: return {"Items/multicolor"};
        case ItemsTypes::SPIRAL: return {"Items/spiral"};
    }
    return {};
}

template <class Kind>
void Build(engine::GameObject& root, ItemsTypes kindType, int score, bool combinable, bool withBonus, bool explodable) {
    // Item goes on before the kind's component, because itemTimeBomb looks it up with GetComponent
    // when it arms.
    auto* item = root.AddComponent<Item>();
    item->currentType = item->debugType = kindType;
    item->scoreForItem = score;
    item->Combinable = combinable;
    item->CombinableWithBonus = withBonus;
    auto* k = root.AddComponent<Kind>();
    k->SetExplodable(explodable);
    // The picture sits on a child, so it can be scaled or animated through itemAnimTransform
    // without changing the root and its collider.
    auto* anim = engine::GameObject::Create("anim", root.transform());
    // The art is one unit wide; fill most of a square at the board's piece scale.
    const float s = Item::kPieceFill * kSquare / Item::kBoardScale;
    anim->transform()->SetLocalScale({s, s, 1});
    auto* sr = anim->AddComponent<engine::SpriteRenderer>();
    // Below the bomb's label at 3 and the plus-five badge at 4, which both draw over the picture.
    sr->sortingOrder = 2;
    item->itemAnimTransform = anim->handle();
    // The rest scale has to equal the scale set on the picture child above.
    root.AddComponent<ItemIdle>()->restScale = {s, s};
    // The press test finds pieces by a point on the "Item" layer; the box covers the piece's square.
    root.set_layer(engine::LayerMask::NameToLayer("Item"));
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->set_isTrigger(true);
    box->set_size({kSquare / Item::kBoardScale, kSquare / Item::kBoardScale});
    auto* colour = root.AddComponent<IColorableComponent>();
    colour->Sprites.push_back({0, PicturesOf(kindType)});
    colour->directSpriteRenderer = engine::Handle<engine::SpriteRenderer>(sr);
    // Comes last because the picture list and the renderer must be in place before a colour is
    // chosen.
    colour->SetColor(0);
}
}  // namespace

const char* PieceTemplates::PrefabPath(ItemsTypes kind) {
    switch (kind) {
        case ItemsTypes::NONE: return "Pieces/Item";
        case ItemsTypes::MULTICOLOR: return "Pieces/MULTICOLOR";
        case ItemsTypes::MARMALADE: return "Pieces/MARMALADE";
        case ItemsTypes::PACKAGE: return "Pieces/PACKAGE";
        case ItemsTypes::VERTICAL_STRIPED: return "Pieces/VERTICAL_STRIPED";
        case ItemsTypes::HORIZONTAL_STRIPED: return "Pieces/HORIZONTAL_STRIPED";
        case ItemsTypes::INGREDIENT: return "Pieces/INGREDIENT";
        case ItemsTypes::SPIRAL: return "Pieces/SPIRAL";
        case ItemsTypes::TimeBomb: return "Pieces/TimeBomb";
    }
    // Reached only by a value outside the listed kinds, which then gets the simple piece's path.
    return "Pieces/Item";
}

void PieceTemplates::Register() {
    using T = ItemsTypes;
    BonusRules::RegisterEffects();
    PieceEffects::Register();
    // The simple piece stands for all nine templates, since they are registered together below.
    // The two calls above run on every call of Register.
    if (engine::Prefabs::Has(PrefabPath(T::NONE))) return;
    engine::Prefabs::Register(PrefabPath(T::NONE), [](auto& r) { Build<ItemSimple>(r, T::NONE, 10, true, true, true); });
    engine::Prefabs::Register(PrefabPath(T::MULTICOLOR), [](auto& r) { Build<ItemMulticolor>(r, T::MULTICOLOR, 50, true, true, true); });
    engine::Prefabs::Register(PrefabPath(T::MARMALADE), [](auto& r) { Build<ItemMarmalade>(r, T::MARMALADE, 30, true, true, true); });
    engine::Prefabs::Register(PrefabPath(T::PACKAGE), [](auto& r) { Build<ItemPackage>(r, T::PACKAGE, 30, true, true, true); });
    // Both striped kinds share ItemStriped; the type passed to Build is what tells them apart and
    // picks their pictures.
    engine::Prefabs::Register(PrefabPath(T::VERTICAL_STRIPED),
                              [](auto& r) { Build<ItemStriped>(r, T::VERTICAL_STRIPED, 30, true, true, true); });
    engine::Prefabs::Register(PrefabPath(T::HORIZONTAL_STRIPED),
                              [](auto& r) { Build<ItemStriped>(r, T::HORIZONTAL_STRIPED, 30, true, true, true); });
    // Ingredients and spirals never pair with bonus pieces; ingredients leave only at the bottom.
    engine::Prefabs::Register(PrefabPath(T::INGREDIENT), [](auto& r) { Build<ItemIngredient>(r, T::INGREDIENT, 100, false, false, true); });
    engine::Prefabs::Register(PrefabPath(T::SPIRAL), [](auto& r) { Build<ItemSpiral>(r, T::SPIRAL, 20, false, false, true); });
    engine::Prefabs::Register(PrefabPath(T::TimeBomb), [](auto& r) { Build<itemTimeBomb>(r, T::TimeBomb, 20, true, true, true); });
}

System::Pool::PoolerScriptable PieceTemplates::DefaultPool() {
    System::Pool::PoolerScriptable p;
    // 81 is also the number of squares a FieldData starts with. With four of each of the eight
    // other kinds the pool lists 113 pieces.
    p.itemsToPool.push_back({PrefabPath(ItemsTypes::NONE), "Item", 81, true});
    for (ItemsTypes k : {ItemsTypes::MULTICOLOR, ItemsTypes::MARMALADE, ItemsTypes::PACKAGE, ItemsTypes::VERTICAL_STRIPED,
                         ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::INGREDIENT, ItemsTypes::SPIRAL, ItemsTypes::TimeBomb})
        p.itemsToPool.push_back({PrefabPath(k), std::string(ItemsTypesName(k)), 4, true});
    // A big cascade bursts a few dozen pieces at once.
    p.itemsToPool.push_back({PieceEffects::kSplash, "FireworkSplash", 24, true});
    return p;
}

}  // namespace Glintfield::Scripts::Items
