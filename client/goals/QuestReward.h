#pragma once

// QuestReward: one reward entry of a quest or act: its "type" ("currencies", "item") and every key of its
// "value" object with its whole amount.

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QuestReward
{
public:
    explicit QuestReward(const QSDK::JSONNode& rewards);

    std::string Type;
    // In the entry's key order.
    std::vector<std::pair<std::string, std::int64_t>> Value;
};
