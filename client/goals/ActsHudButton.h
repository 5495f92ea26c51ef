#pragma once

// ActsHudButton: the HUD button that leads to the goals screen. Its attention pip shows while an act
// or any quest (main or optional) can be claimed. Hidden on live-event maps. What a press opens is layout
// data (the button's click); the button itself only reports "click-hud-tasks".
//
// Its icon is the challenges icon on a challenge run or on a map whose challenges the goals screen offers
// (asked with the same map key as the screen, the map's tuning key), otherwise the goals icon.
//
// While the boot flow has not completed it shows no mark and subscribes to nothing; it subscribes in
// the first frame after the boot flow has completed.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
}

class ActsHudButton : public Engine::Behaviour
{
public:
    void UpdatePip();
    void UpdateIcon();
    bool PipShown() const;
    // Called by the side column after a map change.
    void OnMapChanged();
    void OnClick();

    // Registers the component type "ActsHudButton" and its fields and methods.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void RemoveListeners();

    // The attention mark, shown while something can be claimed.
    Engine::WeakRef<Engine::GameObject> m_Pip;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::Sprite> m_GoalsIcon;
    Engine::WeakRef<Engine::Sprite> m_ChallengesIcon;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
