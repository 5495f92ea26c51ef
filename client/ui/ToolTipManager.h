#pragma once

// ToolTipManager: one per scene; shows the tooltip bubble and the full-screen touch blocker behind it
// on GameEvents::ShowToolTip, and hides both on GameEvents::HideToolTip (both on the empty channel).
// A second ShowToolTip while shown refills and re-places the same bubble.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace GameEvents
{
struct HideToolTip;
struct ShowToolTip;
} // namespace GameEvents
class ToolTipPanel;

class ToolTipManager final : public Engine::Behaviour
{
public:
    void ShowToolTip(const GameEvents::ShowToolTip& e, Engine::Object* target);
    void HideToolTip(const GameEvents::HideToolTip& e, Engine::Object* target);

    // Registers the component type "ToolTipManager" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<ToolTipPanel> m_ToolTipPanel;
    Engine::WeakRef<Engine::GameObject> m_ToolTipTouchBlocker;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventManager::EventListenerHandle m_ShowHandle;
    EventManager::EventListenerHandle m_HideHandle;
};
