/*
 * Reads a section's timer split ratio from the gameplay tuning, with a default supplied by the
 * caller.
 */
#include "stations/StationTimerSplit.h"

#include "boot/GameManager.h"
#include "tuning/TuningValue.h"

namespace StationTimerSplit
{
float Read(std::string_view section, float fallback)
{
    // Without a GameManager the tuning is not consulted.
    if (GameManager::Instance() == nullptr)
        return fallback;
    return static_cast<float>(
        TuningValue("gameplay", {section, "timerSplitRatio"}).Number(fallback, TuningValue::SHARE));
}
} // namespace StationTimerSplit
