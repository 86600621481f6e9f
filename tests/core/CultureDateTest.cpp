/*
 * Checks that dates survive the trip between DateTime and month/day/year text with a 12-hour
 * clock. Fixed cases and a sweep over thousands of years go both ways; the rest covers looser
 * spellings, text that must be refused, ISO answers from a service, and the fallback for stored
 * dates that are unset or unreadable.
 */
#include <gtest/gtest.h>

#include "core/CultureDate.h"
#include "platform/engine/Debug.h"

using Glintfield::Scripts::Core::CultureDate;
using Glintfield::Scripts::Core::DateTime;

namespace {

// The cases sit where a 12-hour clock goes wrong: hour 0 is written 12 AM and hour 12 is 12 PM.
// Month, day and hour carry no leading zero, but minutes, seconds and the year do.
TEST(CultureDate, FormatsGeneralDateWithLongTime) {
    struct Case {
        DateTime value;
        const char* text;
    } cases[] = {
        {DateTime::FromCivil(2026, 12, 23, 16, 5, 9), "12/23/2026 4:05:09 PM"},
        {DateTime::FromCivil(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},
        {DateTime::FromCivil(2026, 1, 2, 12, 30, 0), "1/2/2026 12:30:00 PM"},
        {DateTime::FromCivil(2024, 2, 29, 11, 59, 59), "2/29/2024 11:59:59 AM"},
        {DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CultureDate::Format(c.value), c.text);
        EXPECT_EQ(CultureDate::Parse(c.text), c.value) << c.text;
    }
    EXPECT_EQ(CultureDate::Format(DateTime::MinValue()), CultureDate::kMinValueText);
}

TEST(CultureDate, RoundTripsAcrossTheCalendar) {
    // Each step adds 3659 days, 7 hours and 20 seconds, so about 900 samples differ in date and
    // time of day.
    for (int64_t s = 0; s < 9000LL * 365 * 86400; s += 86400LL * 3659 + 3601 * 7 + 13) {
        const DateTime d{s};
        ASSERT_EQ(CultureDate::Parse(CultureDate::Format(d)), d) << CultureDate::Format(d);
    }
    const DateTime a = DateTime::FromCivil(2026, 3, 1, 0, 0, 0);
    EXPECT_EQ(a.SecondsSince(DateTime::FromCivil(2026, 2, 28, 23, 0, 0)), 3600.0);
}

TEST(CultureDate, LenientFormsAndRejections) {
    EXPECT_EQ(CultureDate::Parse("12/23/2026"), DateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(CultureDate::Parse(" 12/23/2026 16:05 "), DateTime::FromCivil(2026, 12, 23, 16, 5, 0));
    EXPECT_EQ(CultureDate::Parse("12/23/2026 4:05:09 pm"), DateTime::FromCivil(2026, 12, 23, 16, 5, 9));
    // Beside AM or PM the hour must be 1 to 12, so both 13 PM and 0 AM fail. The ISO form is
    // refused here and accepted only by ParseAny.
    for (const char* bad : {"", "garbage", "23.12.2026 16:05:09", "13/1/2026 1:00:00 AM", "2/30/2026 1:00:00 AM",
                            "1/1/2026 13:00:00 PM", "1/1/2026 0:00:00 AM", "1/1/2026 1:60:00 AM", "1/1/0000 1:00:00 AM",
                            "1/1/2026 1:00:00 AM extra", "2026-12-23T16:05:09"}) {
        EXPECT_FALSE(CultureDate::Parse(bad).has_value()) << bad;
    }
}

// The zoned pair is compared with each other, not with a fixed date, so the result does not depend
// on the device's zone: 14:30 at +02:30 is 12:00 UTC, and the quarter second is dropped.
TEST(CultureDate, ServiceAnswersMayBeIso) {
    EXPECT_EQ(CultureDate::ParseAny("2026-12-23T16:05:09"), DateTime::FromCivil(2026, 12, 23, 16, 5, 9));
    EXPECT_EQ(CultureDate::ParseAny("12/23/2026 4:05:09 PM"), DateTime::FromCivil(2026, 12, 23, 16, 5, 9));
    // A zoned answer is shown in the device's zone: same instant either way of writing it.
    EXPECT_EQ(CultureDate::ParseAny("2026-06-01T12:00:00Z"), CultureDate::ParseAny("2026-06-01T14:30:00.250+02:30"));
    EXPECT_FALSE(CultureDate::ParseAny("2026-06-01T12:00:00Q").has_value());
}

TEST(CultureDate, UnsetAndUnreadableStoredDatesFallBack) {
    const DateTime now = DateTime::FromCivil(2026, 5, 5, 10, 0, 0);
    EXPECT_TRUE(CultureDate::IsUnset(""));
    EXPECT_TRUE(CultureDate::IsUnset("1/1/0001 12:00:00 AM"));
    EXPECT_EQ(CultureDate::ParseOr("", now, "DateOfExit"), now);
    engine::LogCapture log;
    EXPECT_EQ(CultureDate::ParseOr("05.05.2026 09:00:00", now, "DateOfExit"), now);
    EXPECT_TRUE(log.Contains("DateOfExit", engine::LogLevel::Warning));
    // A readable date wins over the fallback: 9:00 is 3600 seconds before now.
    EXPECT_EQ(CultureDate::ParseOr("5/5/2026 9:00:00 AM", now, "DateOfExit"), now.AddSeconds(-3600));
}

}  // namespace
