#pragma once

// EventsDisplayButton: the live-events entry of the HUD's menu. Until live events unlock it is greyed
// (m_GreyedColor), not interactive, and its tooltip button says "EVENT_LOCKED"; what it opens is bound
// to its button in the scene. It checks again on every acts refresh.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class ToolTipButton;

class EventsDisplayButton final : public Engine::Behaviour
{
public:
    void CheckIsEnabled();
    bool IsUnlocked() const { return m_IsUnlocked; }

    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_ButtonText;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::UI::Image> m_ButtonBacking;
    Engine::Color m_GreyedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<ToolTipButton> m_TooltipButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsUnlocked = true;
    EventManager::EventListenerHandle m_Handle;
};
