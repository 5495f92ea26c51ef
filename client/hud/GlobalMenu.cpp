/*
 * Leads from the menu to other screens. Each button handler passes its interaction name, its
 * target screen and a flag to Go, which does the shared work; opening the menu itself is reported
 * from OnPush.
 */
#include "hud/GlobalMenu.h"

#include "core/GameEvents/UIEvents.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

using GameEvents::UIInteractionEvent;

void GlobalMenu::OnPush(const ScreenInitInfo&)
{
    EventManager::Raise(UIInteractionEvent(UIInteractionEvent::CLICK_HUD_REEL));
}

// The general flag is handed on to ShowNew unchanged; the theatre and events buttons pass true,
// the collectables and options buttons false.
void GlobalMenu::Go(std::string_view interaction, const Engine::WeakRef<ScreenIDObject>& screen, bool general)
{
    // Reported before the screen is looked up, so the press is counted even when no screen is set.
    EventManager::Raise(UIInteractionEvent(interaction));
    if (ScreenIDObject* id = screen.Get())
        id->ShowNew(general);
    else
        Engine::Debug::LogError("The global menu has no screen for " + std::string(interaction));
    // Reached on both paths: a button without a screen logs an error and still closes the menu.
    // With one, the new screen is requested before the menu goes.
    Close();
}

void GlobalMenu::OnTheaterPress()
{
    Go(UIInteractionEvent::CLICK_HUD_REEL_THEATRES, m_TheaterScreenID, true);
}

void GlobalMenu::OnCollectablesPress()
{
    Go(UIInteractionEvent::CLICK_HUD_REEL_COLLECTIBLES, m_CollectablesScreenID, false);
}

void GlobalMenu::OnOptionsPress()
{
    Go(UIInteractionEvent::VIEW_OPTIONS, m_OptionsScreenID, false);
}

void GlobalMenu::OnEventsPress()
{
    Go(UIInteractionEvent::CLICK_HUD_REEL_EVENTS, m_EventsListScreenID, true);
}

void GlobalMenu::RegisterType()
{
    // RegisterScreenFields takes the registration and returns it, so this class's own fields can
    // be chained after the ones shared by screens.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<GlobalMenu>("GlobalMenu"))
        .Field("m_TheaterScreenID", &GlobalMenu::m_TheaterScreenID)
        .Field("m_CollectablesScreenID", &GlobalMenu::m_CollectablesScreenID)
        .Field("m_EventsListScreenID", &GlobalMenu::m_EventsListScreenID)
        .Field("m_OptionsScreenID", &GlobalMenu::m_OptionsScreenID);
    Engine::UI::EventMethodRegistry::Register<GlobalMenu>("OnTheaterPress", &GlobalMenu::OnTheaterPress);
    Engine::UI::EventMethodRegistry::Register<GlobalMenu>("OnCollectablesPress",
                                                          &GlobalMenu::OnCollectablesPress);
    Engine::UI::EventMethodRegistry::Register<GlobalMenu>("OnOptionsPress", &GlobalMenu::OnOptionsPress);
    Engine::UI::EventMethodRegistry::Register<GlobalMenu>("OnEventsPress", &GlobalMenu::OnEventsPress);
    // Close is inherited, and registering it under this type lets a button close the menu without
    // going through Go or raising an interaction here.
    Engine::UI::EventMethodRegistry::Register<GlobalMenu>("Close", &GlobalMenu::Close);
}
