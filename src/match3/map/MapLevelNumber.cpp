#include "match3/map/MapLevelNumber.h"

#include <string>

#include "match3/map/MapLevel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/TextMesh.h"

namespace Glintfield::Scripts::MapScripts {

engine::TextMesh* MapLevelNumber::Label() const { return GetComponent<engine::TextMesh>(); }

void MapLevelNumber::OnEnable() {
    if (!mapLevel.get()) {
        // The point two levels up: the number sits on a holder under the point.
        const engine::Transform* up = transform()->parent();
        if (up) up = up->parent();
        if (up) {
            if (MapLevel* level = up->gameObject().GetComponent<MapLevel>()) mapLevel = level;
        }
        if (const engine::Transform* p = transform()->parent()) pin = p->gameObject().handle();
    }
    if (!canvasMap.get()) {
        if (engine::GameObject* canvas = engine::GameObject::Find("WorldCanvas")) canvasMap = canvas->handle();
    }
    if (MapLevel* level = mapLevel.get()) {
        if (engine::TextMesh* label = Label()) label->text = std::to_string(level->Number);
    }
    if (engine::GameObject* canvas = canvasMap.get(); canvas && transform()->parent() != canvas->transform())
        transform()->SetParent(canvas->transform(), true);
}

void MapLevelNumber::Update() {
    // Only the text hides: a hidden object would stop updating and never show again.
    const MapLevel* level = mapLevel.get();
    if (engine::TextMesh* label = Label()) label->set_enabled(!level || !level->IsLocked);
}

}  // namespace Glintfield::Scripts::MapScripts
