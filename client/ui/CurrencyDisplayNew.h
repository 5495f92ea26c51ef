#pragma once

// CurrencyDisplayNew: the currency header at the top of the main screen. Here: its hiding for screens
// that ask for it (ShowHeader, called by the screen layers at each push and pop); the balances,
// rates and store links arrive with the economy HUD.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class ScreenBase;
class UIAnimator;

class CurrencyDisplayNew : public Engine::Behaviour
{
public:
    // Takes the screen out of the hiding screens when it is there, else adds it when it has
    // HideHeader. Then plays m_HeaderOut while any screen hides the header and the animator is in
    // m_HeaderIn, or m_HeaderIn when none does and the animator is in m_HeaderOut; otherwise nothing.
    void ShowHeader(ScreenBase* screen);

    // The shown screens that hide the header.
    std::vector<ScreenBase*> HideScreens() const;

    void SetHeaderAnimator(UIAnimator* animator, AnimationKey headerIn, AnimationKey headerOut);

    // Registers the component type "CurrencyDisplayNew" and its fields for scene and prefab files.
    static void RegisterType();

private:
    Engine::WeakRef<UIAnimator> m_HeaderAnimator;
    AnimationKey m_HeaderIn;
    AnimationKey m_HeaderOut;
    std::vector<Engine::WeakRef<ScreenBase>> m_HideScreens;
};
