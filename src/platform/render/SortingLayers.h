#pragma once
// Named sorting layers, drawn in registry order (earlier = further back).
// Built in: "Default", "Item mask", "UI".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Appends a layer (drawn in front of all existing ones); no change when it exists.
    static void Add(std::string name);
    // Inserts a layer just behind `before` (at the end when `before` is unknown).
    static void AddBefore(std::string name, std::string_view before);
    // Position of the layer in drawing order. Unknown names warn once and sort as "Default".
    static int Order(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // Back to the built-in layers (tests).
    static void Reset();
};

}  // namespace engine
