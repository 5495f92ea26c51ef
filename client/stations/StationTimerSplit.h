#pragma once

// StationTimerSplit: the share of a station's action time spent in a visit's second stage (drinking,
// eating, browsing), from tuning "gameplay" -> <section> -> "timerSplitRatio". A missing key keeps the
// station's default; a value that is not a number between 0 and 1 is reported (once per runtime,
// TuningValue) and keeps it too.

#include <string_view>

namespace StationTimerSplit
{
float Read(std::string_view section, float fallback);
} // namespace StationTimerSplit
