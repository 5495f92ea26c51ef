#include "stations/StationTimerSplit.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Debug.h"

#include <cmath>
#include <string>

namespace StationTimerSplit
{
float Read(std::string_view section, float fallback)
{
    if (GameManager::Instance() == nullptr)
        return fallback;
    const QSDK::JSONNode node = GameManager::GetTuning("gameplay").Get(std::string(section));
    if (node == nullptr || !node.HasKey("timerSplitRatio"))
        return fallback;
    const QSDK::JSONNode value = node.Get("timerSplitRatio");
    const double ratio = value.IsNumber() ? value.GetDouble() : -1.0;
    if (!std::isfinite(ratio) || ratio < 0.0 || ratio > 1.0)
    {
        Engine::Debug::LogWarning("Tuning \"gameplay\" " + std::string(section) +
                                  " \"timerSplitRatio\" is not between 0 and 1; using " +
                                  std::to_string(fallback));
        return fallback;
    }
    return static_cast<float>(ratio);
}
} // namespace StationTimerSplit
