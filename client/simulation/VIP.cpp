#include "simulation/VIP.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Person.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowVIPVehicle.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"

namespace
{
// Radius within which the figure is put on the walkable mesh where it gets out.
constexpr float kWarpRadius = 3.0f;

std::int64_t ReadWaitDuration(const char* key)
{
    const QSDK::JSONNode value = GameManager::GetTuning("game").Get(key);
    return value.IsNumber() ? value.GetLong() : 0;
}
} // namespace

void VIP::Awake()
{
    EventManager::Raise(GameEvents::VIPActiveEvent(false));
    if (ScreenIDObject* screen = m_VIPScreen.Get())
    {
        m_Handle = EventManager::AddListener(this, &VIP::OnScreenPush_OnVIPNotReady, screen->GetName());
        m_PopHandle = EventManager::AddListener(this, &VIP::OnScreenPop_OnVIPScreenClosed, screen->GetName());
    }
    else
    {
        Engine::Debug::LogWarning(GetName() + ": no VIP popup id; the VIP cannot be tapped");
    }
    m_ActiveDuration = ReadWaitDuration(WAIT_DURATION_KEY);
}

void VIP::OnDestroy()
{
    m_Handle.Remove();
    m_PopHandle.Remove();
}

// ---- arrival -------------------------------------------------------------------------------------

void VIP::Init(Engine::Vector3 pos)
{
    (void)pos;
    // The car's despawn switched its own object off; the next visit brings it back with the VIP.
    if (TrafficFlowVIPVehicle* car = m_Vehicle.Get())
        car->GetGameObject()->SetActive(true);
    ShowFigure(false);
    m_VIPReady = false;
    m_AtSpot = false;
    m_PopupOpen = false;
    SetTapArea(false);
}

void VIP::SpawnPerson(Engine::Vector3 pos)
{
    SetTapArea(false);
    m_SpawnPos = pos;
    m_AtSpot = false;
    m_PopupOpen = false;
    ShowFigure(true);
    if (Person* figure = m_Person.Get())
    {
        figure->Warp(pos, kWarpRadius);
        const Engine::WeakRef<VIP> self = this;
        const SimManager* sim = SimManager::Instance();
        const Engine::Vector3 spot = sim != nullptr ? sim->GetVIPPosition() : pos;
        figure->MoveTo(spot,
                       [self]
                       {
                           if (VIP* vip = self.Get())
                               vip->OnVIPReady();
                       });
    }
    else
    {
        GameDebug::LogError(GetName() + ": the VIP has no figure; it waits where it got out");
        OnVIPReady();
    }
    ShowDisableOnParked(false);
}

void VIP::OnVIPReady()
{
    SetTapArea(true);
    if (Person* figure = m_Person.Get())
        if (const SimManager* sim = SimManager::Instance())
            figure->GetTransform()->SetRotation(sim->GetVIPRotation());
    m_VIPReady = true;
    m_AtSpot = true;
    if (m_ActiveDuration > 0)
    {
        m_ActiveTimer.emplace(m_ActiveDuration);
        StopWait();
        m_WaitForTimerRoutine = StartCoroutine(LeaveAfterTimer());
    }
    EventManager::Raise(GameEvents::VIPActiveEvent(true));
}

// ---- the tap and the popup -----------------------------------------------------------------------

void VIP::SelectScreen()
{
    if (!m_VIPReady)
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_VIPScreen.Get(), false);
    else
        Engine::Debug::LogWarning(GetName() + ": no screen manager to open the VIP popup");
    m_VIPReady = false;
}

void VIP::OnScreenPush_OnVIPNotReady(const GameEvents::ScreenPush& e)
{
    (void)e;
    m_VIPReady = false;
    m_ActiveTimer.reset();
    StopWait();
    // Only a popup opened while the VIP stands at its spot holds the visit; one pushed for a visit
    // that already ended resolves itself.
    m_PopupOpen = m_AtSpot;
}

