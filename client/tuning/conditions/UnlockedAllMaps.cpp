/*
 * Picks one map at construction and leaves the decision to an owned UnlockedMap child.
 */
#include "tuning/conditions/UnlockedAllMaps.h"

#include "tuning/conditions/UnlockedMap.h"

#include "ui/TheaterSelect.h"

#include <utility>

Conditions::UnlockedAllMaps::UnlockedAllMaps(ICondition* parent, const QSDK::JSONNode&)
    : ConditionBase(parent)
{
    std::vector<std::string> maps = TheaterSelect::MapsList();
    // Walking backwards finds the last ordinary map first: "A", "B", "Event_X", "C_Custom" selects
    // "B".
    for (auto it = maps.rbegin(); it != maps.rend(); ++it)
    {
        if (it->find("Event_") == std::string::npos && !it->ends_with("_Custom"))
        {
            m_UnlocedMap = std::make_unique<UnlockedMap>(this, *it);
            break;
        }
    }
}

// Defined here because unique_ptr needs the complete UnlockedMap type to delete it, and the header
// does not include it.
Conditions::UnlockedAllMaps::~UnlockedAllMaps() = default;

bool Conditions::UnlockedAllMaps::Met() const
{
    return m_UnlocedMap != nullptr && m_UnlocedMap->Met();
}

void Conditions::UnlockedAllMaps::Clear()
{
    // The child is cleared along with this condition, and may be null.
    if (m_UnlocedMap)
        m_UnlocedMap->Clear();
    ConditionBase::Clear();
}

std::string Conditions::UnlockedAllMaps::ToString() const
{
    if (m_UnlocedMap == nullptr)
        return std::string(TUNING_KEY) + ": " + BoolText(false);
    return std::string(TUNING_KEY) + ": " + m_UnlocedMap->ToString();
}
