#pragma once
// The lives counter: counts the refill (one life per interval up to the cap) or the infinite-lives
// period, including the time the game was away, and shows it on its label.
#include <string>

#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Core {

class InitScript;

class LIFESAddCounter : public engine::Component {
public:
    static constexpr const char* kFullText = "   Full";
    // Bounds of what is read back: the longest infinite-lives period (the shop sells 12 hours; a
    // float timer above 2^16 s could no longer lose a 1/60 s frame), the longest time away that
    // is counted, and the longest time a label shows.
    static constexpr float kMaxInfiniteLifeSeconds = 18 * 3600.0f;
    static constexpr double kMaxElapsedSeconds = 10.0 * 365 * 24 * 3600;
    static constexpr float kMaxShownSeconds = 99 * 3600 + 59 * 60 + 59;

    // The label's text (written into the label found on this object, when there is one).
    std::string text;
    // One refill interval, or the whole infinite period, in seconds.
    float TotalTimeForRestLife = 900;
    // The time away has been counted since the last enable or resume, and the countdown runs.
    bool startTimer = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void setTimerForInfiniteLife();
    void ResetTimer();
    void calculateNormalTimeAgain();
    bool CheckPassedTime();
    void TimeCount(double tick);

    // The label for `seconds` left: "hh:mm:ss" when the refill has an hours part, else "mm:ss".
    static std::string FormatTimer(double seconds, bool withHours);
    // What the label shows now.
    std::string LabelText() const;
    // `seconds` within 0..longest; 0 for NaN.
    static float SaneTimer(float seconds, float longest);

private:
    InitScript* Economy() const;
    void Configure();
    // Holds the stored timer to the current period (the refill interval, or an infinite period).
    void BoundStoredTimer();
    bool configured_ = false;
    void EndInfinitePeriod();
    void WriteLabel();
};

}  // namespace Glintfield::Scripts::Core
