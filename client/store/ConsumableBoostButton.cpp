/*
 * Shows or hides the boost button and keeps its multiplier and timer current. Start runs SetUp at
 * once or waits for the boot to complete; SetUp reads the tuning, may subscribe to progress events
 * and ends in Refresh, which later events call again. Refresh asks ShouldShow, switches the
 * content and, when shown, calls SetData, which picks the boost whose timer Update prints. The
 * listeners capture this, so their handles must be removed before the component goes away.
 */
#include "store/ConsumableBoostButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "economy/BoostManager.h"
#include "economy/ProductionBoost.h"
#include "events/EventsManager.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "ui/DynamicListItem.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

#include <cstdio>

namespace
{
// A GameManager that does not exist yet counts as a boot that is not complete.
bool BootFlowComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}

void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    // A reference that is unset or whose object is gone is skipped.
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}

// A multiplier as a plain decimal number: 2 -> "2", 1.5 -> "1.5".
std::string PlainNumber(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, which also hides float rounding:
    // 1.1f prints "1.1". The longest result fits well within 32 characters.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace

void ConsumableBoostButton::Awake()
{
    // Subscribed before SetUp has run; a map change that comes earlier does nothing, because
    // Refresh returns until m_SetUp is true.
    m_MapChangedHandle = EventManager::AddListener<GameEvents::MapChangedEvent>(
        EventManager::EventDelegate<GameEvents::MapChangedEvent>(
            [this](const GameEvents::MapChangedEvent&) { Refresh(); }));
}

void ConsumableBoostButton::Start()
{
    if (BootFlowComplete())
    {
        SetUp();
        return;
    }
    // The button can be made before the boot has read the tuning: set up once it has.
    m_BootHandle = EventManager::AddListener<GameEvents::PostColdBootCompleteEvent>(
        EventManager::EventDelegate<GameEvents::PostColdBootCompleteEvent>(
            [this](const GameEvents::PostColdBootCompleteEvent&) { SetUp(); }));
    m_WarmBootHandle = EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
        EventManager::EventDelegate<GameEvents::WarmBootCompleteEvent>(
            [this](const GameEvents::WarmBootCompleteEvent&) { SetUp(); }));
}

void ConsumableBoostButton::SetUp()
{
    // Either boot event may arrive first, so both handles are removed, and m_SetUp stops a second
    // run from subscribing again.
    m_BootHandle.Remove();
    m_WarmBootHandle.Remove();
    if (m_SetUp)
        return;
    // Must be set before the Refresh at the end, which would otherwise return at once.
    m_SetUp = true;
    const QSDK::JSONNode game = GameManager::GetTuning("game");
    const QSDK::JSONNode enabled = game != nullptr ? game.Get("EnableBoostsInMainGame") : QSDK::JSONNode();
    // An absent or non-boolean setting counts as disabled, so the button then shows only during
    // events.
    m_IsEnabledInMainGame = enabled != nullptr && enabled.IsBool() && enabled.GetBool();
    if (m_IsEnabledInMainGame)
    {
        const QSDK::JSONNode minimum = game.Get("MinCompleteQuestsForMainGameBoosts");
        // Without a usable number the minimum is 0, which any quest count meets.
        m_MinCompleteQuestsForMainGameBoosts =
            minimum != nullptr && minimum.IsNumber() ? static_cast<int>(minimum.GetLong()) : 0;
        // One handle serves either progress event. It is also state: ShouldShow takes a live
        // subscription to mean that the unlock is still to be checked.
        if (ActsManager::IsEnabled())
            m_QuestCompleteHandle = EventManager::AddListener<GameEvents::ActsRefreshedEvent>(
                EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(
                    [this](const GameEvents::ActsRefreshedEvent&) { Refresh(); }));
        else
            m_QuestCompleteHandle = EventManager::AddListener<GameEvents::QuestCompletedEvent>(
                EventManager::EventDelegate<GameEvents::QuestCompletedEvent>(
                    [this](const GameEvents::QuestCompletedEvent&) { Refresh(); }));
    }
    // Comes after the subscription, because ShouldShow without one would report the boosts as
    // unlocked.
    Refresh();
}

// The order of the checks matters: an event shows the button whatever the main game's setting or
// progress.
bool ConsumableBoostButton::ShouldShow() const
{
    if (EventsManager::IsInEvent())
        return true;
    if (!m_IsEnabledInMainGame)
        return false;
    // No subscription means Refresh has already seen the unlock and dropped the listener, so
    // progress is not asked again.
    if (!m_QuestCompleteHandle.IsSubscribed())
        return true;
    // With a minimum of 10, nine completed quests hide the button and ten show it.
    return ActsManager::IsEnabled() ? ActsManager::ConsumableBoostsUnlocked()
                                    : QuestManager::GetTotalNumCompleteQuests() >= m_MinCompleteQuestsForMainGameBoosts;
}

