/*
 * Reads one reward entry; a type that is no string becomes empty, and a value that is no object
 * gives no amounts.
 */
#include "goals/QuestReward.h"
#include "goals/GoalJSON.h"

QuestReward::QuestReward(const QSDK::JSONNode& rewards)
{
    const QSDK::JSONNode type = rewards.Get("type");
    Type = type.IsString() ? type.GetString() : std::string();
    const QSDK::JSONNode value = rewards.Get("value");
    if (!value.IsObject())
        return;
    for (const std::string& key : value.GetKeys())
        Value.emplace_back(key, GoalJSON::Whole(value.Get(key)));
}
