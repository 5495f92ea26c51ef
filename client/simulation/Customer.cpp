#include "simulation/Customer.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "stations/Line.h"
#include "stations/StationBehaviour.h"
#include "world/WorldRadialFill.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void Customer::OnUpdate()
{
    Locomotor::OnUpdate();
    if (m_ActionTimerActive)
        UpdateActionTimer();
    if (EmojiDisplay* emoji = m_Emoji.Get())
        emoji->OnUpdate();
}

Station* Customer::GetCurrentStation() const
{
    return m_Station.Get();
}

Line* Customer::GetLine() const
{
    return m_Line.Get();
}

StationBehaviour* Customer::GetActiveStationBehaviour() const
{
    return m_StationBehaviour.Get();
}

HumanModel* Customer::GetHumanModel() const
{
    return m_HumanModel.Get();
}

Engine::Vector3 Customer::GetDestination() const
{
    const Engine::Navigation::NavMeshAgent* agent = GetAgent();
    return agent != nullptr ? agent->GetDestination() : GetCurrentTarget();
}

void Customer::OnStateComplete()
{
    if (m_IsPaused)
        return;
    if (StationBehaviour* behaviour = m_StationBehaviour.Get();
        behaviour != nullptr && behaviour->IsInControl())
        behaviour->OnStateComplete();
}

bool Customer::HandOverToBehaviour(const std::string& behaviourName, Station* station,
                                   Station::StationBehaviourType moment)
{
    StationBehaviour* found = nullptr;
    for (StationBehaviour* behaviour : GetComponents<StationBehaviour>())
    {
        if (behaviour->GetTypeName() == behaviourName)
        {
            found = behaviour;
            break;
        }
    }
    if (found == nullptr)
    {
        Engine::Debug::LogError(GetName() + " carries no station behaviour " + behaviourName);
        return false;
    }
    m_Station = station;
    m_StationBehaviour = found;
    m_StopOverride = 0.0f;
    const std::uint32_t visits = found->GetVisitCount();
    found->Init(station, this, moment);
    // A behaviour may end the visit within Init (a full station); one whose Init skipped the base never
    // started it and would leave the customer waiting for nothing.
    if (found->GetVisitCount() == visits)
    {
        Engine::Debug::LogError(behaviourName + " took no control of " + GetName() +
                                ": its Init must call StationBehaviour::Init first");
        m_StationBehaviour = nullptr;
        return false;
    }
    return true;
}

double Customer::OnBehaviourActionComplete()
{
    Station* station = m_Station.Get();
    if (station == nullptr)
        return 0.0;
    const double payout = station->OnActionTimerComplete(this, IsBusCustomer);
    // Only a paid service is an action at the station; a refusal is the behaviour's to handle.
    if (payout > 0.0)
    {
        EventManager::Raise(GameEvents::CostomerActionAtStation(this, station));
        ShowMoney(payout);
    }
    return payout;
}

void Customer::ResumeControl()
{
    m_StationBehaviour = nullptr;
    GetNextStation(false);
}

void Customer::GetNextStation(bool) {}

void Customer::OnReachedHeadOfLine() {}

void Customer::CustomerStuck() {}

void Customer::ShowMoney(double) {}

void Customer::ShowEmoji(EmojiData* emoji)
{
    if (EmojiDisplay* display = m_Emoji.Get())
        display->ShowEmoji(emoji, false);
}

void Customer::MoveToNewLine(Line* newLine)
{
    if (newLine == nullptr)
        return;
    if (Line* current = m_Line.Get())
        current->RemoveFromLine(this);
    m_Line = newLine;
    m_State = CustomerState::JoinLine;
    newLine->AddCustomerToLine(this, [this] { OnReachedHeadOfLine(); });
    MoveTo(newLine->GetNextLinePosition(), [this] { OnStateComplete(); });
}

void Customer::RemoveFromLine()
{
    if (Line* line = m_Line.Get())
        line->PopFrontOfLine();
    m_Line = nullptr;
}

void Customer::StartActionTimer(float time, bool fast, bool specialTimer, float yOffset)
{
    m_ActionTimeAmount = specialTimer ? time : -1.0f;
    m_ActionTime = 0.0f;
    m_ActionTimerActive = true;
    if (WorldRadialFill* ring = m_RadialFill.Get())
    {
        ring->GetGameObject()->SetActive(true);
        ring->SetFill(0.0f);
        ring->SetFast(fast);
        Engine::Transform* transform = ring->GetTransform();
        Engine::Vector3 local = transform->GetLocalPosition();
        local.y = yOffset;
        transform->SetLocalPosition(local);
    }
}

void Customer::UpdateActionTimer()
{
    Station* station = m_Station.Get();
    if (station == nullptr)
    {
        // Without a station the plain timer has no end to reach: the step ends now.
        m_ActionTimerActive = false;
        OnStateComplete();
        return;
    }
    m_ActionTime += Engine::Time::GetDeltaTime() * station->GetDeltaTimeModifier();
    const float amount = m_ActionTimeAmount;
    const float actionTime = station->GetActionTime();
    WorldRadialFill* ring = m_RadialFill.Get();
    if (ring != nullptr)
    {
        ring->SetFill(amount > 0.0f ? m_ActionTime / amount
                                    : (actionTime > 0.0f ? m_ActionTime / actionTime : 1.0f));
        if (ring->GetFast() != station->HasManagerAssigned())
            ring->SetFast(station->HasManagerAssigned());
    }
    const bool done =
        (amount > 0.0f && amount <= m_ActionTime) || (amount < 0.0f && m_ActionTime >= actionTime);
    if (!done)
        return;
    m_ActionTimerActive = false;
    if (ring != nullptr)
        ring->GetGameObject()->SetActive(false);
    OnStateComplete();
}

float Customer::GetRemainingActionTime() const
{
    if (m_ActionTimeAmount > 0.0f)
        return m_ActionTimeAmount - m_ActionTime;
    const Station* station = m_Station.Get();
    if (station == nullptr)
        return 0.0f;
    return (station->GetActionTime() - m_ActionTime) / station->GetDeltaTimeModifier();
}

void Customer::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Customer>("Customer");
    RegisterFields<Customer>(builder);
}
