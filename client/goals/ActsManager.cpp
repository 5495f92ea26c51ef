#include "goals/ActsManager.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "tuning/detail/Documents.h"

bool ActsManager::m_IsEnabled = false;
std::int64_t ActsManager::m_AllCompletedActsCount = 0;
std::map<std::string, std::unique_ptr<ActData>> ActsManager::m_ActiveActs;

bool ActsManager::IsEnabled()
{
    return m_IsEnabled;
}

std::int64_t ActsManager::AllCompletedActsCount()
{
    return m_AllCompletedActsCount;
}

int ActsManager::GetTotalNumCompleteActs()
{
    return static_cast<int>(m_AllCompletedActsCount);
}

std::pair<int, int> ActsManager::GetTotalActsTally()
{
    const QSDK::JSONNode tally = TuningDetail::CallScript("GetActsProgress").GetJSONNode();
    if (tally == nullptr || !tally.IsArray() || tally.GetChildCount() < 2 || !tally.Get(0).IsNumber() ||
        !tally.Get(1).IsNumber())
        return {0, 0};
    return {static_cast<int>(tally.Get(0).GetLong()), static_cast<int>(tally.Get(1).GetLong())};
}

int ActsManager::GetClaimedActsCount()
{
    return static_cast<int>(TuningDetail::CallScript("GetClaimedActsCount").GetLong());
}

bool ActsManager::HasClaimableActs(std::optional<bool> optional)
{
    for (const auto& [actID, act] : m_ActiveActs)
        if ((!optional || act->m_optional == *optional) && act->m_conditionsSatisfied)
            return true;
    return false;
}

Engine::Coroutine ActsManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

void ActsManager::SendAnalytics()
{
    // The act records carry no quests yet; reporting them arrives with the acts subsystem.
}
