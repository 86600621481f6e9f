#pragma once
// The 32 named physics layers. An object's layer is its GameObject::layer(); a mask has one bit per layer.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: a mask reads as its bits
    constexpr operator int() const { return value; }  // NOLINT

    // Layer index of a name, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing (and are reported once).
    template <class... Names>
    static int GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }
    static int MaskOf(std::initializer_list<std::string_view> names);
    // Names a layer (the built-in table covers the engine's and the game's layers). False for a bad index.
    static bool Define(int layer, std::string name);

    int value = 0;
};

}  // namespace engine
