/*
 * Supplies the current time and local calendar time, either of which can be pinned. A fixed time
 * replaces the system clock in now, which localNow builds on; a fixed date then replaces only the
 * date fields, leaving the time of day. One mutex guards both settings.
 */
#include "engine/platform/Clock.hpp"

#include <mutex>

#include "engine/base/Log.hpp"

namespace engine::clock {
namespace {

std::mutex g_mutex;
std::optional<std::time_t> g_fixedNow;
std::optional<int> g_fixedDate;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isCalendarDate(int yyyymmdd) {
  const int year = yyyymmdd / 10000;
  const int month = yyyymmdd / 100 % 100;
  const int day = yyyymmdd % 100;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes the table. 20230229 fails because February 2023 ends on
  // day 28.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const int last = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  return day <= last;
}

}  // namespace

std::time_t now() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixedNow) return *g_fixedNow;
  }
  return std::time(nullptr);
}

void setFixedNow(std::optional<std::time_t> seconds) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_fixedNow = seconds;
}

std::tm localNow() {
  const std::time_t seconds = now();
  std::tm local{};
  localtime_r(&seconds, &local);
  // The date is copied under its own lock, taken after now() has released the same non-recursive
  // mutex; holding it across that call would deadlock.
  std::optional<int> date;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    date = g_fixedDate;
  }
  if (date) {
    // 20240229 becomes year 124, month 1, day 29, as tm counts years from 1900 and months from 0.
    local.tm_year = *date / 10000 - 1900;
    local.tm_mon = *date / 100 % 100 - 1;
    local.tm_mday = *date % 100;
    // Weekday and day of the year of the fixed date, worked out without time zones.
    std::tm noon{};
    noon.tm_year = local.tm_year;
    noon.tm_mon = local.tm_mon;
    noon.tm_mday = local.tm_mday;
    noon.tm_hour = 12;
    // Called for its side effect: it fills in tm_wday and tm_yday.
    timegm(&noon);
    local.tm_wday = noon.tm_wday;
    local.tm_yday = noon.tm_yday;
  }
  return local;
}

// An empty value removes the fixed date.
bool setFixedLocalDate(std::optional<int> yyyymmdd) {
  if (yyyymmdd && !isCalendarDate(*yyyymmdd)) {
    logPrint(LogPriority::ERROR, "Clock",
             "%d is not a date of the form yyyymmdd; the local date stays as it was", *yyyymmdd);
    return false;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  g_fixedDate = yyyymmdd;
  return true;
}

}  // namespace engine::clock
