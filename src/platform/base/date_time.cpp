/*
 * Splits a point in time into calendar fields, in local time or UTC, and renders them through a
 * pattern. Both zones share one conversion and differ only in the C library function passed to it.
 * Formatting cuts the pattern into runs of one repeated character and turns each into text on its
 * own.
 */
#include "platform/base/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

#include "platform/base/time.h"

namespace kelt {
namespace {

using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

DateTime BreakDown(system_clock::time_point moment, tm* (*convert)(const time_t*, tm*)) {
  // Rounding down keeps the milliseconds from 0 to 999 even before 1970: -0.25 seconds becomes
  // second -1 plus 750 milliseconds.
  const auto wholeSeconds = floor<seconds>(moment);
  const time_t stamp = wholeSeconds.time_since_epoch().count();
  tm fields{};
  convert(&stamp, &fields);
  // The C library counts years from 1900 and months from 0.
  return {.year = fields.tm_year + 1900,
          .month = fields.tm_mon + 1,
          .day = fields.tm_mday,
          .hour = fields.tm_hour,
          .minute = fields.tm_min,
          .second = fields.tm_sec,
          .millisecond = static_cast<int>(floor<milliseconds>(moment - wholeSeconds).count()),
          .dayOfWeek = fields.tm_wday,
          .utcOffsetSeconds = static_cast<int>(fields.tm_gmtoff),
          .daylightSaving = fields.tm_isdst > 0};
}

// `run` is one letter, repeated.
std::string FormatRun(const DateTime& moment, std::string_view run) {
  // The run's length is a least width, not a limit: 5 under "MM" gives 05, and 12 under "M" stays
  // 12.
  const auto padded = [&](int value) { return fmt::format("{:0{}}", value, run.size()); };
  switch (run[0]) {
    case 'y':
      return padded(run.size() > 2 ? moment.year : moment.year % 100);
    case 'M':
      return padded(moment.month);
    case 'd':
      return padded(moment.day);
    case 'H':
      return padded(moment.hour);
    case 'h':
      // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
      return padded((moment.hour + 11) % 12 + 1);
    case 'm':
      return padded(moment.minute);
    case 's':
      return padded(moment.second);
    case 'f':
      // Digits are cut, not rounded: 45 milliseconds make 0450000, so "ff" gives 04.
      return fmt::format("{:03}0000", moment.millisecond).substr(0, run.size());
    default:
      return run == "tt" ? (moment.hour < 12 ? "AM" : "PM") : std::string(run);
  }
}

}  // namespace

DateTime DateTime::Now() { return Local(Time::WallClock()); }
DateTime DateTime::UtcNow() { return Utc(Time::WallClock()); }
DateTime DateTime::Local(system_clock::time_point moment) { return BreakDown(moment, localtime_r); }
DateTime DateTime::Utc(system_clock::time_point moment) { return BreakDown(moment, gmtime_r); }
int64_t DateTime::UnixSeconds() { return UnixMilliseconds() / 1000; }
int64_t DateTime::UnixMilliseconds() { return floor<milliseconds>(Time::WallClock().time_since_epoch()).count(); }

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    // If one character fills the rest of the pattern, the search finds nothing and the run takes
    // it all.
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
    text += FormatRun(*this, run);
    pattern.remove_prefix(run.size());
  }
  return text;
}

std::string DateTime::ToText() const { return Format("M/d/yyyy h:mm:ss tt"); }

}  // namespace kelt
