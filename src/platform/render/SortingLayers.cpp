/*
 * Keeps one program-wide ordered list of layer names, in which a name's index is its drawing
 * order. Both inserting methods skip a name that is already present, so names stay unique.
 * Inserting in the middle shifts the later indices, so an order read earlier can go stale.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/engine/Debug.h"

namespace engine {
namespace {
std::vector<std::string> Builtin() { return {"Default", "Item mask", "UI"}; }
std::vector<std::string>& layers() {
    static std::vector<std::string> l = Builtin();
    return l;
}
std::set<std::string, std::less<>>& warned() {
    static std::set<std::string, std::less<>> w;
    return w;
}
}  // namespace

void SortingLayers::Add(std::string name) {
    if (!Has(name)) layers().push_back(std::move(name));
}

// On the built-in list, adding "Board" before "UI" moves UI from order 2 to 3.
void SortingLayers::AddBefore(std::string name, std::string_view before) {
    if (Has(name)) return;
    auto& l = layers();
    auto it = std::find(l.begin(), l.end(), before);
    l.insert(it, std::move(name));
}

int SortingLayers::Order(std::string_view name) {
    const auto& l = layers();
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i] == name) return static_cast<int>(i);
    }
    if (warned().insert(std::string(name)).second) {
        Debug::LogWarning("sorting layer '" + std::string(name) + "' is not registered; drawn as \"Default\"");
    }
    // The recursion ends because the list starts out with "Default" and nothing here removes a
    // single layer.
    return Order("Default");
}

bool SortingLayers::Has(std::string_view name) {
    const auto& l = layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

std::vector<std::string> SortingLayers::Names() { return layers(); }

void SortingLayers::Reset() {
    layers() = Builtin();
    warned().clear();
}

}  // namespace engine
