/*
 * Keeps a room's list of active trampolines with their levels, picks a free one at random and
 * splits the service time between counter and jumping. The level refresh rebuilds the list the
 * choice draws from, so a trampoline switched on later can't be chosen before the next refresh.
 * Choosing reserves nothing: the caller has to mark the trampoline occupied before another choice
 * is made.
 */
#include "stations/Trampoline.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/TrampolineWaypoint.h"
#include "tuning/MapsTuning.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

std::vector<TrampolineWaypoint*> Trampoline::s_availableTrampolines;

void Trampoline::Awake()
{
    Station::Awake();
    m_actionTimerSplitRatio =
        AttractionTuning::ReadRatio("trampolineRoom", "timerSplitRatio", m_actionTimerSplitRatio);
}

void Trampoline::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    UpdateTrampolinesWaypoints();
}

void Trampoline::UpdateTrampolinesWaypoints()
{
    m_trampolineWaypoints.clear();
    const GameManager* manager = GameManager::Instance();
    const QSDK::JSONNode instance =
        manager != nullptr
            ? manager->GetTeamDoc().Get({MapsTuning::CurrentMapDataID(), "Stations", m_StationID, 0})
            : QSDK::JSONNode();
    for (TrampolineWaypoint* trampoline : GetGameObject()->GetComponentsInChildren<TrampolineWaypoint>(false))
    {
        // A disabled trampoline is left out of the list and keeps the level it had.
        if (!trampoline->IsActiveAndEnabled())
            continue;
        m_trampolineWaypoints.emplace_back(trampoline);
        const std::string key = "Trampoline" + std::to_string(trampoline->GetWaypointIndex());
        // Starts from 0 for each trampoline, so a level whose key has gone doesn't linger. Index 2
        // reads "Trampoline2"; a value of 3 there gives level 3.
        int level = 0;
        if (instance.HasKey(key))
        {
            const QSDK::JSONNode value = instance.Get(key);
            if (value.IsNumber())
                level = static_cast<int>(value.GetLong());
            else
                Engine::Debug::LogWarning(GetName() + ": the level \"" + key + "\" is not a number; level 0");
        }
        trampoline->TrampolineLevel = level;
    }
}

TrampolineWaypoint* Trampoline::GetAvailableTrampoline()
{
    s_availableTrampolines.clear();
    // The list may be older than the scene's present state, so each entry is checked again for
    // being alive, active and free.
    for (const auto& entry : m_trampolineWaypoints)
        if (TrampolineWaypoint* trampoline = entry.Get();
            trampoline != nullptr && trampoline->IsActiveAndEnabled() && !trampoline->IsOccupied())
            s_availableTrampolines.push_back(trampoline);
    if (s_availableTrampolines.empty())
        return nullptr;
    return s_availableTrampolines[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(s_availableTrampolines.size())))];
}

float Trampoline::GetCounterTimer() const
{
    // With a service time of 10 s and a ratio of 0.3 the counter takes 7 s and the jump 3 s;
    // together they make up the whole service time.
    return m_ActionTime * (1.0f - m_actionTimerSplitRatio);
}

float Trampoline::GetJumpTimer() const
{
    return m_ActionTime * m_actionTimerSplitRatio;
}

void Trampoline::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Trampoline>("Trampoline");
    Station::RegisterFields<Trampoline>(builder);
    builder.Field("m_actionTimerSplitRatio", &Trampoline::m_actionTimerSplitRatio);
}
