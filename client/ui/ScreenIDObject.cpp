/*
 * Turns an id into its live screen, made on demand through ScreenManager, and forwards Show,
 * ShowNew and PushOver to that screen.
 */
#include "ui/ScreenIDObject.h"

#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

ScreenBase* ScreenIDObject::ScreenReference()
{
    if (Reference() == nullptr)
    {
        if (ScreenManager* manager = ScreenManager::Instance())
        {
            manager->InstantiateScreen(this);
        }
        else
        {
            Engine::Debug::LogError("No screen manager to make the screen of screen ID: " + GetName());
        }
    }
    // Read a second time because the new screen is expected to have registered itself in the id;
    // it is still null if making it failed.
    return Reference();
}

void ScreenIDObject::Show(const ScreenInitInfo& screenInitInfo)
{
    // With no screen the request is dropped here; ScreenReference has already had its chance to
    // make one.
    if (ScreenBase* screen = ScreenReference())
    {
        screen->Show(screenInitInfo);
    }
}

void ScreenIDObject::ShowNew(bool general, const ScreenInitInfo& screenInitInfo)
{
    if (ScreenBase* screen = ScreenReference())
    {
        screen->ShowNew(general, screenInitInfo);
    }
}

void ScreenIDObject::PushOver(IScreenPushBackInitializer* pushbackInitializer,
                              const ScreenInitInfo& screenInitInfo)
{
    if (ScreenBase* screen = ScreenReference())
    {
        screen->PushOver(pushbackInitializer, screenInitInfo);
    }
}

// The field name is the key used in asset files.
void ScreenIDObject::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ScreenIDObject>("ScreenIDObject")
        .Field("m_PreInstantiate", &ScreenIDObject::m_PreInstantiate);
}
