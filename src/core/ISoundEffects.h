#pragma once
// Effects of the match-3 sound bank, by name: a clip ("cash", "click"), a member of a clip list
// ("complete_2"), or a list itself ("destroy": one member at random).
#include <memory>
#include <string_view>

#include "core/ServiceSlot.h"

namespace Glintfield::Scripts::Core {

class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    virtual void PlayOneShot(std::string_view clipName) {}
    // At most once per short window however often it is asked for (a burst of equal requests).
    virtual void PlayLimitSound(std::string_view clipName) { PlayOneShot(clipName); }

    static ISoundEffects& Instance() { return ServiceSlot<ISoundEffects>::Get(); }
    static void SetInstance(std::shared_ptr<ISoundEffects> service) {
        ServiceSlot<ISoundEffects>::Set(std::move(service));
    }
};

}  // namespace Glintfield::Scripts::Core
