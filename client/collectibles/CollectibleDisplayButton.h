#pragma once

// CollectibleDisplayButton: the collectibles entry of the HUD's menu. Until the collectibles feature
// unlocks it is greyed (m_GreyedColor) and not interactive, and its tooltip button says
// "COLLECTIBLE_LOCKED"; it checks again when the feature's state, the map or the acts change.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine::UI
{
class Image;
}
class AnimatedButton;
class ToolTipButton;

class CollectibleDisplayButton final : public Engine::Behaviour
{
public:
    void CheckIsEnabled();
    void OnCollectiblesStateChanged() { CheckIsEnabled(); }
    void OnMapChangedEvent() { CheckIsEnabled(); }
    void OnActsRefreshed() { CheckIsEnabled(); }
    void OnPosterChestPurchased() {}

    bool IsUnlocked() const { return m_IsUnlocked; }

    static void RegisterType();

    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::UI::Image> m_ButtonBacking;
    Engine::Color m_GreyedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<ToolTipButton> m_TooltipButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsUnlocked = true;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
