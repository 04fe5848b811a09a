#pragma once

#include <ctime>
#include <optional>

/// The game's view of the wall clock. Real by default; the headless driver fixes the time
/// (its --seed) and the local day (its --date) so that a session can be reproduced. All
/// functions are safe to call from any thread.
namespace engine::clock {

/// Seconds since the epoch: the fixed value when one is set, the system time otherwise.
std::time_t now();

/// Fixes the value now() returns (it does not advance); an empty value returns to the real
/// clock.
void setFixedNow(std::optional<std::time_t> seconds);

/// now() broken down in local time. With a fixed date set, its year, month and day replace
/// the local ones (the time of day stays; weekday and day of the year follow the fixed date).
std::tm localNow();

/// Fixes the local day localNow() reports, as yyyymmdd (20240131); an empty value returns to
/// the real day. A value that is not a calendar date is refused with a log line and changes
/// nothing; the result says whether it was taken.
bool setFixedLocalDate(std::optional<int> yyyymmdd);

}  // namespace engine::clock
