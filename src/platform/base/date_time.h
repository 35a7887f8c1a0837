#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelt {

/// A moment as a calendar and a clock show it. "Now" is `Time::WallClock`, so tests can step it.
struct DateTime {
  int year = 1970;
  /// From 1.
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  /// Sunday is 0.
  int dayOfWeek = 4;
  int utcOffsetSeconds = 0;
  bool daylightSaving = false;

  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Local(std::chrono::system_clock::time_point moment);
  static DateTime Utc(std::chrono::system_clock::time_point moment);

  /// Now, since 1970-01-01 00:00:00 UTC, with the fraction cut off.
  static int64_t UnixSeconds();
  static int64_t UnixMilliseconds();

  /// Replaces yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, f to fff and tt; everything else stays.
  std::string Format(std::string_view pattern) const;
  /// "1/31/2024 9:05:07 PM".
  std::string ToText() const;
};

}  // namespace kelt
