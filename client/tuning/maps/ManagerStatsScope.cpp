/*
 * Shares manager stats within a thread: the outermost scope owns the answers, and s_Open leads
 * Find and Keep to them.
 */
#include "tuning/maps/ManagerStatsScope.h"

#include <unordered_map>

struct MapsTuning::ManagerStatsScope::Answers
{
    std::unordered_map<std::string, Manager::ManagerStats> m_ByManager;
};

thread_local MapsTuning::ManagerStatsScope::Answers* MapsTuning::ManagerStatsScope::s_Open = nullptr;

MapsTuning::ManagerStatsScope::ManagerStatsScope()
{
    // An inner scope leaves m_Outermost false, so its destructor does not close the outer one.
    if (s_Open != nullptr)
        return;
    m_Answers = std::make_unique<Answers>();
    m_Outermost = true;
    s_Open = m_Answers.get();
}

MapsTuning::ManagerStatsScope::~ManagerStatsScope()
{
    if (m_Outermost)
        s_Open = nullptr;
}

const MapsTuning::Manager::ManagerStats* MapsTuning::ManagerStatsScope::Find(const std::string& managerID)
{
    if (s_Open == nullptr)
        return nullptr;
    const auto found = s_Open->m_ByManager.find(managerID);
    // The pointer survives later inserts, but not the outermost scope's end.
    return found != s_Open->m_ByManager.end() ? &found->second : nullptr;
}

void MapsTuning::ManagerStatsScope::Keep(const std::string& managerID, const Manager::ManagerStats& stats)
{
    if (s_Open != nullptr)
        s_Open->m_ByManager.insert_or_assign(managerID, stats);
}
