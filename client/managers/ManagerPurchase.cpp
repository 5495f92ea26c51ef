/*
 * Connects a hire panel to the callbacks its screen was pushed with. OnPush gathers them into
 * OnHireManager and gives the panel a single callback that runs them on each hire.
 */
#include "managers/ManagerPurchase.h"

#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void ManagerPurchase::OnPush(const ScreenInitInfo& screenInitInfo)
{
    OnHireManager.clear();
    ScreenInitInfoReader::Walk(screenInitInfo, {ON_HIRE},
                               [&](std::string_view key, const std::any& value) {
                                   OnHireManager.push_back(
                                       ScreenInitInfoReader::Require<HireManager::HireCallback>(key, value));
                               });
    HireManager* hire = m_HireManagers.Get();
    if (hire == nullptr)
        return;
    hire->Unlock();
    // One callback for the panel: the push's callbacks in order, each read when the hire happens.
    const Engine::WeakRef<ManagerPurchase> self(this);
    hire->Initialize(
        [self]
        {
            // The panel may still hold this callback when the screen is gone; the weak reference
            // then ends it quietly.
            ManagerPurchase* screen = self.Get();
            if (screen == nullptr)
                return;
            // Runs over a copy, since a callback that pushes this screen again would clear and
            // refill OnHireManager during the loop.
            const std::vector<HireManager::HireCallback> callbacks = screen->OnHireManager;
            for (const HireManager::HireCallback& callback : callbacks)
                if (callback)
                    callback();
        });
}

void ManagerPurchase::OnPopOut()
{
    ScreenBase::OnPopOut();
    // Unlocked on leaving as well as in OnPush, so a lock does not outlast the visit.
    if (HireManager* hire = m_HireManagers.Get())
        hire->Unlock();
}

void ManagerPurchase::Close()
{
    ScreenBase::Close();
}

void ManagerPurchase::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagerPurchase>("ManagerPurchase"))
        .Field("m_HireManagers", &ManagerPurchase::m_HireManagers);
    Engine::UI::EventMethodRegistry::Register<ManagerPurchase>("Close", &ManagerPurchase::Close);
}
