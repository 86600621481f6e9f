#pragma once
// The pre-fail menu's logic: which banner it shows (out of moves or time, or a time bomb), the
// continue (more moves or seconds, more time on every bomb) and the give-up (expired bombs blow
// up first). Both run the rest of the "bannerFailed" animation before the level moves on.
#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"

namespace Glintfield::Scripts::GUI {

class PreFailed : public engine::Component {
public:
    static constexpr const char* kBanner = "bannerFailed";
    // Moves the continue adds to every time bomb.
    static constexpr int kBombExtraMoves = 5;

    engine::SpriteRef spriteTime;
    // [0] the out-of-moves-or-time banner, [1] the time-bomb banner.
    std::array<engine::Handle<engine::GameObject>, 2> objects;

    void SetFailed();
    void SetBombFailed();
    void Continue();
    void Close();
    bool IsFail() const;
    void ContinueFailed();
    void ContinueBomb();
    // Resumes "bannerFailed" and runs `call` once the clip has played to its end.
    void AnimAction(std::function<void()> call);
};

}  // namespace Glintfield::Scripts::GUI
