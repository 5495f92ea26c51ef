#pragma once

// ManagerWorld: the slot, on a station's manager container, of the figure of the manager who stands
// at the station. SetManager replaces the figure (the old one is destroyed first) by the template
// "People/" + tuning "managers"."Managers".<id>."Prefab" of the simulation's resources, binds its
// StationManager3D to the station instance and hands the manager to the power sign among the
// slot's children. A tap on the figure opens the screen named by "game"."ManagerWorldSelectScreen"
// with "ManagerID", "StationID" and "StationIndex".
//
// A manager without tuning, or a figure that does not load, leaves the slot empty (nothing to tap).

#include "world/IWorldSelector.h"

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
class ManagerBoostButtonWorld;
class Station;

class ManagerWorld : public Engine::Behaviour, public IWorldSelector
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* MANAGER_WORLD_SELECT_SCREEN = "ManagerWorldSelectScreen";
    static constexpr const char* PEOPLE = "People/";
    static const AnimationKey MANAGER;
    static const AnimationKey SELECT;
    static const std::vector<AnimationKey> ON_SELECT_AUDIO_EVENT_PATH;

    // Replaces the figure by the one of that manager.
    void SetManager(const std::string& managerID);
    // Removes the figure.
    void RemoveManager();
    // The manager shown; "" when none.
    const std::string& GetManagerID() const { return m_ManagerID; }
    Engine::GameObject* Figure() const;
    ::Station* GetStation() const;

    bool CanSelect() const override;
    int Priority() const override { return 0; }
    void OnWorldSelect() override;

    // Registers the component type "ManagerWorld" for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<::Station> m_Station;
    Engine::WeakRef<ManagerBoostButtonWorld> m_BoostButton;

protected:
    void Awake() override;

private:
    void FindParts();

    Engine::WeakRef<Engine::GameObject> m_Manager;
    std::string m_ManagerID;
};
