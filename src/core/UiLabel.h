#pragma once
// Reading and writing the interface label of an object: its own Text, else the first Text below it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Glintfield::Scripts::Core {

class UiLabel {
public:
    static engine::Text* Find(const engine::GameObject& object);
    // False when the object has no label.
    static bool Set(const engine::GameObject& object, std::string_view text);
    static std::optional<std::string> Get(const engine::GameObject& object);
};

}  // namespace Glintfield::Scripts::Core
