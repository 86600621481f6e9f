#pragma once
// A label that shows a number the game keeps elsewhere (lives, coins), refreshed each frame.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace Glintfield::Scenes {

class StatLabel : public engine::Component {
public:
    explicit StatLabel(std::function<std::string()> source) : source_(std::move(source)) {}
    void Update() override;

private:
    std::function<std::string()> source_;
};

}  // namespace Glintfield::Scenes
