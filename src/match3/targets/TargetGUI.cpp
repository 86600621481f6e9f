/*
 * Links an on-screen counter to a level target and redraws it on every update. BindGUI stores a
 * weak reference here and a handle to this component in the counter, so neither side keeps the
 * other alive.
 */
#include "match3/targets/TargetGUI.h"

#include "match3/level/TargetCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Glintfield::Scripts::TargetScripts {

void TargetGUI::BindGUI(const std::shared_ptr<TargetCounter>& counter) {
    // Binding null drops the former counter and leaves the display as it was.
    subTargetContainer = counter;
    if (!counter) return;
    counter->TargetGui = engine::Handle<TargetGUI>(this);
    color = counter->color;
    if (engine::UIImage* img = image.get(); img && !counter->extraObject.empty())
        img->sprite = engine::SpriteCache::Get(counter->extraObject);
    Refresh();
}

void TargetGUI::Refresh() {
    const auto counter = subTargetContainer.lock();
    // Once the counter is gone, the last amount shown stays.
    if (!counter) return;
    const int left = counter->GetCount();
    if (engine::Text* t = text.get()) t->set_text(std::to_string(left));
    if (auto* c = check.get()) c->SetActive(left <= 0);
    if (auto* u = uncheck.get()) u->SetActive(left > 0);
}

void TargetGUI::Update() { Refresh(); }

std::optional<engine::Vector3> TargetGUI::GetTargetGUIPosition(const std::string& iconName) {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return std::nullopt;
    for (TargetGUI* gui : e->FindObjectsOfType<TargetGUI>()) {
        const auto counter = gui->subTargetContainer.lock();
        // Icon names must match exactly, and the first match wins when several counters show the
        // same icon.
        if (counter && counter->extraObject == iconName) return gui->transform()->position();
    }
    return std::nullopt;
}

}  // namespace Glintfield::Scripts::TargetScripts