// Call only once the main game's unlock is reached, since from then on ShouldShow answers true
// there without checking progress.
void ConsumableBoostButton::RemoveUnlockListener()
{
    m_QuestCompleteHandle.Remove();
    m_QuestCompleteHandle = {};
}

void ConsumableBoostButton::Refresh()
{
    if (!m_SetUp)
        return;
    // During an event this is true whatever the progress, which is why the listener is dropped
    // only outside events; dropping it then would unlock the main game early.
    const bool show = ShouldShow();
    // Unlocked for good: the act or quest listener is no longer needed.
    if (show && !EventsManager::IsInEvent() && m_QuestCompleteHandle.IsSubscribed())
        RemoveUnlockListener();
    // Without a separate content object the button switches its own game object.
    Engine::GameObject* content = m_Content.Get() != nullptr ? m_Content.Get() : GetGameObject();
    if (content != nullptr)
        content->SetActive(show);
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->Enable(show);
    if (!show)
        return;
    SetData();
    // Refresh runs many times; the check keeps it to one subscription.
    if (!m_ActiveBoostRefreshHandle.IsSubscribed())
        m_ActiveBoostRefreshHandle = EventManager::AddListener<GameEvents::ActiveBoostRefreshEvent>(
            EventManager::EventDelegate<GameEvents::ActiveBoostRefreshEvent>(
                [this](const GameEvents::ActiveBoostRefreshEvent&)
                {
                    // Boost changes that arrive while the boot flow is not complete are ignored.
                    if (BootFlowComplete())
                        SetData();
                }));
}

void ConsumableBoostButton::SetData()
{
    // Both states are switched off first, so exactly one is on at the end, and m_CurrentBoost is
    // cleared so that Update stops printing an old timer.
    SetActive(m_BoostActive, false);
    SetActive(m_BoostInactive, false);
    m_CurrentBoost.reset();
    const auto active = BoostManager::ActiveProdBoosts();
    // The list is checked as well as the flag because front() on an empty list is undefined. With
    // several active boosts only the first is shown.
    if (BoostManager::IsProdBoostActive() && !active.empty())
    {
        SetActive(m_BoostActive, true);
        m_CurrentBoost = active.front();
        if (Engine::UI::Text* label = m_BoostMultiplierText.Get())
            label->SetText("x" + PlainNumber(m_CurrentBoost->mult()));
        return;
    }
    SetActive(m_BoostInactive, true);
}

void ConsumableBoostButton::Update()
{
    if (m_CurrentBoost == nullptr)
        return;
    // The timer text is rewritten on each Update while a boost is held; SetData decides when that
    // ends.
    if (Engine::UI::Text* label = m_BoostTimerText.Get())
        label->SetText(m_CurrentBoost->timer().ToString());
}

void ConsumableBoostButton::OnDisable()
{
    // Only the boost listener goes; the map and progress listeners stay, so Refresh can still
    // bring a hidden button back and subscribe again.
    m_ActiveBoostRefreshHandle.Remove();
    m_ActiveBoostRefreshHandle = {};
}

void ConsumableBoostButton::OnDestroy()
{
    // Each listener calls into this object, so one left subscribed would run on a destroyed
    // component.
    m_MapChangedHandle.Remove();
    m_ActiveBoostRefreshHandle.Remove();
    m_QuestCompleteHandle.Remove();
    m_BootHandle.Remove();
    m_WarmBootHandle.Remove();
}

void ConsumableBoostButton::RegisterType()
{
    // Registers the object references only; handles, m_SetUp and the values read from tuning are
    // runtime state and stay out.
    Engine::ComponentRegistry::RegisterComponent<ConsumableBoostButton>("ConsumableBoostButton")
        .Field("m_BoostActive", &ConsumableBoostButton::m_BoostActive)
        .Field("m_BoostInactive", &ConsumableBoostButton::m_BoostInactive)
        .Field("m_BoostTimerText", &ConsumableBoostButton::m_BoostTimerText)
        .Field("m_BoostMultiplierText", &ConsumableBoostButton::m_BoostMultiplierText)
        .Field("m_DynamicListItem", &ConsumableBoostButton::m_DynamicListItem)
        .Field("m_Content", &ConsumableBoostButton::m_Content);
}
