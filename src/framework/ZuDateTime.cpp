/*
 * Converts between UTC seconds and XML date-time text with its own calendar arithmetic, so dates
 * before 1970 work too. Format shifts the seconds into the zone, splits off whole days and lets
 * CivilFromDays name the date; Parse goes back through DaysFromCivil and subtracts the offset that
 * OffsetOf reads from the same text. The texts for today first round the clock down with
 * StartOfDay. No state is kept between calls.
 */
#include "framework/ZuDateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/World.h"

namespace wimbly {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and January and February belong to
    // the year before. 1970-01-01 becomes year 1969, era 4, doy 306, doe 135080; 4 * 146097 +
    // 135080 - 719468 gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March: 0 to 9 are March to December, 10 and 11 are January and
    // February of the next civil year. A doy of 306 gives mp 10, so d is 1 and m is 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    // Callers may pass a position past the end of a short text. After a failure value can hold a
    // partial number.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Where the zone part starts (after the seconds and any fraction), or npos.
size_t ZoneStart(std::string_view text) {
    if (text.size() < 19) return std::string_view::npos;
    size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    }
    return at;
}

}  // namespace

double ZuDateTime::NowUtcSeconds() {
    if (World* world = World::CurrentOrNull()) return world->GetPlatform().device.UtcSeconds();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int ZuDateTime::LocalOffsetSeconds() {
    if (World* world = World::CurrentOrNull())
        return world->GetPlatform().device.UtcOffsetSeconds();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

double ZuDateTime::StartOfDay(double utcSeconds, int offsetSeconds) {
    const double local = std::floor(utcSeconds) + offsetSeconds;
    // With offset 3600, 84600 (23:30 UTC) is 88200 local, rounds down to 86400 and returns 82800:
    // 23:00 UTC, which is local midnight.
    return std::floor(local / 86400) * 86400 - offsetSeconds;
}

std::string ZuDateTime::Format(double utcSeconds, int offsetSeconds) {
    const int64_t local = static_cast<int64_t>(std::floor(utcSeconds)) + offsetSeconds;
    // Integer division rounds toward zero, so negative times are lowered first: local -1 gives day
    // -1 and inDay 86399, the last second of 1969.
    int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const int64_t inDay = local - days * 86400;
    int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day,
                                   inDay / 3600, inDay / 60 % 60, inDay % 60);
    const int magnitude = std::abs(offsetSeconds) / 60;
    return text + fmt::format("{}{:02}:{:02}", offsetSeconds < 0 ? '-' : '+', magnitude / 60,
                              magnitude % 60);
}

std::string ZuDateTime::FormatUtc(double utcSeconds) {
    std::string text = Format(utcSeconds, 0);
    // Drops the "+00:00" that Format writes for a zero offset.
    text.resize(text.size() - 6);
    return text + "Z";
}

std::optional<double> ZuDateTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The size test must stand before text[4] and text[7], as Digits has vouched for four
    // characters only.
    if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' ||
        !Digits(text, 5, 2, month) || text[7] != '-' || !Digits(text, 8, 2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    double fraction = 0;
    if (text.size() > 10) {
        if (text[10] != 'T' || !Digits(text, 11, 2, hour) || text.size() < 19 || text[13] != ':' ||
            !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
            return std::nullopt;
        size_t at = 19;
        if (at < text.size() && text[at] == '.') {
            double scale = 0.1;
            for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
                fraction += (text[at] - '0') * scale;
                scale /= 10;
            }
        }
        // The zone is only checked here; OffsetOf reads its value at the end. "09:30:00+01:00"
        // thus ends as 08:30 UTC.
        const std::string_view zone = text.substr(at);
        if (!zone.empty() && zone != "Z") {
            int zh = 0, zm = 0;
            if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2, zh) ||
                zone[3] != ':' || !Digits(zone, 4, 2, zm))
                return std::nullopt;
        }
    }
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const double local = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second);
    return local + fraction - OffsetOf(text);
}

int ZuDateTime::OffsetOf(std::string_view text) {
    const size_t at = ZoneStart(text);
    // Just a six-character zone counts, so "Z", no zone and a date alone all give 0.
    if (at == std::string_view::npos || at + 6 != text.size()) return 0;
    int hours = 0, minutes = 0;
    if (!Digits(text, at + 1, 2, hours) || !Digits(text, at + 4, 2, minutes)) return 0;
    const int offset = hours * 3600 + minutes * 60;
    return text[at] == '-' ? -offset : offset;
}

std::string ZuDateTime::NowLocalText() {
    return Format(NowUtcSeconds(), LocalOffsetSeconds());
}

std::string ZuDateTime::TodayLocalText() {
    const int offset = LocalOffsetSeconds();
    return Format(StartOfDay(NowUtcSeconds(), offset), offset);
}

std::string ZuDateTime::TodayUtcText() {
    return FormatUtc(StartOfDay(NowUtcSeconds(), 0));
}

}  // namespace wimbly
