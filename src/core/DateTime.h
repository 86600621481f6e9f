#pragma once
// A wall-clock date and time to the second, counted from 1/1/0001 00:00:00 with no time zone (the
// game's clock is local time, as the device shows it).
#include <compare>
#include <cstdint>

namespace Glintfield::Scripts::Core {

struct DateTime {
    int64_t secondsSinceEpoch = 0;  // 0 is the minimum date

    static constexpr int kMinYear = 1;
    static constexpr int kMaxYear = 9999;

    // Nullopt-free builder: out-of-range parts are the caller's business (CultureDate validates).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime MinValue() { return DateTime{0}; }
    // The device clock, local time.
    static DateTime Now();
    // A UTC instant (seconds since 1970) shown in the device's time zone.
    static DateTime FromUnixLocal(int64_t unixSeconds);

    struct Civil {
        int year, month, day, hour, minute, second;
    };
    Civil ToCivil() const;

    DateTime AddSeconds(double seconds) const;
    // this - other, in seconds.
    double SecondsSince(DateTime other) const { return static_cast<double>(secondsSinceEpoch - other.secondsSinceEpoch); }

    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace Glintfield::Scripts::Core
