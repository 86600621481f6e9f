#pragma once
// One-shot effects of the match-3 sound bank, by name ("cash", "click").
#include <memory>
#include <string_view>

#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    virtual void PlayOneShot(std::string_view clipName) {}

    static ISoundEffects& Instance() { return ServiceSlot<ISoundEffects>::Get(); }
    static void SetInstance(std::shared_ptr<ISoundEffects> service) {
        ServiceSlot<ISoundEffects>::Set(std::move(service));
    }
};

}  // namespace Glintfield::Scripts::Core
