#pragma once
// Rewarded videos, interstitials and the offer wall. The stand-in logs each call; its videos never
// complete, so the game must carry on as after a video the player closed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ServiceSlot.h"
#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Core {

class IAds {
public:
    virtual ~IAds() = default;
    // A rewarded video can be shown now (the stand-in has none).
    virtual bool IsRewardVideoAvailable() const { return false; }
    // A rewarded video for `placement`; `done(true)` when it was watched to the end.
    virtual void ShowRewardedVideo(std::string_view placement, std::function<void(bool completed)> done) {
        engine::Debug::Log("ads: rewarded video '" + std::string(placement) + "' asked for (no ads in this build)");
        if (done) done(false);
    }
    virtual void ShowInterstitial(std::string_view placement) {
        engine::Debug::Log("ads: interstitial '" + std::string(placement) + "' asked for (no ads in this build)");
    }
    virtual void RequestOfferWall() { engine::Debug::Log("ads: offer wall asked for (no ads in this build)"); }
    // The banner at `position` ("bottom") of `type` ("smart"); the stand-in only remembers it.
    virtual void ShowBanner(std::string_view position, std::string_view type) {
        engine::Debug::Log("ads: banner at the " + std::string(position) + " (" + std::string(type) + ") asked for (no ads in this build)");
        bannerShown_ = true;
    }
    virtual void HideBanner() {
        engine::Debug::Log("ads: banner hidden (no ads in this build)");
        bannerShown_ = false;
    }
    virtual bool BannerShown() const { return bannerShown_; }

    static IAds& Instance() { return ServiceSlot<IAds>::Get(); }
    static void SetInstance(std::shared_ptr<IAds> service) { ServiceSlot<IAds>::Set(std::move(service)); }

private:
    bool bannerShown_ = false;
};

}  // namespace Glintfield::Scripts::Core
