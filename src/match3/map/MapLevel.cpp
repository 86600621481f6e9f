/*
 * Shows one level point's stars, lock and highlight, and answers the pointer. LevelsMap pushes the
 * saved state in through UpdateState and UpdateStarsType; a tap goes back to it through
 * OnLevelSelected. Pointer feedback works from the scale remembered in Awake and runs only while
 * the map allows clicks.
 */
#include "match3/map/MapLevel.h"

#include <vector>

#include "match3/map/IdleCircleMapEffect.h"
#include "match3/map/LevelsMap.h"
#include "match3/map/MapCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Glintfield::Scripts::MapScripts {

namespace {
// An empty handle is skipped, so a point may lack some of these parts.
void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.get()) go->SetActive(shown);
}
bool ClicksEnabled() {
    const LevelsMap* map = LevelsMap::_instance.get();
    return map && map->IsClickEnabled;
}
}  // namespace

void MapLevel::Awake() { _originalScale = transform()->localScale(); }

// A point disabled while enlarged or pressed would otherwise come back at that size.
void MapLevel::OnDisable() { ResetScale(); }

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    // A locked point displays no stars, though StarsCount keeps the number it was given.
    UpdateStars(isLocked ? 0 : starsCount);
    IsLocked = isLocked;
    Show(Lock, isLocked);
}

void MapLevel::UpdateStars(int starsCount) {
    Show(Star1, starsCount >= 1);
    Show(Star2, starsCount >= 2);
    Show(Star3, starsCount >= 3);
    // Separate stars add up while exactly one solid picture fits: 2 stars show Star1, Star2 and
    // SolidStars2.
    Show(SolidStars0, starsCount == 0);
    Show(SolidStars1, starsCount == 1);
    Show(SolidStars2, starsCount == 2);
    Show(SolidStars3, starsCount == 3);
}

void MapLevel::UpdateStarsType(StarsType starsType) {
    Show(StarsHoster, starsType == StarsType::Separated);
    Show(SolidStarsHoster, starsType == StarsType::Solid);
}

void MapLevel::SetEffect() {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return;
    // Gathered first and destroyed afterwards, so the engine's object list is not changed while it
    // is being walked. The search covers all objects because the old highlight may belong to
    // another point.
    std::vector<engine::GameObject*> old;
    for (const auto& o : e->objects()) {
        if (!o->destroying() && o->GetComponent<IdleCircleMapEffect>()) old.push_back(o.get());
    }
    for (engine::GameObject* go : old) engine::Destroy(go);
    if (!idleEffect) return;
    if (engine::GameObject* fx = idleEffect(*transform())) {
        fx->transform()->SetPosition(transform()->position());
        fx->transform()->SetLocalScale({1.24f, 1, 1});
        if (!fx->GetComponent<IdleCircleMapEffect>()) fx->AddComponent<IdleCircleMapEffect>();
    }
}

void MapLevel::Scale(float scaleValue) {
    // Scales from the remembered size, not the current one: a press after hovering gives 0.95, not
    // 1.05 times 0.95.
    transform()->SetLocalScale(_originalScale * scaleValue);
    _isScaled = true;
}

void MapLevel::ResetScale() {
    if (!_isScaled) return;
    transform()->SetLocalScale(_originalScale);
    _isScaled = false;
}

void MapLevel::OnPointerEnter(const engine::PointerEventData&) {
    if (ClicksEnabled()) Scale(OverScale);
}

void MapLevel::OnPointerDown(const engine::PointerEventData&) {
    if (ClicksEnabled()) Scale(ClickScale);
}

void MapLevel::OnPointerExit(const engine::PointerEventData&) {
    if (ClicksEnabled()) ResetScale();
}

void MapLevel::OnPointerClick(const engine::PointerEventData&) {
    if (!ClicksEnabled()) return;
    // Done before the drag check, so a scroll ending here also restores the size.
    ResetScale();
    // A drag of the map that happens to end on the point it began on is a scroll, not a choice.
    if (const LevelsMap* map = LevelsMap::_instance.get()) {
        if (const MapCamera* cam = map->MapCamera.get(); cam && cam->DraggedThisTouch()) return;
    }
    LevelsMap::OnLevelSelected(Number);
}

engine::Vector3 MapLevel::PivotPosition() const {
    if (const engine::GameObject* pivot = PathPivot.get()) return pivot->transform()->position();
    return transform()->position();
}

}  // namespace Glintfield::Scripts::MapScripts
