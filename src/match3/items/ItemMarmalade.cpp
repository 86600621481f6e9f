/*
 * Runs a marmalade's launch: the parts are created, polled frame by frame until none is still
 * flying, and then the piece itself is finished. Check stores the carried kind and the partner
 * before it calls DestroyItem, since Destroy and CreateMarmalade read them.
 */
#include "match3/items/ItemMarmalade.h"

#include "core/ISoundEffects.h"
#include "match3/blocks/Square.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/items/BonusRules.h"
#include "match3/items/IColorableComponent.h"
#include "match3/items/Item.h"
#include "match3/items/MarmaladeFly.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::Items {


// Clears what an earlier use of the object left behind; with destroyStarted_ still set, Destroy
// would return at once and no parts would launch.
void ItemMarmalade::OnEnable() {
    noMarmaladeLaunch = destroyStarted_ = false;
    carry_ = ItemsTypes::NONE;
    secondItem.reset();
    marmalades.clear();
    done_ = nullptr;
}

void ItemMarmalade::Destroy(Item* item1, Item* item2, std::function<void()> done) {
    Item* self = Self();
    if (!self) return;
    // It launches once, however often it is hit.
    if (destroyStarted_) return;
    destroyStarted_ = true;
    // ItemMulticolor::StrikeColumn sets this flag during its sweep, so the piece then leaves
    // without sending out parts.
    if (noMarmaladeLaunch) {
        self->FinishDestroy(std::move(done));
        return;
    }
    self->effectRunning = true;
    // Parked here until WaitForParts hands it to FinishDestroy, after the parts have landed.
    done_ = std::move(done);
    CreateMarmalade(carry_);
    StartCoroutine(WaitForParts());
}

void ItemMarmalade::CreateMarmalade(ItemsTypes itemsType) {
    Item* self = Self();
    if (!self) return;
    Core::ISoundEffects::Instance().PlayOneShot("explosion2");
    const Item* partner = secondItem.get();
    // Jelly under either piece of the swap is enough to set setJelly on the parts; without a
    // partner only the marmalade's own square counts.
    const bool jelly = BonusRules::IsJelly(self->square.get()) || (partner && BonusRules::IsJelly(partner->square.get()));
    std::vector<Level::Vector2Int> preset;
    if (self->itemForEditor) preset = self->itemForEditor->TargetMarmaladePositions;
    const engine::Vector3 from = self->transform()->position();
    std::string picture = "Items/marmalade_" + std::to_string(self->color());
    marmalades.clear();
    for (int i = 0; i < kParts; ++i) {
        auto* go = engine::GameObject::Create("MarmaladeFly");
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get(picture);
        sr->sortingOrder = 5;
        go->transform()->SetLocalScale({0.5f, 0.5f, 1});
        auto* part = go->AddComponent<MarmaladeFly>();
        part->nextItemType = itemsType;
        part->setJelly = jelly;
        part->targets = preset;
        part->thisItem = engine::Handle<Item>(self);
        part->board = self->field;
        part->startDirection = engine::Random::value() >= 0.5f ? -1.0f : 1.0f;
        marmalades.emplace_back(part);
        part->Launch(from);
    }
    self->HideSprites(true);
}

bool ItemMarmalade::PartsFlying() const {
    for (const auto& h : marmalades) {
        // A part whose handle gives null counts as landed, so one that vanished on the way cannot
        // keep the coroutine waiting.
        if (const MarmaladeFly* part = h.get(); part && !part->reachedTarget) return true;
    }
    return false;
}

engine::Routine ItemMarmalade::WaitForParts() {
    while (PartsFlying()) co_await engine::NextFrame();
    marmalades.clear();
    // Moved to a local so that done_ is already empty when the calls below run.
    auto done = std::move(done_);
    done_ = nullptr;
    Item* self = Self();
    if (Blocks::FieldBoard* board = self ? self->field.get() : nullptr) board->turn().FindMatches();
    if (self) self->FinishDestroy(std::move(done));
}

bool ItemMarmalade::Check(Item& self, Item& other) {
    const ItemsTypes t = other.currentType;
    const bool carried = t == ItemsTypes::PACKAGE || t == ItemsTypes::VERTICAL_STRIPED || t == ItemsTypes::HORIZONTAL_STRIPED;
    if (!carried && t != ItemsTypes::MARMALADE) return false;
    if (!self.Combinable || !other.Combinable) return false;
    // A package partner gives PACKAGE, a second marmalade gives NONE, so its parts just destroy
    // what they reach.
    carry_ = carried ? t : ItemsTypes::NONE;
    secondItem = engine::Handle<Item>(&other);
    // Destroying self may take the partner along, so the partner is looked up again through a
    // handle before its own turn.
    engine::Handle<Item> partner(&other);
    self.DestroyItem(true, true, &other);
    if (Item* o = partner.get(); o && o->Combinable) o->DestroyItem(true, true, &self);
    // The falls of the turn start now, or the running check goes round once more.
    if (Blocks::FieldBoard* board = self.field.get()) board->turn().FindMatches();
    return true;
}

}  // namespace Glintfield::Scripts::Items
