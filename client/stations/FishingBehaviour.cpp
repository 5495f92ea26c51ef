/*
 * Drives one customer's visit to the fishing station as a state machine fed from two sides.
 * OnStateComplete handles the outer steps: woken in line, arrived at the spot, time over. OnUpdate
 * runs the visual loop from Cast through WaitingForFish, Bite, Reel and React back to Cast, timing
 * each phase with m_timer. That loop does not end by itself; OnStateComplete called during one of
 * its phases leads to EndStay, which returns rod and spot, wakes the next customer and hands this
 * one back.
 */
#include "stations/FishingBehaviour.h"

#include "simulation/Customer.h"
#include "simulation/HumanModel.h"
#include "stations/Fishing.h"
#include "stations/FishingRod.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

// The clamp matters for the cast: on a tick past its end the sine drops below 0, and the arm then
// stays at rest instead of swinging the other way.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// A phase of length 0 ends on its first tick.
float Fraction(float timer, float length)
{
    return length > 0.0f ? timer / length : 1.0f;
}
} // namespace

void FishingBehaviour::Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_fishing = GetStation<Fishing>();
    m_fishingWaypoint = nullptr;
    m_fishingRodObject = nullptr;
    m_fishingRod = nullptr;
    if (m_fishing.Get() == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "FishingBehaviour was handed a customer for a station that is no fishing station");
        HandBack();
        return;
    }
    customer->DisableAllProps();
    m_state = EFishingState::Default;
    HumanModel* rig = customer->GetHumanModel();
    m_humanModel = rig;
    // The rest angles are read once, before the arms move. Each frame adds its offset to them, so
    // the rotations do not accumulate.
    m_rightArmAngle = rig != nullptr ? rig->GetLocalRotation(false, true) : Engine::Vector3::Zero();
    m_leftArmAngle = rig != nullptr ? rig->GetLocalRotation(true, true) : Engine::Vector3::Zero();
    m_timer = 0.0f;
    m_targetTime = 0.0f;
    TryGetFishingSpot();
}

void FishingBehaviour::TryGetFishingSpot()
{
    Fishing* fishing = m_fishing.Get();
    if (!IsInControl() || fishing == nullptr)
        return;
    Waypoint* spot = fishing->GetAvailableWaypoint();
    if (spot == nullptr)
    {
        // The customer keeps the place in line, because StartNextCustomerInLine looks for exactly
        // this state at the head of a line.
        m_state = EFishingState::WaitingForFishingSpot;
        return;
    }
    // The spot is already marked occupied at this point, so it stays blocked for others until
    // EndStay frees it.
    m_fishingWaypoint = spot;
    m_state = EFishingState::MoveToFishingSpot;
    Customer* customer = GetCustomer();
    customer->RemoveFromLine();
    BookService();
    WalkTo(spot);
}

void FishingBehaviour::EnterPhase(EFishingState phase, float length)
{
    m_state = phase;
    // Time beyond the phase's end is dropped: a 1 s phase left at 1.02 s does not shorten the next
    // one.
    m_timer = 0.0f;
    m_targetTime = length;
}

void FishingBehaviour::OnStateComplete()
{
    Fishing* fishing = m_fishing.Get();
    if (!IsInControl() || fishing == nullptr)
        return;
    Customer* customer = GetCustomer();
    switch (m_state)
    {
    case EFishingState::Default:
        return;
    case EFishingState::WaitingForFishingSpot:
        TryGetFishingSpot();
        return;
    case EFishingState::MoveToFishingSpot:
    {
        Engine::GameObject* rodObject = fishing->GetFishingRod();
        FishingRod* rod = rodObject != nullptr ? rodObject->GetComponent<FishingRod>() : nullptr;
        m_fishingRodObject = rodObject;
        m_fishingRod = rod;
        if (rodObject != nullptr)
            customer->AttachObject(rodObject, HumanModel::EArms::RightArm);
        // Without a rod the visit still goes on: the action timer is started, the cast length is 0
        // and OnUpdate returns early, so there is no animation during the stay.
        if (rod != nullptr)
        {
            m_reelMinAngle = rod->GetReelAngles().m_Min;
            m_reelMaxAngle = rod->GetReelAngles().m_Max;
            m_castAngle = rod->GetCastAngle();
        }
        StartActionTimer(fishing->GetActionTime(), fishing->HasManagerAssigned(), false, TIMER_OFFSET);
        EnterPhase(EFishingState::Cast, rod != nullptr ? rod->GetCastTime() : 0.0f);
        RegisterUpdate();
        return;
    }
    case EFishingState::WaitingForFish:
    case EFishingState::Bite:
    case EFishingState::Reel:
    case EFishingState::React:
    case EFishingState::Cast:
        EndStay();
        return;
    }
}

