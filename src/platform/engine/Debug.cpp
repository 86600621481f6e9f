/*
 * Sends log lines through one function, Write: to stderr if the level passes, then to the sinks,
 * then into a bounded list of recent lines. All of it shares one state object, built on first use,
 * so logging works even during static initialisation. LogCapture is a sink tied to a scope.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> recent;
    std::map<int, Debug::Sink> sinks;
    int nextSink = 1;
    // Read once, when the state is first used. The variable only has to exist; its value is not
    // looked at.
    LogLevel echo = std::getenv("GF_VERBOSE") ? LogLevel::Info : LogLevel::Warning;
    bool echoOn = true;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kRecentCap = 500;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    if (s.echoOn && static_cast<int>(level) >= static_cast<int>(s.echo)) {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
    }
    // Copy: a sink may add or remove sinks while it runs.
    const auto sinks = s.sinks;
    // With the copy, a sink removed during this loop still gets the current line, and one added
    // gets the next. The line is stored only afterwards, so a sink that calls Recent does not find
    // it there.
    for (const auto& [id, sink] : sinks) sink(line);
    s.recent.push_back(std::move(line));
    // One line is added per call, so dropping one is enough to hold the cap: 501 goes back to 500.
    if (s.recent.size() > kRecentCap) s.recent.pop_front();
}

std::vector<LogLine> Debug::Recent(std::size_t count) {
    const auto& recent = State().recent;
    // With 500 lines kept and a count of 100 the copy starts at 400; with fewer lines than asked
    // for it starts at 0.
    const std::size_t start = recent.size() > count ? recent.size() - count : 0;
    return {recent.begin() + static_cast<std::ptrdiff_t>(start), recent.end()};
}

void Debug::ClearRecent() { State().recent.clear(); }
void Debug::SetEchoLevel(LogLevel level) { State().echo = level; }
void Debug::SetEcho(bool on) { State().echoOn = on; }

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so removing an old one cannot hit a later sink.
    const int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) { State().sinks.erase(id); }

// The sink holds this object's address, so the destructor has to remove it before the object goes.
LogCapture::LogCapture() : id_(Debug::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Debug::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const {
    for (const auto& l : lines_) {
        // Relies on the enumerators being declared from least to most severe. Count, in contrast,
        // matches one level exactly.
        if (static_cast<int>(l.level) >= static_cast<int>(atLeast) && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
