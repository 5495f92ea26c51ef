#include "hud/OptionsButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "hud/HudTuning.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void OptionsButton::OnEnable()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete || !HudTuning::GetBool("messaging", "Enabled"))
        return;
    m_Handles.push_back(EventManager::AddListener(this, &OptionsButton::OnUnreadMessageEvent));
    StartCoroutine(CheckUnreadNextFrame());
}

void OptionsButton::OnDisable()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

Engine::Coroutine OptionsButton::CheckUnreadNextFrame()
{
    co_await Engine::NextFrame{};
    EventManager::Raise(GameEvents::CheckUnreadMessageEvent());
}

void OptionsButton::OnUnreadMessageEvent(const GameEvents::UnreadMessageEvent& e)
{
    if (Engine::GameObject* pip = m_Pip.Get())
        pip->SetActive(e.message_count > 0);
}

void OptionsButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<OptionsButton>("OptionsButton")
        .Field("m_Pip", &OptionsButton::m_Pip);
}
