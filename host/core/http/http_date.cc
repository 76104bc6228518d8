/*
 * Converts between Unix seconds and the date texts of HTTP headers. Writing produces one form;
 * reading tries three in turn, each with a fresh Reader over the whole text. A parser runs
 * straight through its fields without testing each step, because a failure sticks in the Reader,
 * and toSeconds makes the one final check before it does any arithmetic.
 */
#include "http/http_date.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace morvel::http {
namespace {

using namespace std::chrono;

// Sunday comes first to match weekday::c_encoding, which counts from 0 for Sunday. Month indexes
// start at 0 here but at 1 in chrono, hence the +1 and -1 where they meet.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A small cursor over the text; every reader fails once anything is off.
struct Reader {
  std::string_view text;
  bool ok = true;

  void literal(std::string_view expected) {
    if (ok && text.starts_with(expected)) {
      text.remove_prefix(expected.size());
    } else {
      ok = false;
    }
  }

  int number(std::size_t digits) {
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      // Exactly `digits` digits are required, with no sign or padding. After a failure this
      // returns 0, so the caller's variables still hold defined values.
      if (!ok || text.empty() || text[0] < '0' || text[0] > '9') {
        ok = false;
        return 0;
      }
      value = value * 10 + (text[0] - '0');
      text.remove_prefix(1);
    }
    return value;
  }

  // "HH:MM:SS", the clock time of every date form.
  void clockTime(int& hour, int& minute, int& second) {
    hour = number(2);
    literal(":");
    minute = number(2);
    literal(":");
    second = number(2);
  }

  template <std::size_t N>
  int oneOf(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N && ok; ++i) {
      if (text.starts_with(names[i])) {
        text.remove_prefix(names[i].size());
        return static_cast<int>(i);
      }
    }
    ok = false;
    return 0;
  }
};

std::optional<std::int64_t> toSeconds(const Reader& reader, int year, int month, int day, int hour,
                                      int minute, int second) {
  // Text left over is a failure too, so a valid date with a tail is refused. Second 60 is let
  // through for leap seconds and counts as the first second of the next minute.
  if (!reader.ok || !reader.text.empty() || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month + 1)},
                            std::chrono::day{unsigned(day)}};
  // Catches days the month does not have, such as 31 Feb or day 00.
  if (!date.ok()) return std::nullopt;
  const auto midnight = sys_days{date}.time_since_epoch();
  // "Thu, 01 Jan 1970 00:01:00 GMT" has its midnight at 0 and gives 0 + 0 * 3600 + 1 * 60 + 0 =
  // 60. Dates before 1970 come out negative.
  return duration_cast<seconds>(midnight).count() + std::int64_t{hour} * 3600 +
         std::int64_t{minute} * 60 + second;
}

std::optional<std::int64_t> parseImfFixdate(std::string_view text) {
  Reader r{text};
  // The weekday must be spelled correctly, but its index is dropped and not compared with the
  // date.
  r.oneOf(kDays);
  r.literal(", ");
  const int day = r.number(2);
  r.literal(" ");
  const int month = r.oneOf(kMonths);
  r.literal(" ");
  const int year = r.number(4);
  r.literal(" ");
  int hour, minute, second;
  r.clockTime(hour, minute, second);
  r.literal(" GMT");
  return toSeconds(r, year, month, day, hour, minute, second);
}

std::optional<std::int64_t> parseRfc850(std::string_view text) {
  Reader r{text};
  r.oneOf(kLongDays);
  r.literal(", ");
  const int day = r.number(2);
  r.literal("-");
  const int month = r.oneOf(kMonths);
  r.literal("-");
  const int shortYear = r.number(2);
  r.literal(" ");
  int hour, minute, second;
  r.clockTime(hour, minute, second);
  r.literal(" GMT");
  // Two-digit years: 69 and later are the 1900s, as the Unix epoch suggests.
  const int year = shortYear >= 69 ? 1900 + shortYear : 2000 + shortYear;
  return toSeconds(r, year, month, day, hour, minute, second);
}

std::optional<std::int64_t> parseAsctime(std::string_view text) {
  Reader r{text};
  r.oneOf(kDays);
  r.literal(" ");
  const int month = r.oneOf(kMonths);
  r.literal(" ");
  if (!r.text.empty() && r.text[0] == ' ') r.text.remove_prefix(1);
  // This form pads a one-digit day with a space. In "Jan  1 00:00:00" the padding is gone by now
  // and a space follows the "1", so one digit is read; in "Jan 11 00:00:00" two are.
  const int day = r.text.size() > 1 && r.text[1] == ' ' ? r.number(1) : r.number(2);
  r.literal(" ");
  int hour, minute, second;
  r.clockTime(hour, minute, second);
  r.literal(" ");
  const int year = r.number(4);
  return toSeconds(r, year, month, day, hour, minute, second);
}

}  // namespace

std::string formatHttpDate(std::int64_t unixSeconds) {
  const sys_seconds time{seconds{unixSeconds}};
  // floor, unlike a truncating cast, keeps the clock time positive before 1970: -1 becomes day -1
  // at 23:59:59, written "Wed, 31 Dec 1969 23:59:59 GMT".
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[40];
  // The names come from the tables and not from the locale, as HTTP wants them in English. Passing
  // data() to %s works because every view there covers a whole string literal, which ends in a
  // NUL.
  std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                kDays[weekday{day}.c_encoding()].data(), unsigned(date.day()),
                kMonths[unsigned(date.month()) - 1].data(), int(date.year()),
                int(clock.hours().count()), int(clock.minutes().count()),
                int(clock.seconds().count()));
  return text;
}

std::optional<std::int64_t> parseHttpDate(std::string_view text) {
  // The order does not change the result: after the weekday the first form needs a comma, the
  // second a full day name, and the third a space.
  if (auto seconds = parseImfFixdate(text)) return seconds;
  if (auto seconds = parseRfc850(text)) return seconds;
  return parseAsctime(text);
}

}  // namespace morvel::http
