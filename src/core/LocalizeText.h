#pragma once
// Puts the table's text on a label each time the label is shown.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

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
    void OnDisable() override;

private:
    // Puts the entry of `instanceID` on the label, the authored text being the default.
    void Apply();
    // A copy (Instantiate) starts unsubscribed: it subscribes itself when enabled.
    struct Subscription : engine::EventSubscription {
        Subscription() = default;
        Subscription(const Subscription&) : engine::EventSubscription() {}
        Subscription& operator=(const Subscription&) { return *this; }
        using engine::EventSubscription::operator=;
    };
    Subscription languageChanged_;
};

}  // namespace Glintfield::Scripts::Localization
