#pragma once

// QuestProgressInfo: a quest's progress at one moment, what was reached of what is required; -1 is
// unknown. A total of 0 or less is never divided by: the bar of such a quest is empty.

#include <string>

struct QuestProgressInfo
{
    int StatCount = -1;
    int ConditionCount = -1;

    bool IsComplete() const { return StatCount != -1 && ConditionCount != -1 && StatCount >= ConditionCount; }
    float ProgressPct() const
    {
        return ConditionCount > 0 && StatCount > 0
                   ? static_cast<float>(StatCount) / static_cast<float>(ConditionCount)
                   : 0.0f;
    }
    std::string ToString() const { return std::to_string(StatCount) + "/" + std::to_string(ConditionCount); }
};
