#pragma once

// InsufficientCurrency: a popup that sends the player to the premium section of the store. Init info
// [OK action] (a std::function<void()>, optional): its OK runs that action; without one it closes the
// screen of the new full-screen popups layer, if any, and opens the store (m_StoreID) as a new screen
// on the general layer at the premium section. It then closes itself.

#include "ui/ScreenBase.h"

#include <functional>

class InsufficientCurrency final : public ScreenBase
{
public:
    void OnGoToPremiumStore();

    // Registers the component type "InsufficientCurrency", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_StoreID;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    std::function<void()> m_OnOK;
};
