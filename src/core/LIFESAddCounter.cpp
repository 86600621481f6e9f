/*
 * Runs the countdown to the next life, or to the end of an infinite period, and writes it to a
 * label. Update first waits for the server date, then lets CheckPassedTime settle the time since
 * DateOfExit, and from then on TimeCount subtracts each frame's delta. The timer, lives, infinite
 * flag and exit date are class-wide in InitScript, while TotalTimeForRestLife holds the full
 * length that ResetTimer reloads. Enabling or resuming clears startTimer, so time away is settled
 * before frames count again.
 */
#include "core/LIFESAddCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CultureDate.h"
#include "core/InitScript.h"
#include "core/UiLabel.h"
#include "core/ServerTime.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scripts::Core {

InitScript* LIFESAddCounter::Economy() const { return InitScript::Instance.get(); }

// Gives a value from 0 to `longest`: with a limit of 900, 5000 becomes 900, and -3 or NaN becomes
// 0. A negative limit counts as 0.
float LIFESAddCounter::SaneTimer(float seconds, float longest) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return std::min(seconds, std::max(longest, 0.0f));
}

void LIFESAddCounter::BoundStoredTimer() {
    const InitScript* economy = Economy();
    // Without an economy object the refill interval is unknown, so the looser infinite-lives limit
    // applies.
    const float longest = InitScript::isInfiniteLifeEnable ? kMaxInfiniteLifeSeconds
                          : economy                        ? economy->RefillIntervalSeconds()
                                                           : kMaxInfiniteLifeSeconds;
    InitScript::RestLifeTimer = SaneTimer(InitScript::RestLifeTimer, longest);
}

void LIFESAddCounter::Awake() { Configure(); }

// The economy object may come later in the scene than the counter; then Start catches up.
void LIFESAddCounter::Start() {
    if (!configured_) Configure();
}

void LIFESAddCounter::Configure() {
    configured_ = Economy() != nullptr;
    // A stored timer of NaN, infinity or years would never run down one frame at a time.
    BoundStoredTimer();
    if (InitScript::isInfiniteLifeEnable) {
        TotalTimeForRestLife = static_cast<float>(InitScript::RestLifeTimer * 60.0);
    } else {
        calculateNormalTimeAgain();
    }
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) {
        // CheckPassedTime measures the absence from this stamp after the resume.
        InitScript::DateOfExit = CultureDate::Format(ServerTime::Now());
    } else {
        startTimer = false;
    }
}

void LIFESAddCounter::OnApplicationQuit() { InitScript::DateOfExit = CultureDate::Format(ServerTime::Now()); }

void LIFESAddCounter::Update() {
    InitScript* economy = Economy();
    if (!economy) return;
    const ServerTime* clock = ServerTime::THIS.get();
    const bool dateReceived = clock && clock->dateReceived;
    // Elapsed time is taken from ServerTime::Now, so settling waits until a date has been
    // received.
    if (!startTimer && dateReceived &&
        (InitScript::lifes < economy->CapOfLife || InitScript::isInfiniteLifeEnable)) {
        if (CheckPassedTime()) startTimer = true;
    }
    if (startTimer) TimeCount(engine::Time::deltaTime());
    WriteLabel();
}

std::string LIFESAddCounter::LabelText() const {
    const InitScript* economy = Economy();
    if (!economy) return text;
    if (!InitScript::isInfiniteLifeEnable && InitScript::lifes >= economy->CapOfLife) return kFullText;
    return FormatTimer(InitScript::RestLifeTimer, economy->TotalTimeForRestLifeHours > 0);
}

void LIFESAddCounter::WriteLabel() {
    if (!gameObject()->activeInHierarchy()) return;
    text = LabelText();
    if (engine::Text* label = UiLabel::Find(*gameObject())) {
        label->set_enabled(true);
        if (label->text() != text) label->set_text(text);
    }
}

