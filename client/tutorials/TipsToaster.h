#pragma once

// TipsToaster: the toast that shows a tip. Refresh(context, index, skipDelay) hides the toast, and,
// while tips are enabled (TipsManager::IsEnabled) and the toast is active, shows a tip after a short
// delay (0.7 s, none with skipDelay): a dynamic toast the next dynamic tip that fits (counted), which
// stays "DisplayStayTime" seconds and then fades out; a static toast the context's static tips in the
// shuffled order of the refresh, each for "DisplayStayTime" seconds, over and over (one tip stays).
// A tap on a shown dynamic toast fades it out at once; a refresh or a tap cuts any wait short.
//
// The whole toast fades on m_ButtonAnimator ("Fade In" / "Fade Out"), whose object carries the
// canvas group that hides it (alpha 0, no input); the icon and text alone fade on m_ContentAnimator
// between static tips. A static toast is never clickable. A tip's colours tint the background's
// gradient (keeping its alpha) and the text; its icon replaces the icon's sprite.

#include "core/AnimationKey.h"
#include "tutorials/TipsManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class UIGradient;
class UIAnimator;

class TipsToaster : public Engine::Behaviour
{
public:
    static const AnimationKey FADE_IN;
    static const AnimationKey FADE_OUT;
    static constexpr float SHOW_DELAY = 0.7f;

    void Refresh(const std::string& context, std::int64_t index, bool skipDelay);
    void OnClick();

    // The static tips of the last refresh in their shown order, and the one shown now.
    const std::vector<TipsManager::TipInfo>& StaticTips() const { return m_StaticTips; }
    int StaticIndex() const { return m_StaticIndex; }

    // Registers the component type "TipsToaster" and its fields and click method.
    static void RegisterType();

protected:
    template <class T> static auto& RegisterToasterFields(auto&& builder)
    {
        return builder.Field("m_IsStatic", &T::m_IsStatic)
            .Field("m_Context", &T::m_Context)
            .Field("m_Index", &T::m_Index)
            .Field("m_Background", &T::m_Background)
            .Field("m_Icon", &T::m_Icon)
            .Field("m_Info", &T::m_Info)
            .Field("m_Button", &T::m_Button)
            .Field("m_ButtonAnimator", &T::m_ButtonAnimator)
            .Field("m_ContentAnimator", &T::m_ContentAnimator);
    }

    // The whole toast transparent and deaf to input, its button not interactive.
    void Hide();

    bool m_IsStatic = false;
    std::string m_Context;
    std::int64_t m_Index = 0;
    Engine::WeakRef<UIGradient> m_Background;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_Info;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<UIAnimator> m_ButtonAnimator;
    Engine::WeakRef<UIAnimator> m_ContentAnimator;

private:
    Engine::Coroutine DelayedShow(float delay);
    Engine::Coroutine HideTimer();
    Engine::Coroutine Rotation();
    bool ShowTip(const TipsManager::TipInfo& tip);
    // The whole toast (m_ButtonAnimator) or its content only (m_ContentAnimator); done at the end.
    void Fade(bool fadeIn, bool wholeToast, std::function<void()> done);

    int m_StaticIndex = 0;
    std::vector<TipsManager::TipInfo> m_StaticTips;
};
