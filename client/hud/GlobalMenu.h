#pragma once

// GlobalMenu: the HUD's global menu (the reel): its buttons lead to map selection, the collectibles,
// the options and the live events. Each reports its interaction, shows its screen as a new screen and
// closes the menu. The target screens are scene data (ids).

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

class ScreenIDObject;

class GlobalMenu final : public ScreenBase
{
public:
    void OnTheaterPress();
    void OnCollectablesPress();
    void OnOptionsPress();
    void OnEventsPress();

    // Registers the component type "GlobalMenu", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_TheaterScreenID;
    Engine::WeakRef<ScreenIDObject> m_CollectablesScreenID;
    Engine::WeakRef<ScreenIDObject> m_EventsListScreenID;
    Engine::WeakRef<ScreenIDObject> m_OptionsScreenID;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    void Go(std::string_view interaction, const Engine::WeakRef<ScreenIDObject>& screen, bool general);
};
