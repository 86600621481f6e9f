#pragma once
// A number label of the board screen. Its object's name says what it shows ("Score", "Limit",
// "Lifes", "Gems", "Level", ...); it refreshes when enabled and twice a second after that. The
// "Limit" label also counts down the seconds of a time level.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::GUI {

class Counter_ : public engine::Cloneable<Counter_> {
public:
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr float kTickSeconds = 1.0f;
    // Below this many moves or seconds the limit reads as running out.
    static constexpr int kLowLimit = 6;
    // The time-out warning repeats no sooner than this.
    static constexpr float kTimeOutSoundSeconds = 5.0f;
    static constexpr float kTimeFontSize = 80;
    static constexpr float kTimeScale = 0.68f;

    engine::Color normalColor{192.0f / 255, 16.0f / 255, 97.0f / 255, 1};
    engine::Color highlightedColor = engine::Color::red();
    engine::Color timeOutlineColor{148.0f / 255, 61.0f / 255, 95.0f / 255, 1};

    // What a label of that name shows now; nullopt for a name no counter knows.
    static std::optional<std::string> TextFor(std::string_view name);
    // "mm:ss" of a number of seconds (never below 00:00).
    static std::string FormatTime(int seconds);

    // Sets the label's text (and, for the limit, its colour, size and scale).
    void UpdateText();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* label() const;
    void StyleLimit(engine::Text& text);
    engine::Routine Refresh();
    engine::Routine TimeTick();

    engine::RoutineHandle refresh_, tick_;
    std::optional<float> lastTimeOutSound_;
};

}  // namespace Glintfield::Scripts::GUI
