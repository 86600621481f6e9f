#pragma once
// A button shown only on the map (settings, puzzle levels): hidden and untouchable elsewhere.
#include <optional>

#include "platform/engine/Component.h"

namespace Glintfield::Scenes {

class MapOnly : public engine::Component {
public:
    void Update() override;

private:
    std::optional<bool> shown_;
};

}  // namespace Glintfield::Scenes
