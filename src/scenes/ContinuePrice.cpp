/*
 * Works out the continue's price from the stored failure count and writes it to the object's own
 * text label on enabling.
 */
#include "scenes/ContinuePrice.h"

#include <algorithm>
#include <string>

#include "core/Keys.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace Glintfield::Scenes {

int ContinuePrice::Price() const {
    // Clamping keeps the index valid: 0 failures count as 1, and 5 count as 3, which costs 24 by
    // default.
    const int failures = std::clamp(engine::PlayerPrefs::GetInt(Scripts::Core::Keys::FailedCount), 1,
                                    static_cast<int>(ContinuePlayWithCoinsAmount.size()));
    return ContinuePlayWithCoinsAmount[static_cast<std::size_t>(failures - 1)];
}

void ContinuePrice::OnEnable() {
    if (auto* label = GetComponent<engine::Text>()) label->set_text(std::to_string(Price()));
}

}  // namespace Glintfield::Scenes
