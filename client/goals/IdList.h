#pragma once

// IdList: the goal managers' ordered lists of (id, record) pairs, searched by id.

#include <string>
#include <utility>
#include <vector>

namespace IdList
{
// The record of the id; an empty record when the list has none.
template <class Record>
Record Find(const std::vector<std::pair<std::string, Record>>& list, const std::string& id)
{
    for (const auto& [entryID, record] : list)
        if (entryID == id)
            return record;
    return Record();
}

// Removes the id's entry and gives its record; an empty record when the list has none.
template <class Record> Record Take(std::vector<std::pair<std::string, Record>>& list, const std::string& id)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == id)
        {
            Record record = std::move(it->second);
            list.erase(it);
            return record;
        }
    return Record();
}
} // namespace IdList
