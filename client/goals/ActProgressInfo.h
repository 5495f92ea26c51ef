#pragma once

// ActProgressInfo: an act's progress at one moment, quests claimed of its quests; -1 is unknown. A
// total of 0 or less is never divided by: the bar of such an act is empty.

#include <string>

struct ActProgressInfo
{
    int QuestsCompletedCount = -1;
    int TotalQuestsCount = -1;

    bool IsComplete() const
    {
        return QuestsCompletedCount != -1 && TotalQuestsCount != -1 &&
               QuestsCompletedCount >= TotalQuestsCount;
    }
    float ProgressPct() const
    {
        return TotalQuestsCount > 0 && QuestsCompletedCount > 0
                   ? static_cast<float>(QuestsCompletedCount) / static_cast<float>(TotalQuestsCount)
                   : 0.0f;
    }
    std::string ToString() const
    {
        return std::to_string(QuestsCompletedCount) + "/" + std::to_string(TotalQuestsCount);
    }
};
