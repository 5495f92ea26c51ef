/*
 * Runs two independent activities from one OnUpdate: wandering between free spots of the tower,
 * and preparing a film whenever the drive-in waits for one. Wandering is paced by m_MoveTimer,
 * which WalkToSpot's arrival callback MatchRotation refills. Preparation is paced by m_Timer
 * against m_PrepTime and does not stop for a walk. Awake must find the tower among the parents
 * first, as OnUpdate does nothing beyond the base update without it.
 */
#include "stations/TechTowerEmployee.h"

#include "core/GameEvents/StationEvents.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "stations/DriveIn.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "world/WorldRadialFill.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"

#include <limits>

void TechTowerEmployee::Awake()
{
    Person::Awake();
    // All outfits are switched off before one is drawn, so whatever the scene left active, at most
    // one shows. The draw's upper bound is the list size and is itself never drawn, which keeps
    // the index in range.
    for (const auto& entry : m_Visuals)
        if (Engine::GameObject* outfit = entry.Get())
            outfit->SetActive(false);
    if (!m_Visuals.empty())
        if (Engine::GameObject* outfit = m_Visuals[static_cast<std::size_t>(Engine::Random::Range(
                                                       0, static_cast<int>(m_Visuals.size())))]
                                             .Get())
            outfit->SetActive(true);
    if (m_HumanModel.Get() == nullptr)
        m_HumanModel = GetGameObject()->GetComponentInChildren<HumanModel>(true);
    m_TechTower = GetGameObject()->GetComponentInParent<Station>(true);
}

void TechTowerEmployee::OnEnable()
{
    Person::OnEnable();
    // The setup runs on the first enable only. Later enables keep a preparation under way and do
    // not add a second listener.
    if (m_Initialized)
        return;
    m_State = TechTowerState::WaitForTheater;
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
    m_DurationListener = EventManager::AddListener<GameEvents::StationActionDurationChanged>(
        this, &TechTowerEmployee::OnStationActionDurationChanged);
    m_Initialized = true;
}

void TechTowerEmployee::OnDestroy()
{
    // The bus must not call into an employee that is gone.
    m_DurationListener.Remove();
    // The employee holds its place in the line without a customer object, so the place is freed by
    // popping the front of the line.
    if (Line* spot = m_Line.Get())
        spot->PopFrontOfLine();
    m_Line = nullptr;
    Person::OnDestroy();
}

Station* TechTowerEmployee::GetTechTower() const
{
    return m_TechTower.Get();
}

Line* TechTowerEmployee::GetSpot() const
{
    return m_Line.Get();
}

void TechTowerEmployee::WalkToSpot(Line* spot)
{
    MoveTo(spot->GetLinePosition(0), [this] { MatchRotation(); });
}

void TechTowerEmployee::OnUpdate()
{
    Person::OnUpdate();
    Station* tower = m_TechTower.Get();
    if (tower == nullptr)
        return;
    const float delta = Engine::Time::GetDeltaTime();
    if (m_Line.Get() == nullptr)
    {
        // While no spot is held this is tried again every frame until the tower gives one.
        if (Line* spot = tower->AddPersonToLine(nullptr, nullptr))
        {
            m_Line = spot;
            // The largest float stands for "no move planned": subtracting a frame's time from it
            // changes nothing, so no new move starts during the walk. MatchRotation sets the real
            // time on arrival.
            m_MoveTimer = std::numeric_limits<float>::max();
            WalkToSpot(spot);
        }
    }
    else
    {
        m_MoveTimer -= delta;
        if (m_MoveTimer <= 0.0f)
            for (int draw = 0; draw < 10; ++draw)
            {
                Line* spot = tower->GetRandomLine();
                // People still walking to a line count as well, so a spot that someone is heading
                // for is not taken.
                if (spot == nullptr || spot->GetNumOfPeopleInLineAndMovingToLine() != 0)
                    continue;
                // The old place is freed only once a new one is found, so a failed search leaves
                // the employee where it is.
                if (Line* old = m_Line.Get())
                    old->PopFrontOfLine();
                spot->AddCustomerToLine(nullptr, nullptr);
                m_Line = spot;
                m_MoveTimer = std::numeric_limits<float>::max();
                WalkToSpot(spot);
                break;
            }
    }

    DriveIn* driveIn = m_DriveIn.Get();
    switch (m_State)
    {
    case TechTowerState::PrepMovie:
    {
        m_Timer += delta * tower->GetDeltaTimeModifier();
        if (WorldRadialFill* ring = m_RadialFill.Get())
        {
            ring->GetGameObject()->SetActive(true);
            // With 3 of 12 seconds done the ring shows 0.25. A length of zero counts as full,
            // which avoids a division by zero.
            ring->SetFill(m_PrepTime > 0.0f ? m_Timer / m_PrepTime : 1.0f);
            ring->SetFast(tower->HasManagerAssigned());
            // Taking the camera's rotation every frame keeps the ring facing the viewer while the
            // employee walks and turns.
            if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
                ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
        }
        if (m_Timer >= m_PrepTime)
        {
            if (WorldRadialFill* ring = m_RadialFill.Get())
                ring->GetGameObject()->SetActive(false);
            // The state changes before the drive-in is told, so the employee is already waiting
            // again when SetMovieReady runs.
            m_State = TechTowerState::WaitForTheater;
            if (driveIn != nullptr)
                driveIn->SetMovieReady();
        }
        break;
    }
    case TechTowerState::WaitForTheater:
        if (driveIn != nullptr && driveIn->GetTheaterState() == DriveIn::TheaterState::WaitingForTech)
        {
            m_Timer = 0.0f;
            m_PrepTime = tower->GetActionTime();
            m_State = TechTowerState::PrepMovie;
        }
        break;
    }
}

void TechTowerEmployee::OnStationActionDurationChanged(const GameEvents::StationActionDurationChanged&)
{
    // The event's content is ignored, and the tower's own time is read again whichever station
    // changed. Progress in m_Timer is kept: at 6 of 10 seconds, a new length of 20 drops the ring
    // from 0.6 to 0.3, and a new length of 5 finishes on the next update.
    if (const Station* tower = m_TechTower.Get())
        m_PrepTime = tower->GetActionTime();
}

void TechTowerEmployee::MatchRotation()
{
    if (const Line* spot = m_Line.Get())
    {
        GetTransform()->SetRotation(spot->GetTransform()->GetRotation());
        if (HumanModel* model = m_HumanModel.Get())
            model->RotateArms(spot->GetArmRotation());
    }
    m_MoveTimer = Engine::Random::Range(m_MinMoveTime, m_MaxMoveTime);
}

void TechTowerEmployee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TechTowerEmployee>("TechTowerEmployee");
    Person::RegisterFields<TechTowerEmployee>(builder);
    builder.Field("m_Visuals", &TechTowerEmployee::m_Visuals)
        .Field("m_DriveIn", &TechTowerEmployee::m_DriveIn)
        .Field("m_HumanModel", &TechTowerEmployee::m_HumanModel)
        .Field("m_MinMoveTime", &TechTowerEmployee::m_MinMoveTime)
        .Field("m_MaxMoveTime", &TechTowerEmployee::m_MaxMoveTime);
}
