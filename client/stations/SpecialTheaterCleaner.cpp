/*
 * Runs a timed clean as a countdown: Clean stores the job and sends the robot to the first point,
 * and OnUpdate counts down one share of the time per point, sending the robot on each time a share
 * runs out. The countdown starts with the order to walk, so walking is part of a point's share.
 * After the last share the theater is told, and the robot walks home, where the arrival callback
 * ends the spin and restores the heading kept in Start.
 */
#include "stations/SpecialTheaterCleaner.h"

#include "simulation/PersonFieldTypes.h"
#include "stations/RoboSpin.h"
#include "stations/Theater.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

void SpecialTheaterCleaner::Start()
{
    Person::Start();
    m_startPosition = GetTransform()->GetPosition();
    m_initalRot = GetTransform()->GetRotation();
    if (m_roboSpin.Get() == nullptr)
        m_roboSpin = GetComponentInChildren<RoboSpin>(true);
}

void SpecialTheaterCleaner::Clean(Theater* theater,
                                  const std::vector<Engine::WeakRef<Engine::Transform>>& cleaningPositions,
                                  float timeToClean)
{
    m_theater = theater;
    m_cleaningPositions = cleaningPositions;
    m_totalTime = timeToClean;
    // Counting at least one point avoids a division by zero: 12 seconds over 4 points give 3 each,
    // over none a single share of 12.
    const std::size_t points = std::max<std::size_t>(m_cleaningPositions.size(), 1);
    m_cleanIntervalTime = timeToClean / static_cast<float>(points);
    m_timer = m_cleanIntervalTime;
    m_isCleaning = true;
    m_cleanIndex = 0;
    if (RoboSpin* spin = m_roboSpin.Get())
        spin->SetActivated(true);
    WalkToPosition(0);
}

void SpecialTheaterCleaner::WalkToPosition(int index)
{
    // With an empty list or a destroyed point the robot gets no order to move, yet the share still
    // runs down in OnUpdate.
    if (index < 0 || index >= static_cast<int>(m_cleaningPositions.size()))
        return;
    if (const Engine::Transform* point = m_cleaningPositions[static_cast<std::size_t>(index)].Get())
        MoveTo(point->GetPosition(), ArrivalCallback());
}

void SpecialTheaterCleaner::OnUpdate()
{
    Person::OnUpdate();
    if (!m_isCleaning)
        return;
    const float delta = Engine::Time::GetDeltaTime();
    if (RoboSpin* spin = m_roboSpin.Get())
        spin->UpdateRotation(delta);
    m_timer -= delta;
    if (m_timer > 0.0f)
        return;
    ++m_cleanIndex;
    if (m_cleanIndex < static_cast<int>(m_cleaningPositions.size()))
    {
        WalkToPosition(m_cleanIndex);
        // The share is set afresh, not added to the remainder, so one long frame moves the robot
        // on by one point at most.
        m_timer = m_cleanIntervalTime;
        return;
    }
    if (Theater* theater = m_theater.Get(); theater != nullptr && theater->IsWaitingToBeCleaned())
        theater->MarkAsCleaned();
    // From here OnUpdate returns early and turns the body no further, while the spin stays
    // activated until ResetRotation runs at home.
    m_isCleaning = false;
    MoveTo(m_startPosition, [this] { ResetRotation(); });
}

void SpecialTheaterCleaner::ResetRotation()
{
    if (RoboSpin* spin = m_roboSpin.Get())
        spin->SetActivated(false);
    GetTransform()->SetRotation(m_initalRot);
}

Theater* SpecialTheaterCleaner::GetTheater() const
{
    return m_theater.Get();
}

void SpecialTheaterCleaner::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<SpecialTheaterCleaner>("SpecialTheaterCleaner");
    Person::RegisterFields<SpecialTheaterCleaner>(builder);
    builder.Field("m_roboSpin", &SpecialTheaterCleaner::m_roboSpin);
}
