#pragma once
// The language drop-down: the cultures whose language has a text table; a change loads that table.
#include <string>
#include <vector>

#include "core/SystemLanguage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Dropdown;
}

namespace Glintfield::Scripts::Localization {

class LanguageSelectionGame : public engine::Component {
public:
    // The drop-down's entries (the cultures' names) and the selected index.
    std::vector<std::string> options;
    int value = -1;
    // The interface drop-down it fills and listens to (none in tests that call Select).
    engine::Handle<engine::Dropdown> dropdown;

    void Start() override;
    // The drop-down's change handler.
    void OnChangeLanguage();
    // Select by index and apply (what the drop-down does on a change).
    void Select(int index);

    const std::vector<CultureInfo>& cultures() const { return cultures_; }

private:
    std::vector<CultureInfo> cultures_;
};

}  // namespace Glintfield::Scripts::Localization
