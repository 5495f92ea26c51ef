/*
 * Decides whether the drop-card button stands in its HUD list. Initialize does all the work from
 * the manager's current state: it takes the first active card, then either enables the list item
 * or starts a timer for the next grant. When that timer ends, Update raises an event that the
 * button itself listens to, which leads back to Initialize.
 */
#include "economy/DropCardButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/ServerTimer.h"
#include "economy/GoldDropManager.h"
#include "ui/DynamicListItem.h"

#include "Engine/ComponentRegistry.h"

#include <string>
#include <vector>

namespace
{
bool BootflowComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}
} // namespace

// Defined here, where ServerTimer is a complete type, as the unique_ptr member requires.
DropCardButton::DropCardButton() = default;
DropCardButton::~DropCardButton() = default;

void DropCardButton::Start()
{
    Subscribe();
    Initialize();
}

void DropCardButton::Subscribe()
{
    // Start and OnEnable both come here; one handle stands for both listeners, since they are
    // added together, and it prevents a second subscription.
    if (!BootflowComplete() || m_RefreshedHandle.IsSubscribed())
        return;
    m_RefreshedHandle = EventManager::AddListener(this, &DropCardButton::OnRefreshed);
    m_TimerHandle = EventManager::AddListener(this, &DropCardButton::OnTimerRefreshed);
}

void DropCardButton::OnEnable()
{
    if (!BootflowComplete())
        return;
    Subscribe();
    Initialize();
}

void DropCardButton::OnDestroy()
{
    // The listeners are bound to this object, so they must be gone before it is.
    EventManager::RemoveListener(m_RefreshedHandle);
    EventManager::RemoveListener(m_TimerHandle);
}

void DropCardButton::OnRefreshed(const GameEvents::DropCardRefreshed&)
{
    Initialize();
}

void DropCardButton::OnTimerRefreshed(const GameEvents::GoldDropTimerRefreshed&)
{
    Initialize();
}

void DropCardButton::Initialize()
{
    m_Timer.reset();
    DynamicListItem* slot = m_DynamicListItem.Get();
    // Taken out of the list first, so each path that finds no ready grant leaves the button
    // hidden.
    if (slot != nullptr)
        slot->SetInList(false);
    const std::vector<std::string> cards = GoldDropManager::GetActiveGoldIdsInOrder();
    if (cards.empty())
        return;
    const std::string& card = cards.front();
    using State = GoldDropManager::GD_Interval_State;
    int next = GoldDropManager::GetGoldDropCurrentIntervalIdx(card);
    State state = GoldDropManager::GetGoldDropIntervalState(card, next);
    // A settled interval gives way to the one after it: if 3 is claimed, the state and any timer
    // are those of 4.
    if (state == State::Claimed || state == State::Missed)
        state = GoldDropManager::GetGoldDropIntervalState(card, ++next);
    if (state == State::Pending)
        m_Timer = GoldDropManager::CreateDropTimer(card, next);
    else if (state == State::Ready && slot != nullptr)
        slot->Enable();
}

void DropCardButton::Update()
{
    if (m_Timer == nullptr || !m_Timer->Elapsed())
        return;
    // Cleared before the event, because this button's own listener may put a new timer in m_Timer.
    m_Timer.reset();
    EventManager::Raise(GameEvents::GoldDropTimerRefreshed());
}

void DropCardButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DropCardButton>("DropCardButton")
        .Field("m_DynamicListItem", &DropCardButton::m_DynamicListItem);
}
