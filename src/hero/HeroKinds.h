#pragma once
// The kinds of thing a level file can place with "prefab": each builds its object with the parts,
// body, colliders, tag, layer and components it needs, from a few readable parameters. Anything
// the file states beside "prefab" is applied afterwards and wins.
#include <string>

namespace engine {
class GameObject;
}

namespace Glintfield::HeroGame {

class FieldReader;

class HeroKinds {
public:
    // False for an unknown kind.
    static bool Build(const std::string& kind, const FieldReader& r, engine::GameObject& go);
    static const char* const* Names();
};

}  // namespace Glintfield::HeroGame
