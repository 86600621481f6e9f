#pragma once
// Easing functions: map the linear progress t in [0, 1] of a tween to its eased progress.
// Every ease starts exactly at 0 and ends exactly at 1; Back and Elastic overshoot in between.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr float kBackOvershoot = 1.70158f;

// t is clamped to [0, 1]. overshoot only matters for the Back eases.
float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);

// Names as written in data ("OutBack"); nullopt for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
