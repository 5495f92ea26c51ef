/*
 * Wraps row data in a newly allocated initializer and hands its ownership to the base list.
 */
#include "ui/BoostBarPooledList.h"

#include "economy/BoostBar.h"

#include <memory>

void BoostBarPooledList::Add(const std::string& boost_id, bool can_purchase, float probability)
{
    Add(std::make_unique<BoostBarInitializer>(boost_id, can_purchase, probability));
}

void BoostBarPooledList::Add(const BoostBarInitializer& boostBarInitializer)
{
    // The row keeps its own copy.
    Add(std::make_unique<BoostBarInitializer>(boostBarInitializer));
}
