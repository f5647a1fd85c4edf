/*
 * Converts between a moment and its local date and time text, using the C library's time zone
 * rules in both directions; the reader cuts the text into six fields, then rejects dates that
 * mktime had to move.
 */
#include "data/local_time_text.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace data {
namespace {

// Reads a decimal field of 1 to `maxDigits` digits followed by `separator` (0: the end of the text).
bool Field(std::string_view& text, int maxDigits, char separator, int& out) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > static_cast<std::size_t>(maxDigits)) return false;
  std::from_chars(text.data(), text.data() + digits, out);
  text.remove_prefix(digits);
  if (separator == 0) return text.empty();
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::string LocalTimeText(WallTime moment) {
  // Floor goes to the earlier second before 1970 too: half a second before the epoch becomes -1,
  // not 0.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<WallTime> ParseLocalTimeText(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Each call cuts its field off the front of text, so the order must match the written form; the
  // first failure stops the chain.
  if (!Field(text, 4, '/', year) || !Field(text, 2, '/', month) || !Field(text, 2, ' ', day) ||
      !Field(text, 2, ':', hour) || !Field(text, 2, ':', minute) || !Field(text, 2, 0, second))
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 makes mktime work out whether daylight saving applies at that time.
  local.tm_isdst = -1;
  // mktime rewrites its argument, so the request is kept for comparison: 2026/02/30 asks for month
  // index 1 and gets 2.
  const std::tm asked = local;
  const std::time_t seconds = std::mktime(&local);
  // mktime quietly moves 30 February to March; such a text names no real moment.
  if (seconds == static_cast<std::time_t>(-1) || local.tm_year != asked.tm_year ||
      local.tm_mon != asked.tm_mon || local.tm_mday != asked.tm_mday || local.tm_min != asked.tm_min ||
      local.tm_sec != asked.tm_sec)
    return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace data
