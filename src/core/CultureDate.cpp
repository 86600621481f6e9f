/*
 * Writes dates as en-US text and reads them back, with ISO 8601 as a second format for ParseAny.
 * Both parsers trim the text, then move a Cursor over it from left to right, and give up with
 * nullopt at the first part that does not fit. Field ranges are checked before DateTime::FromCivil
 * is called, and leftover text makes the whole parse fail.
 */
#include "core/CultureDate.h"

#include <cctype>
#include <chrono>
#include <cstdio>

#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Core {

namespace {

// A read position over text it does not own, so the text must outlive it. Take and
// TakeWordIgnoringCase move only on a match, which lets callers try one alternative after another.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    void SkipBlanks() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    }
    bool Take(char c) {
        if (!AtEnd() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // 1..maxDigits decimal digits.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int digits = 0;
        // Stops at maxDigits even if more digits follow: Number(4) on "20265" gives 2026 and
        // leaves the 5 for the next step to reject. The callers ask for at most 9 digits, which
        // fit an int.
        while (!AtEnd() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }
    // Only the text is put in upper case, so word itself must be given in capitals.
    bool TakeWordIgnoringCase(std::string_view word) {
        if (text.size() - pos < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
        }
        pos += word.size();
        return true;
    }
};

// The range tests come first so that the casts to unsigned never see a negative number; ok() then
// rejects days the month lacks, such as 2/30.
bool ValidDate(int y, int m, int d) {
    if (y < DateTime::kMinYear || y > DateTime::kMaxYear || m < 1 || m > 12 || d < 1) return false;
    using namespace std::chrono;
    return year_month_day{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}.ok();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Without a zone the time is taken as local and returned as read. With one, it is turned into a
// UTC instant and then into the device's local time.
std::optional<DateTime> ParseIso(std::string_view text) {
    Cursor c{Trim(text)};
    const auto y = c.Number(4);
    if (!y || !c.Take('-')) return std::nullopt;
    const auto m = c.Number(2);
    if (!m || !c.Take('-')) return std::nullopt;
    const auto d = c.Number(2);
    if (!d || !ValidDate(*y, *m, *d)) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (c.Take('T') || c.Take(' ')) {
        const auto h = c.Number(2);
        if (!h || !c.Take(':')) return std::nullopt;
        const auto mi = c.Number(2);
        if (!mi) return std::nullopt;
        hour = *h;
        minute = *mi;
        if (c.Take(':')) {
            const auto s = c.Number(2);
            if (!s) return std::nullopt;
            second = *s;
            if (c.Take('.') || c.Take(',')) {
                // Fraction digits are read only to get past them, since DateTime counts whole
                // seconds.
                if (!c.Number(9)) return std::nullopt;
            }
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const DateTime wall = DateTime::FromCivil(*y, *m, *d, hour, minute, second);
    if (c.AtEnd()) return wall;  // no zone: already local
    int offsetSeconds = 0;
    if (c.Take('Z') || c.Take('z')) {
        offsetSeconds = 0;
    } else {
        const bool plus = c.Take('+');
        if (!plus && !c.Take('-')) return std::nullopt;
        const auto oh = c.Number(2);
        if (!oh) return std::nullopt;
        int om = 0;
        // The colon is optional and so are the minutes: +05:30, +0530 and +05 are all read.
        c.Take(':');
        if (!c.AtEnd()) {
            const auto parsed = c.Number(2);
            if (!parsed) return std::nullopt;
            om = *parsed;
        }
        // The sign covers hours and minutes together: -05:30 gives -19800 seconds.
        offsetSeconds = (plus ? 1 : -1) * (*oh * 3600 + om * 60);
    }
    if (!c.AtEnd()) return std::nullopt;
    // The instant in UTC, then shown in the device's zone.
    const DateTime unixEpoch = DateTime::FromCivil(1970, 1, 1);
    // The offset is subtracted because a zone ahead of UTC shows a later clock: 16:05 at +02:00 is
    // 14:05 UTC.
    const int64_t unixSeconds = wall.secondsSinceEpoch - unixEpoch.secondsSinceEpoch - offsetSeconds;
    return DateTime::FromUnixLocal(unixSeconds);
}

}  // namespace

std::string CultureDate::Format(DateTime value) {
    const DateTime::Civil c = value.ToCivil();
    // Hours 0 and 12 both show as 12, and 16 shows as 4; the AM or PM mark tells the halves of the
    // day apart.
    const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", c.month, c.day, c.year, hour12, c.minute,
                  c.second, c.hour < 12 ? "AM" : "PM");
    return buffer;
}

// The hour is checked last, because its range depends on whether AM or PM follows.
std::optional<DateTime> CultureDate::Parse(std::string_view text) {
    Cursor c{Trim(text)};
    const auto m = c.Number(2);
    if (!m || !c.Take('/')) return std::nullopt;
    const auto d = c.Number(2);
    if (!d || !c.Take('/')) return std::nullopt;
    const auto y = c.Number(4);
    if (!y || !ValidDate(*y, *m, *d)) return std::nullopt;
    c.SkipBlanks();
    if (c.AtEnd()) return DateTime::FromCivil(*y, *m, *d);

    const auto h = c.Number(2);
    if (!h || !c.Take(':')) return std::nullopt;
    const auto mi = c.Number(2);
    if (!mi || *mi > 59) return std::nullopt;
    int second = 0;
    if (c.Take(':')) {
        const auto s = c.Number(2);
        if (!s || *s > 59) return std::nullopt;
        second = *s;
    }
    c.SkipBlanks();
    int hour = *h;
    if (c.TakeWordIgnoringCase("AM")) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, while 1 to 11 stay as they are.
        hour %= 12;
    } else if (c.TakeWordIgnoringCase("PM")) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 PM stays 12 and 4 PM becomes 16.
        hour = hour % 12 + 12;
    } else if (hour > 23) {
        return std::nullopt;
    }
    c.SkipBlanks();
    if (!c.AtEnd()) return std::nullopt;
    return DateTime::FromCivil(*y, *m, *d, hour, *mi, second);
}

// The order does not change the result: one format needs a slash after the first number, the other
// a dash.
std::optional<DateTime> CultureDate::ParseAny(std::string_view text) {
    if (auto culture = Parse(text)) return culture;
    return ParseIso(text);
}

bool CultureDate::IsUnset(std::string_view text) { return text.empty() || text == kMinValueText; }

// Only the en-US form is accepted here, so ISO text counts as unreadable and gives the fallback
// with a warning. An unset date gives it silently.
DateTime CultureDate::ParseOr(std::string_view text, DateTime fallback, std::string_view what) {
    if (IsUnset(text)) return fallback;
    if (auto parsed = Parse(text)) return *parsed;
    engine::Debug::LogWarning(std::string(what) + ": \"" + std::string(text) +
                              "\" is not a date; using the current clock instead");
    return fallback;
}

}  // namespace Glintfield::Scripts::Core
