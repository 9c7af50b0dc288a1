#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wimbly {

// Date-times of the stored models, in the XML date-time form that older files already hold:
// "2026-12-17T09:30:00+01:00", or with "Z" for a UTC value. Seconds are since 1970 in UTC.
struct ZuDateTime {
    // The device's clock when a world runs, else the system's.
    static double NowUtcSeconds();
    static int LocalOffsetSeconds();

    // Midnight of the day that `utcSeconds` falls on, in the zone `offsetSeconds` east of UTC.
    static double StartOfDay(double utcSeconds, int offsetSeconds);
    // With offset 0 the text ends in "Z", else in "+hh:mm" / "-hh:mm".
    static std::string Format(double utcSeconds, int offsetSeconds);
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
