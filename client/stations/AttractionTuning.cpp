/*
 * Reads station tuning with a fallback, and picks which line is served next. Both readers share
 * one path and differ only in the accepted range.
 */
#include "stations/AttractionTuning.h"

#include "boot/GameManager.h"
#include "stations/Line.h"
#include "tuning/TuningValue.h"

#include "Engine/Debug.h"

#include <string>

namespace AttractionTuning
{
namespace
{
float ReadNumber(std::string_view section, std::string_view key, float fallback,
                 const TuningValue::Range& range)
{
    if (GameManager::Instance() == nullptr)
        return fallback;
    const TuningValue value("gameplay", {section, key});
    // A missing value is reported together with the fallback used in its place.
    if (!value.IsPresent())
    {
        value.Report("", TuningValue::Format(fallback));
        return fallback;
    }
    return static_cast<float>(value.Number(fallback, range));
}
} // namespace

float ReadSeconds(std::string_view section, std::string_view key, float fallback)
{
    return ReadNumber(section, key, fallback, TuningValue::SECONDS);
}

float ReadRatio(std::string_view section, std::string_view key, float fallback)
{
    return ReadNumber(section, key, fallback, TuningValue::SHARE);
}

int NextLineToServe(const std::vector<Engine::WeakRef<Line>>& lines, int lastLineIndex,
                    const std::function<bool(Customer*)>& isWaiting)
{
    int fallback = -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const Line* line = lines[i].Get();
        Customer* front = line != nullptr ? line->GetFrontCustomer() : nullptr;
        if (front == nullptr || (isWaiting && !isWaiting(front)))
            continue;
        if (static_cast<int>(i) != lastLineIndex)
            return static_cast<int>(i);
        // Reached only for the line served last, which is kept in case no other qualifies.
        if (fallback < 0)
            fallback = static_cast<int>(i);
    }
    return fallback;
}
} // namespace AttractionTuning