// Without hours the minutes run past 59: 3725 s gives "62:05", with hours "01:02:05".
std::string LIFESAddCounter::FormatTimer(double t, bool withHours) {
    char buffer[48];
    t = SaneTimer(t, kMaxShownSeconds);
    if (withHours) {
        const int hours = static_cast<int>(std::floor(t / 3600.0));
        const int mins = static_cast<int>(std::floor((t - hours * 3600.0) / 60.0));
        const int secs = static_cast<int>(std::floor(t - hours * 3600.0 - mins * 60.0));
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, mins, secs);
    } else {
        const int mins = static_cast<int>(std::floor(t / 60.0));
        const int secs = static_cast<int>(std::floor(t - mins * 60.0));
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", mins, secs);
    }
    return buffer;
}

// Expects RestLifeTimer in minutes and turns it into seconds, 30 into 1800. Call it once per
// grant, since a second call would multiply by 60 again.
void LIFESAddCounter::setTimerForInfiniteLife() {
    if (!InitScript::isInfiniteLifeEnable) return;
    if (InitScript* economy = Economy()) economy->EnableInfinityObjects(true);
    TotalTimeForRestLife = static_cast<float>(InitScript::RestLifeTimer * 60.0);
    InitScript::RestLifeTimer = TotalTimeForRestLife;
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

void LIFESAddCounter::calculateNormalTimeAgain() {
    if (const InitScript* economy = Economy()) TotalTimeForRestLife = economy->RefillIntervalSeconds();
}

void LIFESAddCounter::EndInfinitePeriod() {
    InitScript::isInfiniteLifeEnable = false;
    if (InitScript* economy = Economy()) economy->EnableInfinityObjects(false);
    calculateNormalTimeAgain();
}

bool LIFESAddCounter::CheckPassedTime() {
    InitScript* economy = Economy();
    if (!economy) return false;
    const DateTime now = ServerTime::Now();
    if (CultureDate::IsUnset(InitScript::DateOfExit.value())) InitScript::DateOfExit = CultureDate::Format(now);
    // A date written under another format does not stop the lives: it counts as "just now".
    const DateTime exit = CultureDate::ParseOr(InitScript::DateOfExit.value(), now, "DateOfExit");
    // An exit date in the future (a clock set back, a hand-edited save) counts as "just now";
    // the bound keeps the arithmetic below finite.
    const double elapsed = std::clamp(now.SecondsSince(exit), 0.0, kMaxElapsedSeconds);
    BoundStoredTimer();

    if (!InitScript::isInfiniteLifeEnable) {
        // Compares the absence with the time all missing lives need: at 900 s each and 2 of 5
        // lives, more than 2700 s refills everything.
        if (elapsed > TotalTimeForRestLife * static_cast<float>(economy->CapOfLife - InitScript::lifes)) {
            economy->RestoreLifes();
            InitScript::RestLifeTimer = 0;
            return false;
        }
        TimeCount(elapsed);
        return true;
    }
    if (elapsed <= TotalTimeForRestLife) {
        TimeCount(elapsed);
        return true;
    }
    // Returning false leaves startTimer off, so if lives are missing the next Update settles the
    // same absence again under the normal refill rules.
    EndInfinitePeriod();
    InitScript::RestLifeTimer = 0;
    return false;
}

void LIFESAddCounter::TimeCount(double tick) {
    InitScript* economy = Economy();
    if (!economy) return;
    // Zero or less means no countdown is loaded, so the full length goes in before the tick is
    // taken off.
    if (InitScript::RestLifeTimer <= 0) ResetTimer();
    InitScript::RestLifeTimer -= tick;
    if (InitScript::isInfiniteLifeEnable) {
        if (InitScript::RestLifeTimer <= 0) {
            InitScript::isInfiniteLifeEnable = false;
            // Switches the full length back to the refill interval, which the next tick loads
            // because the timer has run out.
            calculateNormalTimeAgain();
            economy->EnableInfinityObjects(false);
        }
    } else if (InitScript::RestLifeTimer <= 1 && InitScript::lifes < economy->CapOfLife) {
        // The life comes at one second left, not at zero. With full lives the countdown keeps
        // cycling but grants nothing.
        economy->AddLife(1);
        ResetTimer();
    }
}

}  // namespace Glintfield::Scripts::Core