void VIP::OnScreenPop_OnVIPScreenClosed(const GameEvents::ScreenPop& e)
{
    (void)e;
    if (!m_PopupOpen || !IsActiveAndEnabled())
        return;
    // The popup's own answers close it and then end the visit in the same call; wait a frame so that
    // only a close without an answer declines here.
    StartCoroutine(DeclineUnansweredPopup());
}

Engine::Coroutine VIP::DeclineUnansweredPopup()
{
    co_await Engine::NextFrame{};
    if (!m_PopupOpen)
        co_return;
    Engine::Debug::Log(GetName() + ": the VIP popup closed without an answer; the VIP leaves");
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CANCEL_VIP));
    if (SimManager* sim = SimManager::Instance())
        sim->OnVIPComplete();
    else
        OnVIPComplete();
}

// ---- the wait and the end ------------------------------------------------------------------------

void VIP::StopWait()
{
    if (m_WaitForTimerRoutine.IsRunning())
        StopCoroutine(m_WaitForTimerRoutine);
    m_WaitForTimerRoutine = {};
}

Engine::Coroutine VIP::LeaveAfterTimer()
{
    while (m_ActiveTimer.has_value() && !m_ActiveTimer->Elapsed())
        co_await Engine::NextFrame{};
    m_WaitForTimerRoutine = {};
    if (!m_VIPReady)
        co_return;
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_CANCEL_VIP));
    OnVIPComplete();
}

void VIP::OnVIPComplete()
{
    // Only a VIP at its spot has a visit to end: a late answer for a visit that already ended (or one
    // that has not reached its spot) changes nothing.
    if (!m_AtSpot)
    {
        Engine::Debug::Log(GetName() + ": no VIP waits at its spot; nothing to end");
        return;
    }
    SetTapArea(false);
    m_VIPReady = false;
    m_AtSpot = false;
    m_PopupOpen = false;
    if (Engine::ParticleSystem* cash = m_CashCollectParticle.Get())
        cash->Play();
    if (Person* figure = m_Person.Get(); figure != nullptr && figure->GetGameObject()->GetActiveInHierarchy())
    {
        const Engine::WeakRef<VIP> self = this;
        figure->MoveTo(m_SpawnPos,
                       [self]
                       {
                           if (VIP* vip = self.Get())
                               vip->OnArrivedAtVehicle();
                       });
    }
    else
    {
        OnArrivedAtVehicle();
    }
    m_ActiveTimer.reset();
    StopWait();
    EventManager::Raise(GameEvents::VIPActiveEvent(false));
}

void VIP::OnArrivedAtVehicle()
{
    ShowDisableOnParked(true);
    ShowFigure(false);
    if (TrafficFlowVIPVehicle* car = m_Vehicle.Get())
        car->VIPLeaveParkingSpotAndExitMap();
}

// ---- state -----------------------------------------------------------------------------------------

TrafficFlowVIPVehicle* VIP::GetVehicle() const
{
    return m_Vehicle.Get();
}

bool VIP::IsActive() const
{
    const TrafficFlowVIPVehicle* car = m_Vehicle.Get();
    return car != nullptr && car->GetGameObject()->GetActiveInHierarchy();
}

bool VIP::VIPReady() const
{
    // Only a visit at its spot is ready: the figure's tap area is on in its template, so before the
    // first visit (or with the object switched off between visits) it says nothing of a visit.
    if (!m_AtSpot)
        return false;
    const Engine::World::BoxCollider* tapArea = m_BoxCollider.Get();
    return m_VIPReady || (tapArea != nullptr && tapArea->GetEnabled());
}

void VIP::SetTapArea(bool on)
{
    if (Engine::World::BoxCollider* tapArea = m_BoxCollider.Get())
        tapArea->SetEnabled(on);
}

void VIP::ShowFigure(bool show)
{
    if (Person* figure = m_Person.Get())
        figure->GetGameObject()->SetActive(show);
}

void VIP::ShowDisableOnParked(bool show)
{
    for (const auto& entry : m_DisableOnParked)
        if (Engine::GameObject* object = entry.Get())
            object->SetActive(show);
}

void VIP::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<VIP>("VIP");
    RegisterFields<VIP>(builder);
}
