#pragma once
// A big word of the board screen ("Level complete!", "No more matches"): it pops in when shown,
// and hides itself after a while or once the level has left the state it belongs to.
#include <optional>

#include "match3/core/GameState.h"
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::GUI {

class LevelWord : public engine::Cloneable<LevelWord> {
public:
    static constexpr float kPopSeconds = 0.35f;

    // Hides itself this long after it was shown; 0 keeps it up.
    float showSeconds = 0;
    // When set, the word stays only while the level is in this state.
    std::optional<Core::GameState> onlyIn;

    void OnEnable() override;
    void Update() override;

private:
    void Hide();
    float shownAt_ = 0;
};

}  // namespace Glintfield::Scripts::GUI
