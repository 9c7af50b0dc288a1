#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wimbly {

// Date-times of the stored models, in the XML date-time form that older files already hold: a
// local time with its offset, "2026-12-17T09:30:00+01:00", or a UTC time, "2026-12-17T00:00:00Z".
// Seconds are since 1970 in UTC.
struct ZuDateTime {
    // The device's clock when a world runs, else the system's.
    static double NowUtcSeconds();
    static int LocalOffsetSeconds();

    // Midnight of the day that `utcSeconds` falls on, in the zone `offsetSeconds` east of UTC.
    static double StartOfDay(double utcSeconds, int offsetSeconds);
    // A local time, ending in "+hh:mm" or "-hh:mm" (also "+00:00").
    static std::string Format(double utcSeconds, int offsetSeconds);
    // A UTC time, ending in "Z".
    static std::string FormatUtc(double utcSeconds);
    // Reads what Format writes, also with fractions of a second and with no zone (taken as UTC).
    static std::optional<double> Parse(std::string_view text);
    // The zone offset a text carries, 0 for "Z" or none.
    static int OffsetOf(std::string_view text);

    // Now, local time; today at local midnight; today at UTC midnight.
    static std::string NowLocalText();
    static std::string TodayLocalText();
    static std::string TodayUtcText();
};

}  // namespace wimbly
