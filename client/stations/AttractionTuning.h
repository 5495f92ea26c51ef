#pragma once

// AttractionTuning: the reads of tuning "gameplay" that the attraction stations make at creation, and
// the turn-taking between a station's lines that several of them share.
//
//   m_PrizeTimer = AttractionTuning::ReadSeconds("arcade", "prizeTimer", m_PrizeTimer);
//   int next = AttractionTuning::NextLineToServe(GetLines(), m_lastLineIndex);
//
// A missing section or key keeps the value the field already has (its default), with a warning; a
// value that is not a number, or is out of range, does the same. Each is logged once per runtime
// (TuningValue).

#include "Engine/WeakRef.h"

#include <functional>
#include <string_view>
#include <vector>

class Customer;
class Line;

namespace AttractionTuning
{
// A duration in seconds: a number from 0 to an hour (TuningValue::SECONDS).
float ReadSeconds(std::string_view section, std::string_view key, float fallback);
// A share of a service time: a number from 0 to 1.
float ReadRatio(std::string_view section, std::string_view key, float fallback);

// The line whose front customer is served next when a place frees: the first line, from index 0 up,
// with people in it that is not the one served last; else the first line with people (the last one
// served included). Only lines whose front customer passes `isWaiting` count (a front customer
// still walking up takes the free place itself when it arrives). -1 when there is none.
int NextLineToServe(const std::vector<Engine::WeakRef<Line>>& lines, int lastLineIndex,
                    const std::function<bool(Customer*)>& isWaiting);
} // namespace AttractionTuning
