#pragma once
// Dates as the game stores them: the en-US general date with long time ("12/23/2026 4:05:09 PM").
// Formatting and parsing live only here, so a stored date always reads back.
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace Glintfield::Scripts::Core {

class CultureDate {
public:
    // The minimum date's text, which the game treats like an empty date.
    static constexpr std::string_view kMinValueText = "1/1/0001 12:00:00 AM";

    static std::string Format(DateTime value);
    // "M/d/yyyy h:mm:ss AM|PM"; also the date alone, "h:mm" without seconds and a 24-hour time
    // without AM/PM. Nullopt when the text is not such a date.
    static std::optional<DateTime> Parse(std::string_view text);
    // Parse, or ISO 8601 ("2026-12-23T16:05:09", with an optional fraction and a Z or +hh:mm zone,
    // converted to the device's time). For answers of a time service.
    static std::optional<DateTime> ParseAny(std::string_view text);

    // Empty or the minimum date: a date that was never really set.
    static bool IsUnset(std::string_view text);
    // The stored text as a date; unset or unreadable text gives `fallback` (and a warning naming
    // `what` when it was unreadable).
    static DateTime ParseOr(std::string_view text, DateTime fallback, std::string_view what);
};

}  // namespace Glintfield::Scripts::Core
