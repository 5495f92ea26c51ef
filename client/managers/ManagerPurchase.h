#pragma once

// ManagerPurchase: the hire screen, the screen around the hire panel (HireManager). Its init info
// brings hire callbacks: every key "OnHire" is followed by a callback without arguments
// (HireManager::HireCallback), run after each purchase. The callbacks are those of the latest push
// only: a push replaces what earlier pushes brought, so that one hire runs one hire step and never
// calls into the widget of an earlier push.

#include "managers/HireManager.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <vector>

class ManagerPurchase final : public ScreenBase
{
public:
    static constexpr const char* ON_HIRE = "OnHire";

    HireManager* Hire() const { return m_HireManagers.Get(); }
    std::size_t HireCallbackCount() const { return OnHireManager.size(); }
    void Close() override;

    // Registers the component type "ManagerPurchase", its field and Close.
    static void RegisterType();

    Engine::WeakRef<HireManager> m_HireManagers;
    // The callbacks of the latest push, run in push order after every purchase.
    std::vector<HireManager::HireCallback> OnHireManager;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
};
