/*
 * Keeps a HUD button's pip and icon in step with goal events. The handle list doubles as the
 * subscribed flag: enabling the button tries to subscribe at once, each frame tries again while
 * the list is empty, and disabling empties it. Once subscribed, four listeners refresh the pip,
 * and the acts-refreshed one redraws the icon as well.
 */
#include "goals/ActsHudButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "events/EventsManager.h"
#include "goals/ActsManager.h"
#include "goals/ChallengesManager.h"
#include "goals/QuestManager.h"
#include "tuning/MapsTuning.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIEvent.h"

void ActsHudButton::OnEnable()
{
    // Dropping old handles first keeps a repeated enable from registering a second set of
    // listeners.
    RemoveListeners();
    if (Engine::GameObject* pip = m_Pip.Get())
        pip->SetActive(false);
    Subscribe();
}

void ActsHudButton::Update()
{
    // An empty list means Subscribe returned early, so this retry stops by itself once the handles
    // exist.
    if (m_Handles.empty())
        Subscribe();
}

void ActsHudButton::Subscribe()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    // The handlers capture this, so the handles have to be removed before the component goes away;
    // OnDisable does that.
    auto pip = [this] { UpdatePip(); };
    m_Handles.push_back(EventManager::AddListener<GameEvents::ActCompletedEvent>(
        EventManager::EventDelegate<GameEvents::ActCompletedEvent>([pip](const GameEvents::ActCompletedEvent&)
                                                                   { pip(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ActsRefreshedEvent>(
        EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(
            [this, pip](const GameEvents::ActsRefreshedEvent&)
            {
                UpdateIcon();
                pip();
            })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::QuestCompletedEvent>(
        EventManager::EventDelegate<GameEvents::QuestCompletedEvent>(
            [pip](const GameEvents::QuestCompletedEvent&) { pip(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::QuestsRefreshedEvent>(
        EventManager::EventDelegate<GameEvents::QuestsRefreshedEvent>(
            [pip](const GameEvents::QuestsRefreshedEvent&) { pip(); })));
    // Events raised before this point were missed, so the pip is worked out once from the current
    // state. The icon is left as it is until acts are refreshed or the map changes.
    UpdatePip();
}

void ActsHudButton::OnDisable()
{
    RemoveListeners();
}

void ActsHudButton::RemoveListeners()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        if (handle.IsValid())
            handle.Remove();
    m_Handles.clear();
}

void ActsHudButton::UpdatePip()
{
    if (Engine::GameObject* pip = m_Pip.Get())
        pip->SetActive(ActsManager::HasClaimable() || QuestManager::HasClaimableQuests());
}

void ActsHudButton::UpdateIcon()
{
    Engine::UI::Image* icon = m_Icon.Get();
    if (icon == nullptr)
        return;
    const bool challenges = MapsTuning::CurrentMapInChallengeMode() ||
                            ChallengesManager::CanShowChallenges(MapsTuning::CurrentMapTuningID());
    // An unset sprite reference leaves the picture already on the image.
    if (Engine::Sprite* sprite = challenges ? m_ChallengesIcon.Get() : m_GoalsIcon.Get())
        icon->SetSprite(sprite);
}

bool ActsHudButton::PipShown() const
{
    const Engine::GameObject* pip = m_Pip.Get();
    return pip != nullptr && pip->GetActiveSelf();
}

void ActsHudButton::OnMapChanged()
{
    GetGameObject()->SetActive(!EventsManager::IsInEvents());
    // Tested after SetActive, since switching the object can enable or disable this component and
    // so fill or empty the list.
    if (!m_Handles.empty())
        UpdateIcon();
}

void ActsHudButton::OnClick()
{
    EventManager::Raise(GameEvents::UIInteractionEvent("click-hud-tasks"));
}

void ActsHudButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ActsHudButton>("ActsHudButton")
        .Field("m_Pip", &ActsHudButton::m_Pip)
        .Field("m_Icon", &ActsHudButton::m_Icon)
        .Field("m_GoalsIcon", &ActsHudButton::m_GoalsIcon)
        .Field("m_ChallengesIcon", &ActsHudButton::m_ChallengesIcon);
    Engine::UI::EventMethodRegistry::Register<ActsHudButton>("OnClick", &ActsHudButton::OnClick);
}
