#pragma once
// Tells the player when their progress cannot be saved: a message over every screen, in their
// language, that stays until dismissed. While the store file refuses writes it also keeps trying
// it, so everything is written once the cause is gone. One instance lives for the whole run.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

class SaveProblemNotice : public engine::Component {
public:
    static constexpr const char* kObjectName = "SaveProblemNotice";
    // The message's canvas, and the button that dismisses it ("press" paths).
    static constexpr const char* kCanvasPath = "SaveProblemNotice/Canvas";
    static constexpr const char* kDismissPath = "SaveProblemNotice/Canvas/Dismiss";

    // Places the one instance of the run (a second call keeps the first).
    static void Place();
    static bool Showing();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    void Dismiss();

    static inline engine::Service<SaveProblemNotice> instance_;
    int shownFor_ = 0;  // the store's failure count the message was last shown for
    engine::Handle<engine::GameObject> canvas_;
};

}  // namespace Glintfield::Scripts::Core
