#include "stations/AttractionTuning.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "stations/Line.h"

#include "Engine/Debug.h"

#include <string>

namespace AttractionTuning
{
namespace
{
float ReadNumber(std::string_view section, std::string_view key, float fallback, float low, float high)
{
    const std::string where =
        "tuning \"gameplay\" -> \"" + std::string(section) + "\" -> \"" + std::string(key) + "\"";
    if (GameManager::Instance() == nullptr)
        return fallback;
    const QSDK::JSONNode node = GameManager::GetTuning("gameplay").Get(section);
    if (!node.HasKey(key))
    {
        Engine::Debug::LogWarning(where + " is missing; keeping " + std::to_string(fallback));
        return fallback;
    }
    const QSDK::JSONNode value = node.Get(key);
    if (!value.IsNumber())
    {
        Engine::Debug::LogWarning(where + " is not a number; keeping " + std::to_string(fallback));
        return fallback;
    }
    const double read = value.GetDouble();
    if (!(read >= low && read <= high))
    {
        Engine::Debug::LogWarning(where + " = " + std::to_string(read) + " is out of range; keeping " +
                                  std::to_string(fallback));
        return fallback;
    }
    return static_cast<float>(read);
}
} // namespace

float ReadSeconds(std::string_view section, std::string_view key, float fallback)
{
    return ReadNumber(section, key, fallback, 0.0f, 1.0e6f);
}

float ReadRatio(std::string_view section, std::string_view key, float fallback)
{
    return ReadNumber(section, key, fallback, 0.0f, 1.0f);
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
        if (fallback < 0)
            fallback = static_cast<int>(i);
    }
    return fallback;
}
} // namespace AttractionTuning
