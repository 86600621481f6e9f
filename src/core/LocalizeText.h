#pragma once
// Puts the table's text on a label each time the label is shown.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::Localization {

class LocalizeText : public engine::Cloneable<LocalizeText> {
public:
    engine::Handle<engine::Text> textObject;
    int instanceID = 0;
    std::vector<engine::Handle<engine::GameObject>> objects;
    std::string _originalText;
    std::string _currentText;

    // Labels with these numbers keep their authored text.
    static bool KeepsAuthoredText(int id) { return id == 33 || id == 45; }

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Glintfield::Scripts::Localization
