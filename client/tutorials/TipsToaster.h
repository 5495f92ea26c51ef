#pragma once

// TipsToaster: the toast that shows a tip. Refresh(context, index, skipDelay) hides the toast, and,
// while tips are enabled (TipsManager::IsEnabled) and the toast is active, shows a tip after a short
// delay (0.7 s, none with skipDelay): a dynamic toast the next dynamic tip that fits (counted), which
// stays "DisplayStayTime" seconds and then fades out. A tap on a shown dynamic toast fades it out at
// once; a refresh or a tap cuts any wait short.
//
// The whole toast fades on m_ButtonAnimator ("Fade In" / "Fade Out"), whose object carries the
// canvas group that hides it (alpha 0, no input). A static toast is never clickable.

#include "core/AnimationKey.h"
#include "tutorials/TipsManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine::UI
{
class Text;
}
class AnimatedButton;
class UIAnimator;

class TipsToaster : public Engine::Behaviour
{
public:
    static const AnimationKey FADE_IN;
    static const AnimationKey FADE_OUT;
    static constexpr float SHOW_DELAY = 0.7f;

    void Refresh(const std::string& context, std::int64_t index, bool skipDelay);
    void OnClick();

    // Registers the component type "TipsToaster" and its fields and click method.
    static void RegisterType();

protected:
    template <class T> static auto& RegisterToasterFields(auto&& builder)
    {
        return builder.Field("m_IsStatic", &T::m_IsStatic)
            .Field("m_Context", &T::m_Context)
            .Field("m_Index", &T::m_Index)
            .Field("m_Info", &T::m_Info)
            .Field("m_Button", &T::m_Button)
            .Field("m_ButtonAnimator", &T::m_ButtonAnimator);
    }

    // The whole toast transparent and deaf to input, its button not interactive.
    void Hide();

    bool m_IsStatic = false;
    std::string m_Context;
    std::int64_t m_Index = 0;
    Engine::WeakRef<Engine::UI::Text> m_Info;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<UIAnimator> m_ButtonAnimator;

private:
    Engine::Coroutine DelayedShow(float delay);
    Engine::Coroutine HideTimer();
    bool ShowTip(const TipsManager::TipInfo& tip);
    void Fade(bool fadeIn, std::function<void()> done);
};
