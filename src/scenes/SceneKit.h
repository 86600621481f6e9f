#pragma once
// Shared pieces of the scenes: the camera, the services every scene carries, and the
// interface scaffolding of a simple screen (background, title, a column of buttons).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Transform;
class RectTransform;
class Button;
class Text;
enum class TextAnchor;
}  // namespace engine

namespace Glintfield::Scenes {

struct RouteButton {
    std::string name;   // object name, the "press" path's last part
    std::string label;
    std::function<void()> onClick;
};

// Bold white text with a dark outline, readable on any background.
engine::Text* OutlinedLabel(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                            engine::Vector2 box, engine::Vector2 position);
engine::Text* OutlinedLabel(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                            engine::Vector2 box, engine::Vector2 position, engine::TextAnchor alignment);

// A camera for a portrait screen, 12.8 world units tall.
void CreateMainCamera(engine::Color background);
// The services each scene places (the first instance of a run survives, later copies remove themselves).
void PlaceSharedServices();
// A full-screen canvas named "Canvas" with a background, a title and subtitle, and a column of
// buttons under "Canvas/Buttons". Returns the canvas's transform.
engine::Transform* BuildScreen(const std::string& backgroundSprite, const std::string& title, const std::string& subtitle,
                               const std::vector<RouteButton>& buttons);

}  // namespace Glintfield::Scenes
