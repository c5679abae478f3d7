#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Calendar time as the save files store it: instants in ticks of 100 ns since 0001-01-01 UTC, days
// as text "MM/dd/yyyy 00:00:00". Injected so tests can set the date and time.
namespace zeno {

class CalendarClock {
 public:
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  // 1970-01-01 00:00:00 UTC.
  static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999 UTC, the last instant the tick count describes.
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

  virtual ~CalendarClock() = default;
  virtual std::int64_t UtcNowTicks() = 0;
  // Today's date in the player's time zone.
  virtual std::chrono::year_month_day LocalToday() = 0;

  // A day as "MM/dd/yyyy 00:00:00".
  static std::string FormatDay(std::chrono::year_month_day day);
  // Reads a day written by FormatDay; also takes single-digit month and day and ignores any time of
  // day after the date. Nothing for text that names no valid date.
  static std::optional<std::chrono::year_month_day> ParseDay(std::string_view text);
};

class SystemCalendarClock final : public CalendarClock {
 public:
  std::int64_t UtcNowTicks() override;
  std::chrono::year_month_day LocalToday() override;
};

}  // namespace zeno
