/*
 * Scales a word up from almost nothing each time its object is enabled, then lets Update switch
 * the object off by age or by game state.
 */
#include "match3/gui/LevelWord.h"

#include <algorithm>
#include <cmath>

#include "match3/core/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::GUI {

namespace {
// Overshoots a little before settling at 1.
float BackOut(float t) {
    // Gives 0 at t = 0, about 1.09 at 0.5 and 1 at the end.
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}
}  // namespace

void LevelWord::OnEnable() {
    shownAt_ = engine::Time::time();
    transform()->SetLocalScale({0.01f, 0.01f, 1});
}

void LevelWord::Update() {
    const float age = engine::Time::time() - shownAt_;
    const float k = BackOut(std::clamp(age / kPopSeconds, 0.0f, 1.0f));
    transform()->SetLocalScale({std::max(k, 0.01f), std::max(k, 0.01f), 1});
    if (showSeconds > 0 && age >= showSeconds) return Hide();
    if (onlyIn && Core::LevelManager::GetGameStatus() != *onlyIn) Hide();
}

void LevelWord::Hide() {
    // Full scale is restored in case the word is hidden mid-pop.
    transform()->SetLocalScale({1, 1, 1});
    gameObject()->SetActive(false);
}

}  // namespace Glintfield::Scripts::GUI
