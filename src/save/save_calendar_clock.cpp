/*
 * Turns calendar days into the save files' text and back, and reads the system clock for the
 * current instant and date. Parsing consumes one string view from the front, number by number and
 * slash by slash, so each step starts where the previous one stopped.
 */
#include "save/save_calendar_clock.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace zeno {
namespace {

// Reads an unsigned number of 1 to maxDigits digits at the front of text and drops it from text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t maxDigits) {
  std::size_t digits = 0;
  while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9')
    ++digits;
  if (digits == 0) return std::nullopt;
  int value = 0;
  // The result goes unchecked: only digits reach it, and the callers' limits of 2 and 4 keep the
  // value within int.
  std::from_chars(text.data(), text.data() + digits, value);
  text.remove_prefix(digits);
  return value;
}

bool TakeSlash(std::string_view& text) {
  if (text.empty() || text.front() != '/') return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::string CalendarClock::FormatDay(std::chrono::year_month_day day) {
  return fmt::format("{:02}/{:02}/{:04} 00:00:00", static_cast<unsigned>(day.month()),
                     static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
}

std::optional<std::chrono::year_month_day> CalendarClock::ParseDay(std::string_view text) {
  auto month = TakeNumber(text, 2);
  if (!month || !TakeSlash(text)) return std::nullopt;
  auto day = TakeNumber(text, 2);
  if (!day || !TakeSlash(text)) return std::nullopt;
  auto year = TakeNumber(text, 4);
  if (!year) return std::nullopt;
  // A fifth year digit is still in text here, so "03/07/20245" is refused, while "3/7/2024
  // 18:30:00" leaves " 18:30:00" and passes.
  if (!text.empty() && text.front() != ' ') return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(*year),
                                   std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  // The digit limits alone would let through month 13 or 02/30/2024.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::int64_t SystemCalendarClock::UtcNowTicks() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
  // One microsecond is 10 ticks, so one second past the epoch adds 10,000,000.
  return UNIX_EPOCH_TICKS + micros * 10;
}

std::chrono::year_month_day SystemCalendarClock::LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace zeno
