#pragma once

// ConsumableBoostButton: the HUD button of the boost shop. It shows on event maps, and on main maps when
// tuning "game"."EnableBoostsInMainGame" is true and boosts are unlocked (with acts: the acts say so;
// without: "MinCompleteQuestsForMainGameBoosts" quests are complete; once unlocked it stays shown). While
// shown it tells the running boost: "x" and its multiplier with its timer, or the inactive state.
// Its click (scene data) pushes the boost screen.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class DynamicListItem;
class ProductionBoost;

class ConsumableBoostButton final : public Engine::Behaviour
{
public:
    // Registers the component type "ConsumableBoostButton" and its fields.
    static void RegisterType();

    // Whether the rules above show the button now (no listener changes).
    bool ShouldShow() const;
    const std::shared_ptr<ProductionBoost>& CurrentBoost() const { return m_CurrentBoost; }

    Engine::WeakRef<Engine::GameObject> m_BoostActive;
    Engine::WeakRef<Engine::GameObject> m_BoostInactive;
    Engine::WeakRef<Engine::UI::Text> m_BoostTimerText;
    Engine::WeakRef<Engine::UI::Text> m_BoostMultiplierText;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;
    // The object shown and hidden (this object when unset).
    Engine::WeakRef<Engine::GameObject> m_Content;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetUp();
    void Refresh();
    void SetData();
    void RemoveUnlockListener();

    std::shared_ptr<ProductionBoost> m_CurrentBoost;
    EventManager::EventListenerHandle m_MapChangedHandle;
    EventManager::EventListenerHandle m_ActiveBoostRefreshHandle;
    EventManager::EventListenerHandle m_QuestCompleteHandle;
    EventManager::EventListenerHandle m_BootHandle;
    EventManager::EventListenerHandle m_WarmBootHandle;
    bool m_IsEnabledInMainGame = false;
    int m_MinCompleteQuestsForMainGameBoosts = 0;
    bool m_SetUp = false;
};
