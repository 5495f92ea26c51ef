/*
 * Lets the pusher of the popup decide what confirming does, with a trip to the premium store as
 * the fallback. The push keeps the supplied action, the confirm method runs it or the fallback,
 * and both routes end by closing this popup.
 */
#include "store/InsufficientCurrency.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "store/EStoreSection.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void InsufficientCurrency::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Cleared first, so a push without an action, or with a value of another kind, can't run one
    // left from an earlier push.
    m_OnOK = nullptr;
    if (!screenInitInfo.empty())
        if (const auto* action = ScreenInitInfoReader::As<std::function<void()>>(screenInitInfo.front()))
            m_OnOK = *action;
}

void InsufficientCurrency::OnGoToPremiumStore()
{
    if (m_OnOK)
    {
        // Called through a local copy, so the running function object stays alive even if the
        // action causes m_OnOK to be reassigned.
        const std::function<void()> action = m_OnOK;
        action();
    }
    else
    {
        if (ScreenManager* screens = ScreenManager::Instance())
            if (IScreenHandler* layer = screens->NewFullScreenPopups())
                if (ScreenBase* active = layer->ActiveScreen())
                    active->Close();
        if (ScreenIDObject* store = m_StoreID.Get())
            store->ShowNew(true, {Store::EStoreSection::Premium});
    }
    Close();
}

void InsufficientCurrency::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<InsufficientCurrency>("InsufficientCurrency"))
        .Field("m_StoreID", &InsufficientCurrency::m_StoreID);
    Engine::UI::EventMethodRegistry::Register<InsufficientCurrency>(
        "OnGoToPremiumStore", &InsufficientCurrency::OnGoToPremiumStore);
    Engine::UI::EventMethodRegistry::Register<InsufficientCurrency>("Close", &InsufficientCurrency::Close);
}
