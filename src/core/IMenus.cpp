/*
 * Default menu behaviour built on the scene's objects. Panels are looked up by name under the
 * canvas on each call, and a missing canvas or panel turns showing and closing into no-ops and
 * reads as not shown. The rate dialog goes another way: BuildRateDialog creates it hidden and
 * returns a handle, which ShowRate later activates.
 */
#include "core/IMenus.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"

namespace Glintfield::Scripts::Core {

namespace {
constexpr std::string_view kCanvas = "CanvasGlobal";

engine::GameObject* Panel(std::string_view name) {
    engine::GameObject* canvas = engine::GameObject::Find(kCanvas);
    if (!canvas) return nullptr;
    engine::Transform* child = canvas->transform()->Find(name);
    return child ? &child->gameObject() : nullptr;
}
}  // namespace

bool IMenus::IsPanelShown(std::string_view name) const {
    const engine::GameObject* panel = Panel(name);
    // Tests the whole hierarchy: an active panel under an inactive canvas counts as not shown.
    return panel && panel->activeInHierarchy();
}

void IMenus::ShowPanel(std::string_view name) {
    if (engine::GameObject* panel = Panel(name)) panel->SetActive(true);
}

void IMenus::ClosePanel(std::string_view name) {
    if (engine::GameObject* panel = Panel(name)) panel->SetActive(false);
}

engine::Handle<engine::GameObject> IMenus::BuildRateDialog() {
    constexpr std::string_view kTemplate = "Prefabs/Rate";
    if (!engine::Prefabs::Has(kTemplate)) return nullptr;
    engine::GameObject* canvas = engine::GameObject::Find(kCanvas);
    engine::GameObject* rate = engine::Prefabs::Instantiate(kTemplate, {}, 0, canvas ? canvas->transform() : nullptr);
    if (!rate) return nullptr;
    rate->transform()->SetLocalPosition({0, 0, 0});
    rate->transform()->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* box = engine::RectTransform::Find(*rate)) {
        // Covers its parent with 5 units to spare on every side.
        box->SetAnchors({0, 0}, {1, 1});
        // With the anchors on the parent's corners, a 100 by 50 parent gives a 110 by 60 box.
        box->SetOffsetMin({-5, -5});
        box->SetOffsetMax({5, 5});
    }
    rate->SetActive(false);
    return rate->handle();
}

bool IMenus::IsPointerOverUI() const { return engine::EventSystem::IsPointerOverGameObject(); }

// An empty handle, as BuildRateDialog returns without a template, does nothing.
void IMenus::ShowRate(engine::Handle<engine::GameObject> rate) {
    if (engine::GameObject* r = rate.get()) r->SetActive(true);
}

}  // namespace Glintfield::Scripts::Core
