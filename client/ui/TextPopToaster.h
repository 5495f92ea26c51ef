#pragma once

// TextPopToaster: a text toast that destroys itself. Its creator instantiates it from its template and
// calls Play: the text shows, the animator plays "StationCompleteTextPop", and the toaster's object is
// destroyed once that animation's length of game time has passed (m_PopTime seconds without an
// animator). A second Play while one runs does nothing.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}
class UIAnimator;

class TextPopToaster : public Engine::Behaviour
{
public:
    static const AnimationKey POP;

    void Play();
    bool IsPlaying() const { return m_Playing; }

    Engine::WeakRef<Engine::UI::Text> m_Text;
    Engine::WeakRef<UIAnimator> m_UIAnimator;
    // Seconds of game time the toast stays when it has no animator.
    float m_PopTime = 0.0f;

protected:
    template <class T> static auto& RegisterToasterFields(auto&& builder)
    {
        return builder.Field("m_Text", &T::m_Text)
            .Field("m_UIAnimator", &T::m_UIAnimator)
            .Field("m_PopTime", &T::m_PopTime);
    }

private:
    Engine::Coroutine PopAndDestroy(float seconds);

    bool m_Playing = false;
};
