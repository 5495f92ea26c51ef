#pragma once

// ActData: the record of one act of the current map: whether it is an optional act and whether its
// conditions are satisfied (complete and waiting for its claim). The quests and progress of the
// record arrive with the acts subsystem.

#include <string>

class ActData
{
public:
    ActData(std::string actID, bool optional) : m_actID(std::move(actID)), m_optional(optional) {}

    const std::string& ActID() const { return m_actID; }

    std::string m_actID;
    bool m_optional = false;
    bool m_conditionsSatisfied = false;
};
