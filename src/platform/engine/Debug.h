#pragma once
// Engine log: Log / LogWarning / LogError with a ring of recent lines that tests and the dump can read.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The last lines written, oldest first (kept for the dump and for tests).
    static std::vector<LogLine> Recent(std::size_t count = 100);
    static void ClearRecent();
    // Lines at or above this level also go to stderr. Default: Warning (Info when GF_VERBOSE is set).
    static void SetEchoLevel(LogLevel level);
    // Off: nothing reaches stderr (fuzzing runs millions of inputs that each log their fault).
    static void SetEcho(bool on);

    // Observers see every line as it is written; the returned id removes it.
    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while alive; for tests that assert on warnings and errors.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Info) const;
    std::size_t Count(LogLevel level) const;

private:
    int id_;
    std::vector<LogLine> lines_;
};

const char* ToString(LogLevel level);

}  // namespace engine
