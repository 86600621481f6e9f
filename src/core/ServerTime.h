#pragma once
// The game's clock. It asks a time service for the date when created and each time it is enabled
// (the address is the "timeServiceUrl" setting; none set means the device clock), off the main
// thread, and takes the answer on the main thread. Between fetches the clock runs on with the
// game's unscaled time, so pauses and closes record the time they really happened.
#include <future>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Services.h"
#include "platform/net/WebRequest.h"

namespace Glintfield::Scripts::Core {

class ServerTime : public engine::Component {
public:
    static constexpr const char* kUrlSetting = "timeServiceUrl";
    static constexpr const char* kTimeoutSetting = "timeServiceTimeout";
    static constexpr const char* kTestDateSetting = "testDate";
    static constexpr float kDefaultTimeoutSeconds = 10.0f;
    static constexpr float kMaxTimeoutSeconds = 120.0f;

    static inline engine::Service<ServerTime> THIS;
    // Raised one frame after each date arrives.
    static engine::Event<>& OnDateReceived();

    bool dateReceived = false;
    // A fixed date used instead of the fetched one in development runs; taken from the "testDate"
    // setting when the object is created.
    std::string TestDate;
    std::string url;
    float timeoutSeconds = kDefaultTimeoutSeconds;

    engine::Handle<ServerTime> handle() const { return engine::Handle<ServerTime>(this); }

    // The clock value every timer reads: the last date received, run on since then. The minimum
    // date until the first answer.
    DateTime serverTime() const;
    void SetServerTime(DateTime value);

    // The one clock every exit time and time away is read from: THIS's clock once a date has
    // arrived; otherwise (before the first answer, or after the clock object is gone, as during a
    // scene unload or at quit) the device clock moved by the last service offset seen, so dates
    // written while tearing down match those measured against the service.
    static DateTime Now();
    // Forget the last service offset (tests, and a fresh run).
    static void ForgetOffset();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Restarts the fetch.
    void GetServerTime();
    bool fetching() const;

    // Applies one answer; false when it was not a date (the clock then stays as it was).
    bool Apply(const engine::WebResponse& answer);

private:
    engine::Routine Fetch();
    // The last offset of the service's clock from the device clock, in seconds; outlives the object.
    static inline engine::GameValue<double> lastOffsetSeconds_{0.0};
    void RememberOffset() const;

    DateTime fetched_ = DateTime::MinValue();
    float fetchedAtGameTime_ = 0;
    engine::RoutineHandle fetch_;
};

}  // namespace Glintfield::Scripts::Core
