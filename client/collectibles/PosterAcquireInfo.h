#pragma once

// PosterAcquireInfo: the small screen that tells the player where posters come from. Its events
// button shows while live events (or leaderboard events) are on and leads to the events list; its
// box button leads to the store's poster boxes (GoToStoreLink, section PosterChests).

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
class ScreenIDObject;

class PosterAcquireInfo final : public ScreenBase
{
public:
    void OnGoToEvents();
    void OnGetPosterBox();

    // Registers the component type "PosterAcquireInfo", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_EventsListScreen;
    Engine::WeakRef<Engine::GameObject> m_EventsButton;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
