/*
 * Creates objects from templates, either by running a factory registered under a path or by
 * copying an existing object with its children. Copying works depth first, and a copy joins its
 * parent only after its own children are done. The registry is shared by the whole program, and
 * registering a path again replaces its factory.
 */
#include "platform/engine/Prefabs.h"

#include <algorithm>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {
namespace {
std::map<std::string, Prefabs::Factory, std::less<>>& Registry() {
    // Built on first use, so registering during static set-up works in any order. std::less<> lets
    // find take a string_view without building a string.
    static std::map<std::string, Prefabs::Factory, std::less<>> r;
    return r;
}

GameObject* CopyTree(const GameObject& src, Transform* parent) {
    GameObject* copy = GameObject::Create(src.name(), nullptr);
    copy->set_tag(src.tag());
    copy->set_layer(src.layer());
    // Build inactive so the copy's components wake with their settings in place.
    copy->SetActive(false);
    copy->transform()->SetLocalPosition(src.transform()->localPosition());
    copy->transform()->SetLocalEulerZ(src.transform()->localEulerZ());
    copy->transform()->SetLocalScale(src.transform()->localScale());
    for (const auto& c : src.components()) copy->AddComponentCopy(*c);
    // Each child attaches itself to this copy and gets its own active flag back while this copy is
    // still switched off.
    for (const Transform* child : src.transform()->children()) CopyTree(child->gameObject(), copy->transform());
    if (parent) copy->transform()->SetParent(parent, false);
    copy->SetActive(src.activeSelf());
    return copy;
}
}  // namespace

void Prefabs::Register(std::string path, Factory factory) { Registry()[std::move(path)] = std::move(factory); }
bool Prefabs::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }
void Prefabs::Clear() { Registry().clear(); }

std::vector<std::string> Prefabs::Paths() {
    std::vector<std::string> out;
    for (const auto& [p, f] : Registry()) out.push_back(p);
    return out;
}

GameObject* Prefabs::Instantiate(std::string_view path, Vector3 position, float eulerZ, Transform* parent) {
    const auto it = Registry().find(path);
    if (it == Registry().end()) {
        Debug::LogError("Instantiate: no prefab '" + std::string(path) + "'");
        return nullptr;
    }
    // "Blocks/SolidBlock" gives "SolidBlock"; a path without a slash, such as "Item", is used
    // whole.
    const auto slash = path.rfind('/');
    GameObject* obj = GameObject::Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), parent);
    obj->transform()->SetPosition(position);
    obj->transform()->SetEulerZ(eulerZ);
    // Taken as a copy so that the running function survives if the factory registers the same path
    // again or clears the registry.
    const Factory factory = it->second;
    factory(*obj);
    return obj;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, float eulerZ, Transform* parent) {
    GameObject* copy = CopyTree(original, parent);
    copy->transform()->SetPosition(position);
    copy->transform()->SetEulerZ(eulerZ);
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy = CopyTree(original, parent);
    return copy;
}

}  // namespace engine
