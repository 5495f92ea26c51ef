/*
 * Offers two ways out of the screen, and both close it before they lead elsewhere: one shows
 * another screen directly, the other raises a store link event and leaves the navigation to its
 * listeners.
 */
#include "collectibles/PosterAcquireInfo.h"

#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "events/EventsManager.h"
#include "store/EStoreSection.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

void PosterAcquireInfo::OnPush(const ScreenInitInfo& /*screenInitInfo*/)
{
    // Checked once per push, so a change of either switch while the screen is open shows only at
    // the next push.
    if (Engine::GameObject* button = m_EventsButton.Get())
        button->SetActive(EventsManager::IsEventsEnabled() || EventsManager::IsLeaderboardEventsEnabled());
}

void PosterAcquireInfo::OnGoToEvents()
{
    Close();
    // Without a list screen set, the tap still closes this one.
    if (ScreenIDObject* events = m_EventsListScreen.Get())
        events->ShowNew(true);
}

void PosterAcquireInfo::OnGetPosterBox()
{
    Close();
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::PosterChests));
}

void PosterAcquireInfo::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<PosterAcquireInfo>("PosterAcquireInfo"))
        .Field("m_EventsListScreen", &PosterAcquireInfo::m_EventsListScreen)
        .Field("m_EventsButton", &PosterAcquireInfo::m_EventsButton);
    Engine::UI::EventMethodRegistry::Register<PosterAcquireInfo>("OnGoToEvents", &PosterAcquireInfo::OnGoToEvents);
    Engine::UI::EventMethodRegistry::Register<PosterAcquireInfo>("OnGetPosterBox", &PosterAcquireInfo::OnGetPosterBox);
    Engine::UI::EventMethodRegistry::Register<PosterAcquireInfo>("Close", &PosterAcquireInfo::Close);
}
