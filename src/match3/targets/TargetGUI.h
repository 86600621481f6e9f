#pragma once
// The on-screen counter of one target: its icon, the amount left, and a check mark once met.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class UIImage;
class Text;
}

namespace Glintfield::Scripts::TargetScripts {

class TargetCounter;

class TargetGUI : public engine::Component {
public:
    engine::Handle<engine::UIImage> image;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> check, uncheck;
    int color = -1;
    std::weak_ptr<TargetCounter> subTargetContainer;

    // Binds the counter both ways and shows its icon and amount.
    void BindGUI(const std::shared_ptr<TargetCounter>& counter);
    void Refresh();
    void Update() override;

    // Where copies of the target with that icon fly: the live counter showing it.
    static std::optional<engine::Vector3> GetTargetGUIPosition(const std::string& iconName);
};

}  // namespace Glintfield::Scripts::TargetScripts
