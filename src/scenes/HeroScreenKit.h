#pragma once
// The look shared by the hero home and play screens: popups that pop in and close by their
// animation, buttons with a label, counters with an icon.
#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Glintfield::Scenes {

// A click that reaches the screen's manager through its `_instance`, when there is one.
template <class Manager, class F>
std::function<void()> OnManager(F f) {
    return [f] {
        if (Manager* m = Manager::_instance.get()) f(*m);
    };
}

struct HeroPopup {
    engine::GameObject* root = nullptr;  // the dimmed cover, hidden until opened
    engine::Transform* frame = nullptr;  // the framed card with its ribbon title
};

// A popup whose "Close" trigger plays a shrinking clip that ends by hiding it.
HeroPopup MakeHeroPopup(engine::Transform* parent, const std::string& name, const std::string& title, engine::Vector2 size);
engine::Button* HeroButton(engine::Transform* parent, const std::string& name, const std::string& label, engine::Vector2 at,
                           const char* look, std::function<void()> click, engine::Vector2 size = {240, 90}, float font = 34);
// The life purchase: "+1" with a heart, then the price with a coin.
engine::Button* BuyLifeButton(engine::Transform* parent, engine::Vector2 at, const char* look, int price, std::function<void()> click);
// A button that plays a video first: its icon at the left of the label.
engine::Button* VideoButton(engine::Transform* parent, const std::string& name, const std::string& label, engine::Vector2 at,
                            std::function<void()> click);
// A rounded badge with an icon at its left and a number: returns the number's text.
engine::Text* HeroCounter(engine::Transform* parent, const std::string& name, const char* icon, engine::Vector2 at, float width = 200);

}  // namespace Glintfield::Scenes
