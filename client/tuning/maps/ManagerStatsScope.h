#pragma once

// MapsTuning::ManagerStatsScope: while one is alive on a thread, each manager's "GetManagerStat"
// answer is asked of the script once and reused by every later MapsTuning::Manager::GetManagerStats
// of that manager on the thread. Open one only around work that reads and sends no command (filling a
// list's cards, where each card's widgets read the same manager's state several times); the answers
// are gone when it closes. Scopes nest: an inner one shares the outer's answers.
//
//   {
//       MapsTuning::ManagerStatsScope scope;
//       grid->ResetList();   // each card's widgets read their manager's stats
//   }

#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"

#include <memory>
#include <string>

class MapsTuning::ManagerStatsScope
{
public:
    ManagerStatsScope();
    ~ManagerStatsScope();
    ManagerStatsScope(const ManagerStatsScope&) = delete;
    ManagerStatsScope& operator=(const ManagerStatsScope&) = delete;

    // The answer kept for the manager in the open scope; null without a scope or before the first read.
    static const Manager::ManagerStats* Find(const std::string& managerID);
    // Keeps the answer while a scope is open; does nothing otherwise.
    static void Keep(const std::string& managerID, const Manager::ManagerStats& stats);

private:
    struct Answers;
    static thread_local Answers* s_Open;
    std::unique_ptr<Answers> m_Answers;
    bool m_Outermost = false;
};
