/*
 * Converts between calendar fields and one count of seconds since 1/1/0001. The count is
 * wall-clock time with no zone attached, so FromUnixLocal applies the device's zone once, on the
 * way in.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Glintfield::Scripts::Core {

namespace {
using namespace std::chrono;
constexpr int64_t kSecondsPerDay = 86400;
// Days from 1/1/0001 to 1/1/1970.
const int64_t kEpochOffsetDays =
    (sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1}).count();

// Rounds down where plain division rounds toward zero: -1 / 86400 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

// Does not check its fields; callers pass a real calendar date.
DateTime DateTime::FromCivil(int y, int m, int d, int hour, int minute, int second) {
    const sys_days days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    const int64_t dayCount = (days - sys_days{year{1} / January / 1}).count();
    return DateTime{dayCount * kSecondsPerDay + hour * 3600LL + minute * 60LL + second};
}

DateTime DateTime::FromUnixLocal(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0.
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

DateTime DateTime::Now() { return FromUnixLocal(static_cast<int64_t>(std::time(nullptr))); }

DateTime::Civil DateTime::ToCivil() const {
    const int64_t dayCount = FloorDiv(secondsSinceEpoch, kSecondsPerDay);
    // Never negative thanks to FloorDiv: a count of -1 gives day -1 and 86399, which is 23:59:59.
    const int64_t rest = secondsSinceEpoch - dayCount * kSecondsPerDay;
    const year_month_day ymd{sys_days{year{1} / January / 1} + days{dayCount}};
    return Civil{static_cast<int>(ymd.year()),         static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(rest / 3600),
                 static_cast<int>(rest % 3600 / 60),   static_cast<int>(rest % 60)};
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Fractions round down, also below zero: 0.9 adds nothing, -0.5 takes off a full second.
    return DateTime{secondsSinceEpoch + static_cast<int64_t>(std::floor(seconds))};
}

}  // namespace Glintfield::Scripts::Core
