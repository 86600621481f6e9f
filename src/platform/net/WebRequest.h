#pragma once
// One HTTP GET off the main thread. The answer arrives through a future that the caller polls
// from its frame (a component's Update or a routine), so the result is handled on the main thread.
#include <future>
#include <string>
#include <string_view>

namespace engine {

struct WebResponse {
    long status = 0;     // HTTP status; 0 when no answer came
    std::string body;
    std::string error;   // empty on a completed exchange (whatever its status)

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class WebRequest {
public:
    // Only http:// and https:// addresses are fetched; anything else completes at once with an
    // error. The body is capped at kMaxBodyBytes.
    static std::future<WebResponse> Get(std::string url, float timeoutSeconds);
    static bool IsFetchableURL(std::string_view url);
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    // True once the future holds its answer (never blocks).
    static bool Ready(const std::future<WebResponse>& answer);
    // Requests still running in the background.
    static int InFlight();
};

}  // namespace engine