void FishingBehaviour::EndStay()
{
    Fishing* fishing = m_fishing.Get();
    Customer* customer = GetCustomer();
    DeregisterUpdate();
    customer->DisableAllProps();
    if (FishingRod* rod = m_fishingRod.Get())
        rod->HideCatches();
    fishing->ReturnFishingRod(m_fishingRodObject.Get());
    m_fishingRodObject = nullptr;
    m_fishingRod = nullptr;
    m_humanModel = nullptr;
    // The spot has to be free before StartNextCustomerInLine, since the woken customer searches at
    // once and would otherwise go back to waiting.
    if (Waypoint* spot = m_fishingWaypoint.Get())
        spot->SetIsOccupied(false);
    m_fishingWaypoint = nullptr;
    // In Default a further OnStateComplete does nothing, so the stay cannot be ended twice.
    m_state = EFishingState::Default;
    fishing->StartNextCustomerInLine();
    HandBack();
}

void FishingBehaviour::OnUpdate()
{
    FishingRod* rod = m_fishingRod.Get();
    if (!IsInControl() || rod == nullptr)
        return;
    HumanModel* rig = m_humanModel.Get();
    m_timer += Engine::Time::GetDeltaTime();
    const float length = m_targetTime;
    switch (m_state)
    {
    case EFishingState::Cast:
    {
        // Runs from 0 to 2 over the phase, so the sine climbs to 1 at half time and falls back to
        // 0. In a 2 s cast the arm reaches m_castAngle after 1 s and is at rest again after 2 s.
        const float a = length > 0.0f ? m_timer / (length * 0.5f) : 2.0f;
        const float swing = Lerp(0.0f, m_castAngle, std::sin(a * kPi * 0.5f));
        if (rig != nullptr)
            rig->RotateArms(m_leftArmAngle, m_rightArmAngle + Engine::Vector3{swing, 0.0f, 0.0f});
        rod->UpdateFishingLineCastAngle(a);
        // The line runs out in the last 15 % of the cast: for 2 s that starts at 1.7 s, and the
        // ratio is 0.5 at 1.85 s.
        if (m_timer > 0.85f * length)
            rod->UpdateFishingLineLength(length > 0.0f ? (m_timer - 0.85f * length) / (0.15f * length)
                                                       : 1.0f);
        if (m_timer >= length)
            EnterPhase(EFishingState::WaitingForFish, rod->GetFishWaitingTime());
        return;
    }
    case EFishingState::WaitingForFish:
        if (m_timer >= length)
            EnterPhase(EFishingState::Bite, rod->GetBiteTime());
        return;
    case EFishingState::Bite:
        rod->UpdateFishingLineAngle(Fraction(m_timer, length));
        if (m_timer >= length)
        {
            EnterPhase(EFishingState::Reel, rod->GetReelTime());
            m_numOfReelYanks = rod->GetReekYanks();
            rod->EnableRandomCatch();
        }
        return;
    case EFishingState::Reel:
    {
        // The absolute sine gives one pull per yank: with 3 yanks in 3 s the arms reach
        // m_reelMaxAngle at 0.5, 1.5 and 2.5 s and return to m_reelMinAngle at each full second.
        const float s =
            Lerp(m_reelMinAngle, m_reelMaxAngle,
                 std::abs(std::sin(kPi * static_cast<float>(m_numOfReelYanks) * Fraction(m_timer, length))));
        if (rig != nullptr)
            rig->RotateArms(m_leftArmAngle + Engine::Vector3{s, 0.0f, 0.0f},
                            m_rightArmAngle + Engine::Vector3{s, 0.0f, 0.0f});
        rod->UpdateReelLineLength(Fraction(m_timer, length));
        // This ratio passes 1 after a third of the reel and grows to about 3 by its end, while the
        // length ratio ends near 1.
        rod->UpdateReelLineRotation(Fraction(m_timer, length / 3.0f));
        if (m_timer >= length)
        {
            EnterPhase(EFishingState::React, REACT_TIME);
            GetCustomer()->ShowEmoji(rod->GetEmoji());
        }
        return;
    }
    case EFishingState::React:
        if (m_timer >= REACT_TIME)
        {
            EnterPhase(EFishingState::Cast, rod->GetCastTime());
            // The catch stays visible through React and is hidden just as the next cast begins.
            rod->HideCatches();
        }
        return;
    default:
        return;
    }
}

void FishingBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<FishingBehaviour>("FishingBehaviour");
}

FishingRod* FishingBehaviour::GetRod() const
{
    return m_fishingRod.Get();
}

Waypoint* FishingBehaviour::GetSpot() const
{
    return m_fishingWaypoint.Get();
}
