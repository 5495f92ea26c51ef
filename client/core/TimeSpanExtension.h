#pragma once

class TimeSpan;

// Small operations on time spans, in seconds.
class TimeSpanExtension
{
public:
    // The span made from the span's total seconds minus the given seconds.
    static TimeSpan SubtractSeconds(const TimeSpan& timeSpan, double seconds);
    // -1 when the span's total seconds are below the seconds, 1 when above, else 0 (also when
    // either is not a number).
    static int CompareSeconds(const TimeSpan& timeSpan, double seconds);
};
