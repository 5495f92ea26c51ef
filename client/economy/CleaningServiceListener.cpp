/*
 * Drives the cleaning button from two sources: the SDK's remaining times and the dirt found in the
 * park. Map changes, refresh events, ended timers and the dirt check all go through RefreshState,
 * which picks a state and hands it to SetState, where the button, timer, list slot and active
 * event are updated together. OnFrame supplies the time: it runs the countdown and, while
 * listening, the periodic check. Awake must clear the inert flag first, or OnFrame does nothing.
 */
#include "economy/CleaningServiceListener.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/ProductionRateData.h"
#include "goals/ActsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "stations/Theater.h"
#include "tuning/MapsTuning.h"
#include "ui/ButtonBase.h"
#include "ui/DynamicListItem.h"
#include "ui/ScreenIDObject.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"

#include <cmath>
#include <cstdint>

namespace
{
// Reads one threshold as a whole number, cutting 2.9 to 2. A missing, negative or non-finite value
// gives 0, with a warning only if the map has the block.
int Threshold(const QSDK::JSONNode& block, const char* key)
{
    const QSDK::JSONNode value = block.Get(key);
    if (value.IsNumber() && std::isfinite(value.GetDouble()) && value.GetDouble() >= 0.0)
        return static_cast<int>(value.GetDouble());
    // A map without the service's block has no thresholds to read.
    if (!block.IsObject())
        return 0;
    Engine::Debug::LogWarning(std::string("CleaningServiceListener: tuning \"maps\" CleaningService \"") + key +
                              "\" is not a number of 0 or more; 0 is used");
    return 0;
}

// Replaces a non-finite answer with 0, so NaN or infinity never reaches the integer casts in
// SetState. A negative answer passes through, and RefreshState treats it as no time left.
double Seconds(const char* function)
{
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(function));
    const double seconds = answer.GetDouble();
    if (!std::isfinite(seconds))
    {
        Engine::Debug::LogWarning(std::string("CleaningServiceListener: \"") + function + "\" answered " +
                                  answer.ToString() + "; 0 is used");
        return 0.0;
    }
    return seconds;
}
} // namespace

void CleaningServiceListener::Awake()
{
    const GameManager* game = GameManager::Instance();
    // Returning here leaves the listener inert and without subscriptions, so later map changes do
    // not wake it.
    if (game == nullptr || !game->BootflowComplete)
        return;
    const QSDK::JSONNode enabled = GameManager::GetTuning("game").Get("cleaning_service_enabled");
    // Anything but a boolean true removes the button, a missing setting included.
    if (!(enabled.IsBool() && enabled.GetBool()))
    {
        Engine::Destroy(GetGameObject());
        return;
    }
    m_Inert = false;
    m_MapChangedHandle = EventManager::AddListener(this, &CleaningServiceListener::OnMapChanged);
    m_RefreshStateEventHandle = EventManager::AddListener(this, &CleaningServiceListener::OnRefreshState);
    Initialize();
}

void CleaningServiceListener::OnMapChanged(const GameEvents::MapChangedEvent&)
{
    // Both thresholds and the service block belong to the current map, so they are read again.
    Initialize();
}

void CleaningServiceListener::OnRefreshState(const GameEvents::RefreshCleaningServiceStateEvent&)
{
    // Passes no dirt, so with neither time running the state goes back to Listening and a new
    // check has to find the dirt again.
    RefreshState(false);
}

void CleaningServiceListener::OnDestroy()
{
    m_MapChangedHandle.Remove();
    m_RefreshStateEventHandle.Remove();
}

void CleaningServiceListener::Initialize()
{
    const QSDK::JSONNode block =
        GameManager::GetTuning("maps").Get({MapsTuning::CurrentMapTuningID(), "CleaningService"});
    // A map without the service's block never offers it.
    m_MapHasService = block.IsObject();
    m_DirtyTheaterAmountThreshold = Threshold(block, "dirty_theater_amount");
    m_DirtyTheaterTimeThreshold = Threshold(block, "dirty_theater_time");
    RefreshState(false);
    // Comes after the refresh, because the slot's place depends on the button state that SetState
    // has just set.
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->SetInList(ButtonInteractive());
}

double CleaningServiceListener::GetTimeRemaining()
{
    return Seconds(GET_CLEANING_SERVICE_TIME_REMAINING);
}

double CleaningServiceListener::GetCooldownTimeRemaining()
{
    return Seconds(GET_CLEANING_SERVICE_COOLDOWN_REMAINING);
}

// Service time is tested before cooldown, so with 90 s of service and 300 s of cooldown left the
// state is Active. Dirt matters only when both are 0 or less.
void CleaningServiceListener::RefreshState(bool hasDirtyTheater)
{
    const double serviceLeft = GetTimeRemaining();
    if (serviceLeft > 0.0)
    {
        // The lock reads as the game's other feature locks do: open while acts are off.
        if (!ActsManager::IsEnabled() || ActsManager::IsCleaningServiceUnlocked())
            SetState(States::Active, serviceLeft);
        return;
    }
    const double cooldownLeft = GetCooldownTimeRemaining();
    if (cooldownLeft > 0.0)
    {
        SetState(States::Cooldown, cooldownLeft);
        return;
    }
    SetState(hasDirtyTheater ? States::Available : States::Listening, 0.0);
}

