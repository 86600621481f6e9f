/*
 * Keeps a clock made of the last accepted date plus the unscaled game time since then. Enabling
 * the object starts a coroutine that waits for the web answer, hands it to Apply and, if a date
 * was accepted, announces it a frame later. Each accepted date also updates a static offset from
 * the device clock, which Now() falls back on when no live clock has a date. The minimum date
 * marks "no answer yet" throughout.
 */
#include "core/ServerTime.h"

#include <cctype>
#include <cmath>

#include "core/CultureDate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"
#include "platform/io/Settings.h"

namespace Glintfield::Scripts::Core {

namespace {
std::string Trimmed(const std::string& s) {
    // Blank-only input makes both ends meet and gives an empty string. The unsigned char casts are
    // needed because isspace is undefined for negative char values.
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

engine::Event<>& ServerTime::OnDateReceived() {
    static engine::GameValue<engine::Event<>> event;
    return event.value();
}

DateTime ServerTime::serverTime() const {
    if (fetched_ == DateTime::MinValue()) return fetched_;
    // A date of 12:00:00 taken at game time 50 reads 12:00:30 at game time 80.
    return fetched_.AddSeconds(engine::Time::unscaledTime() - fetchedAtGameTime_);
}

void ServerTime::SetServerTime(DateTime value) {
    fetched_ = value;
    fetchedAtGameTime_ = engine::Time::unscaledTime();
    // Must come after both fields are set, since the offset is worked out through serverTime().
    RememberOffset();
}

void ServerTime::RememberOffset() const {
    if (fetched_ == DateTime::MinValue()) return;
    // A service clock at 12:05:00 against a device clock at 12:00:00 stores 300, which Now() later
    // adds to the device time.
    lastOffsetSeconds_ = serverTime().SecondsSince(DateTime::Now());
}

void ServerTime::ForgetOffset() { lastOffsetSeconds_ = 0; }

DateTime ServerTime::Now() {
    if (const ServerTime* clock = THIS.get(); clock && clock->fetched_ != DateTime::MinValue()) return clock->serverTime();
    return DateTime::Now().AddSeconds(lastOffsetSeconds_);
}

void ServerTime::Awake() {
    // The newest object takes over the slot, which is why OnDestroy checks that it still holds it.
    THIS = handle();
    url = engine::Settings::Get(kUrlSetting);
    timeoutSeconds = engine::Settings::GetFloat(kTimeoutSetting, kDefaultTimeoutSeconds);
    // NaN fails every comparison, so it needs the separate finite test. A value of 120 is kept,
    // while 0 or 121 becomes 10.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0 || timeoutSeconds > kMaxTimeoutSeconds) {
        engine::Debug::LogWarning(std::string("setting ") + kTimeoutSetting + ": " + std::to_string(timeoutSeconds) +
                                  " is not a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxTimeoutSeconds)) +
                                  "; using " + std::to_string(static_cast<int>(kDefaultTimeoutSeconds)));
        timeoutSeconds = kDefaultTimeoutSeconds;
    }
    TestDate = engine::Settings::Get(kTestDateSetting);
}

// Creation enables the object too, so this single hook covers both fetches.
void ServerTime::OnEnable() { GetServerTime(); }

void ServerTime::OnDestroy() {
    // The clock has run on with game time since the last answer; keep where it got to.
    if (THIS.get() != this) return;
    // The offset has to be saved before the slot is released, because from then on Now() has
    // nothing else to correct the device clock with.
    RememberOffset();
    THIS.reset();
}

void ServerTime::GetServerTime() {
    // Stopping the earlier coroutine keeps its late answer from overwriting the new one.
    if (fetch_.running()) StopCoroutine(fetch_);
    fetch_ = StartCoroutine(Fetch());
}

bool ServerTime::fetching() const { return fetch_.running(); }

engine::Routine ServerTime::Fetch() {
    engine::WebResponse answer;
    if (!url.empty()) {
        std::future<engine::WebResponse> pending = engine::WebRequest::Get(url, timeoutSeconds);
        co_await engine::WaitUntil([&pending] { return engine::WebRequest::Ready(pending); });
        answer = pending.get();
    }
    // With a rejected answer, dateReceived keeps its value and no event is raised.
    if (!Apply(answer)) co_return;
    co_await engine::NextFrame();
    dateReceived = true;
    OnDateReceived().Invoke();
}

bool ServerTime::Apply(const engine::WebResponse& answer) {
    // The device time is the starting value, and stays in place for a missing service, a failed
    // request or an empty body.
    DateTime value = DateTime::Now();
    if (url.empty()) {
        // No service configured: the device clock is the clock.
    } else if (!answer.error.empty() || answer.status < 200 || answer.status >= 300) {
        engine::Debug::LogWarning("time service " + engine::Settings::RedactUrl(url) + ": " +
                                  (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error) +
                                  "; using the device clock");
    } else if (const std::string body = Trimmed(answer.body); body.empty()) {
        // An empty answer means the same as no service.
    } else if (auto parsed = CultureDate::ParseAny(body)) {
        value = *parsed;
    } else {
        engine::Debug::LogError("time service " + engine::Settings::RedactUrl(url) + ": the answer \"" + body.substr(0, 80) +
                                "\" is not a date; the clock waits for the next fetch");
        return false;
    }
    if (!TestDate.empty()) {
        // The test date replaces the value from any branch that gets this far. If it cannot be
        // parsed, the value already chosen is used.
        if (auto test = CultureDate::ParseAny(TestDate)) {
            value = *test;
        } else {
            engine::Debug::LogError(std::string("setting ") + kTestDateSetting + ": \"" + TestDate + "\" is not a date");
        }
    }
    SetServerTime(value);
    return true;
}

}  // namespace Glintfield::Scripts::Core
