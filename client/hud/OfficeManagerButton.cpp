#include "hud/OfficeManagerButton.h"

#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void OfficeManagerButton::OnClick()
{
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::CLICK_HUD_MANAGER));
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_ScreenID.Get(), true);
}

void OfficeManagerButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<OfficeManagerButton>("OfficeManagerButton")
        .Field("m_ScreenID", &OfficeManagerButton::m_ScreenID);
    Engine::UI::EventMethodRegistry::Register<OfficeManagerButton>("OnClick", &OfficeManagerButton::OnClick);
}