bool CleaningServiceListener::ButtonInteractive() const
{
    const ButtonBase* button = m_Button.Get();
    return button != nullptr && button->Interactive();
}

void CleaningServiceListener::SetButtonInteractive(bool interactive)
{
    if (ButtonBase* button = m_Button.Get(); button != nullptr && button->Interactive() != interactive)
        button->SetInteractive(interactive, false);
}

void CleaningServiceListener::SetState(States state, double timeRemaining)
{
    m_CurrentState = state;
    // Each state starts from a common base, target on and countdown hidden, and the cases below
    // change only what differs.
    if (Engine::UI::Graphic* target = m_RaycastTarget.Get())
        target->SetRaycastTarget(true);
    if (Engine::GameObject* holder = m_TimerContainer.Get())
        holder->SetActive(false);
    switch (state)
    {
    case States::Listening:
        SetButtonInteractive(false);
        break;
    case States::Available:
        SetButtonInteractive(true);
        break;
    case States::Active:
        // Whole seconds only: 90.8 starts a timer of 90.
        m_Timer.emplace(static_cast<std::int64_t>(timeRemaining));
        if (Engine::GameObject* holder = m_TimerContainer.Get())
            holder->SetActive(true);
        // The button stays interactive so that its slot remains enabled below, while switching off
        // the raycast target is what stops the taps.
        SetButtonInteractive(true);
        if (Engine::UI::Graphic* target = m_RaycastTarget.Get())
            target->SetRaycastTarget(false);
        break;
    case States::Cooldown:
        m_Timer.emplace(static_cast<std::int64_t>(timeRemaining));
        SetButtonInteractive(false);
        break;
    }
    // A button that takes no taps lets them through to the park below it.
    if (Engine::UI::Graphic* target = m_RaycastTarget.Get(); target != nullptr && !ButtonInteractive())
        target->SetRaycastTarget(false);
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->Enable(ButtonInteractive());
    // Goes out on every call, even when the state is unchanged, so listeners must accept the same
    // value twice.
    EventManager::Raise(GameEvents::CleaningServiceActiveEvent(state == States::Active));
}

void CleaningServiceListener::Update()
{
    OnFrame(Engine::Time::GetDeltaTime());
}

void CleaningServiceListener::OnFrame(float deltaTime)
{
    if (m_Inert)
        return;
    if (m_Timer.has_value())
    {
        // The label is written only when its text differs, not on every frame.
        if (m_CurrentState == States::Active)
            if (Engine::UI::Text* label = m_TimerText.Get())
                if (const std::string text = m_Timer->ToString(); label->GetText() != text)
                    label->SetText(text);
        if (m_Timer->Elapsed())
        {
            // Must come before the refresh: when the service ends, SetState may store the
            // cooldown's timer here, and a later reset would throw it away.
            m_Timer.reset();
            RefreshState(false);
            ProductionRateData::RefreshAndBroadcast();
        }
    }
    if (m_CurrentState != States::Listening || !m_MapHasService)
        return;
    m_TimeToNextTheaterCheck -= deltaTime;
    // While there is no SimManager the wait stays at or below zero, so the check runs on the first
    // listening frame that has one.
    if (m_TimeToNextTheaterCheck > 0.0f || SimManager::Instance() == nullptr)
        return;
    DirtCheck();
    // Restarts at the full interval instead of adding to the remainder, so a long frame does not
    // cause several checks in a row.
    m_TimeToNextTheaterCheck = TimeBetweenTheaterChecks;
}

// Relies on OnFrame having found a SimManager, as the pointer is not tested here. With thresholds
// of 2 theaters and 30 s, dirty times of 45, 30 and 12 count as 2 and trigger the refresh. An
// amount threshold of 0 is met without any dirty theater.
void CleaningServiceListener::DirtCheck()
{
    const SimManager* sim = SimManager::Instance();
    int dirty = 0;
    for (int i = 0; i < sim->GetNumberOfTheaters(); ++i)
        if (const Theater* theater = sim->GetTheater(i);
            theater != nullptr && theater->GetDirtyTime() >= static_cast<float>(m_DirtyTheaterTimeThreshold))
            ++dirty;
    // Goes through RefreshState instead of setting Available directly, so a running service or
    // cooldown still takes precedence.
    if (dirty >= m_DirtyTheaterAmountThreshold)
        RefreshState(true);
}

void CleaningServiceListener::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CleaningServiceListener>("CleaningServiceListener")
        .Field("m_Button", &CleaningServiceListener::m_Button)
        .Field("m_RaycastTarget", &CleaningServiceListener::m_RaycastTarget)
        .Field("m_TimerContainer", &CleaningServiceListener::m_TimerContainer)
        .Field("m_TimerText", &CleaningServiceListener::m_TimerText)
        .Field("m_CleaningServiceDisplayID", &CleaningServiceListener::m_CleaningServiceDisplayID)
        .Field("m_DynamicListItem", &CleaningServiceListener::m_DynamicListItem);
}
