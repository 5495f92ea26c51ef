#pragma once

// ManagerBoostButtonWorld: the power sign floating over a station in the park, tapped in the world.
// It follows the station's manager (ManagerAvailabilityChanged) and shows the ready, active (a
// radial fill counting the power down) or cooldown (a countdown text) look, each only when tuning
// "game"."3DManagerBoostButton" allows it ("ShowReadyState", "ShowActiveState", "ShowCooldownState");
// a look not allowed, or no manager, pops the sign out. While acts run, the sign shows only once one
// of "game"."UnlockConditions"."3DManagerBoostButton" is met (an empty list shows it at once).
//
// Only the ready look can be tapped; a tap sends the activation with the screen name "World".

#include "managers/ManagerBoostHandler.h"

#include "core/EventManager.h"
#include "core/Updateable.h"
#include "world/IWorldSelector.h"

#include "Engine/WeakRef.h"

#include <map>
#include <memory>
#include <string>

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine
namespace Engine::World
{
class SpriteRenderer;
class TextMesh;
} // namespace Engine::World
namespace GameEvents
{
struct ManagerAvailabilityChanged;
}
template <class T> class UnlockConditions;
class ManagerBoostHandlerReference;
class SpriteLookup;
class Station;
class WorldRadialFill;

class ManagerBoostButtonWorld final : public Updateable,
                                      public IWorldSelector,
                                      public ManagerBoostHandler::BoostHandler::IBoostHandlerListener
{
public:
    static const int POP_OUT_ANIM_TRIGGER_ID;
    static const int ON_STATE_CHANGE_ANIM_TRIGGER_ID;
    static constexpr const char* TUNING_KEY = "3DManagerBoostButton";
    static constexpr const char* UNLOCK_TARGET_PREFIX = "ManagerAbilityUnlock";
    static constexpr const char* SCREEN_NAME = "World";

    ManagerBoostButtonWorld();
    ~ManagerBoostButtonWorld() override;

    void SetManager(const std::string& managerID);
    const std::string& ManagerID() const { return m_ManagerId; }
    bool Enabled() const { return m_Enabled; }

    bool CanSelect() const override;
    int Priority() const override { return 0; }
    void OnWorldSelect() override;

    void OnBoostActivated() override;
    void OnBoostTimerElapsed() override;
    void OnCooldownTimerElapsed() override;

    // Registers the component type "ManagerBoostButtonWorld" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_BoostIcons;
    Engine::WeakRef<ManagerBoostHandlerReference> m_BoostHandlerReference;
    Engine::WeakRef<Station> m_Station;
    Engine::WeakRef<Engine::GameObject> m_Disabler;
    Engine::WeakRef<Engine::Animator> m_Animator;
    Engine::WeakRef<Engine::GameObject> m_ReadyState;
    Engine::WeakRef<Engine::GameObject> m_ActiveState;
    Engine::WeakRef<Engine::GameObject> m_CooldownState;
    Engine::WeakRef<Engine::World::SpriteRenderer> m_BoostIcon;
    Engine::WeakRef<WorldRadialFill> m_RadialFill;
    Engine::WeakRef<Engine::World::TextMesh> m_CooldownTimerText;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void EnableDisplay();
    void OnConditionMet(const std::string& targetID);
    void RefreshLook();
    void ShowLook(Engine::GameObject* look);
    void InactiveStep();
    void StopListening();
    void OnManagerAvailabilityChanged(const GameEvents::ManagerAvailabilityChanged& e);
    ManagerBoostHandler* Service() const;
    bool Allowed(const Engine::GameObject* look) const;
    static bool Showing(const Engine::WeakRef<Engine::GameObject>& object);

    ManagerBoostHandler::BoostHandler* m_BoostHandler = nullptr;
    Engine::WeakRef<ManagerBoostHandler> m_Service;
    bool m_Enabled = false;
    bool m_DisplayEnabled = false;
    bool m_Registered = false;
    bool m_AnimatorBound = false;
    std::string m_ManagerId;
    std::map<const Engine::GameObject*, bool> m_StateEnabledDict;
    EventManager::EventListenerHandle m_ManagerAvailabilityChangedHandle;
    std::map<std::string, std::unique_ptr<UnlockConditions<std::string>>> m_DisplayConditions;
};
