/*
 * Keeps one table of layer names, built on first use, and converts between names, indices and bit
 * masks. Define writes to the same table, so a new name affects later lookups but not masks
 * already built, which hold only bits.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <set>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        const char* game[] = {"Item", "Hero", "Goblin", "Lava", "Air", "Static", "Drag",
                              "Rope", "PuzzleDrag", "Princess", "Gold", "Wall", "Pin"};
        // Game layers start at 8, so Item is 8 and Pin is 20. Slots 3, 6, 7 and 21 to 31 start
        // unnamed.
        int i = 8;
        for (const char* g : game) n[static_cast<std::size_t>(i++)] = g;
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    static std::set<std::string, std::less<>> reported;
    unsigned bits = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) {
            // The unsigned shift keeps layer 31 well defined. Item and Hero together give 256 +
            // 512 = 768.
            bits |= 1u << layer;
        } else if (reported.insert(std::string(n)).second) {
            Debug::LogWarning("LayerMask: no layer named '" + std::string(n) + "'");
        }
    }
    return static_cast<int>(bits);
}

bool LayerMask::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("LayerMask::Define: layer index " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
