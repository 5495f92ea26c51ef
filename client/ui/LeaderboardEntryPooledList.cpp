/*
 * Wraps a copied or newly read entry in a unique_ptr and passes it to the base list's Add, which
 * takes it over.
 */
#include "ui/LeaderboardEntryPooledList.h"

#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardEntryInitializer.h"

#include <memory>

void LeaderboardEntryPooledList::Add(const LeaderboardEntryInitializer& entry)
{
    Add(std::make_unique<LeaderboardEntryInitializer>(entry));
}

void LeaderboardEntryPooledList::Add(const QSDK::JSONNode& data, const std::string& eventThresholdType)
{
    Add(std::make_unique<LeaderboardEntryInitializer>(data, eventThresholdType));
}
