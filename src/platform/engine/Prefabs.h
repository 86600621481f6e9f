#pragma once
// Templates for Instantiate: prefabs are registered by path ("Blocks/SolidBlock", "Item") with a
// factory that fills a fresh object; an object of the scene can serve as a template too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;
class Transform;

class Prefabs {
public:
    using Factory = std::function<void(GameObject& root)>;
    static void Register(std::string path, Factory factory);
    static bool Has(std::string_view path);
    static void Clear();
    static std::vector<std::string> Paths();
    // Creates the prefab's object named after the last part of its path; nullptr (and an error) when unknown.
    static GameObject* Instantiate(std::string_view path, Vector3 position = {}, float eulerZ = 0, Transform* parent = nullptr);
};

// Copies a scene object with its children and every component that can be copied (Cloneable).
// The copy is named like the original with " (Clone)" removed from any earlier copy name.
GameObject* Instantiate(const GameObject& original, Vector3 position, float eulerZ = 0, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
