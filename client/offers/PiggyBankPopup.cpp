/*
 * Presents one bank as a store popup and starts its purchase. OnPush takes the bank id from the
 * first init value, looks up tuning, state and catalog product, and fills the widgets, including
 * the product, purchase button and sale medallion inherited through StorePopup. Update then runs
 * the countdown until expiry, and OnBuy hands the stored id to PiggyBankManager. Both depend on
 * what OnPush stored, so a push must come before either has any effect.
 */
#include "offers/PiggyBankPopup.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "offers/PiggyBankManager.h"
#include "platform/AnalyticsManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"


// The timer's full type is known here but not in the header, which the unique_ptr member needs for
// its destruction.
PiggyBankPopup::PiggyBankPopup() = default;
PiggyBankPopup::~PiggyBankPopup() = default;

void PiggyBankPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    PiggyBankManager& banks = PiggyBankManager::Instance();
    // Without init values the id is empty; the popup still fills itself from whatever the lookups
    // return, and OnBuy does nothing.
    m_PiggyID = !screenInitInfo.empty() ? ScreenInitInfoReader::Text(screenInitInfo.front()) : std::string();
    const QSDK::JSONNode tuning = banks.GetBankTuning(m_PiggyID);
    const QSDK::JSONNode state = banks.GetBankState(m_PiggyID);
    const std::int64_t amount = PiggyBankManager::WholeField(state, "Amount");
    const std::int64_t max = PiggyBankManager::WholeField(tuning, "Max");
    const std::int64_t minimum = PiggyBankManager::WholeField(tuning, "MinPurchasable");

    // Removes the countdown of an earlier push, which would otherwise go on if this bank has no
    // timeout.
    m_Timer.reset();
    m_TimerText.clear();
    // The end time is fixed by the bank's start, not by when the popup opens: "Timeout" 86400,
    // "StartedAt" 5000 and a current time of 90000 leave 1400.
    if (const std::int64_t timeout = PiggyBankManager::WholeField(tuning, "Timeout"); timeout > 0)
        m_Timer = std::make_unique<ServerTimer>(timeout + PiggyBankManager::WholeField(state, "StartedAt") - ServerTime::GetCurrentTime());
    if (Engine::GameObject* banner = m_TimerBanner.Get())
        banner->SetActive(m_Timer != nullptr);

    const std::string productId = tuning != nullptr && tuning.IsValid() && tuning.Get("ProductID").IsString()
                                      ? tuning.Get("ProductID").GetString()
                                      : std::string();
    m_Product = productId.empty() ? nullptr : Catalog::GetProduct(ProductID(productId));
    // A missing product is logged but does not stop the push; it makes the bank not purchasable
    // further down, which hides the button.
    if (m_Product == nullptr)
        Engine::Debug::LogWarning("PiggyBankPopup: bank " + m_PiggyID +
                                  " names no catalog product; it shows its amount without a price");
    // Takes no arguments, so m_Product has to be set before this call.
    SetUpCrossOutCost();
    // Runs even when the product is null, unlike the purchase button's Initialize below.
    if (SaleMedallion* medallion = m_SaleMedallion.Get())
        medallion->Initialize(m_Product);

    // The product test comes first, so the manager is asked only about a bank that has something
    // to sell.
    const bool purchasable = m_Product != nullptr && banks.IsBankPurchasable(m_PiggyID);
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
    {
        button->GetGameObject()->SetActive(purchasable);
        if (purchasable)
            button->Initialize(m_Product, "");
    }
    // A bank that can't be bought shows its minimum if it has one; with a minimum of 0 it keeps
    // the general subtitle.
    if (Engine::UI::Text* description = m_DescLabel.Get())
        description->SetText(purchasable || minimum <= 0
                                 ? LocalizationManager::Get("PIGGY_PANEL_SUBTITLE")
                                 : StringExtension::FormatSafe(LocalizationManager::Get("PIGGY_INFO_SUBTITLE_DISABLED"),
                                                               std::to_string(minimum)));
    // The test on max avoids a division by zero and leaves the bar empty; 250 of 1000 fills it to
    // 0.25.
    if (Engine::UI::Image* bar = m_barProgress.Get())
        bar->SetFillAmount(max > 0 ? static_cast<float>(static_cast<double>(amount) / static_cast<double>(max)) : 0.0f);
    if (Engine::UI::Text* label = m_amountLabel.Get())
        label->SetText(Currency::PREMIUM_INLINE + PiggyBankManager::WholeAmount(amount) + "/" + PiggyBankManager::WholeAmount(max));
    AnalyticsManager::OnSAODisplay(m_PiggyID, "", "Store");
}

void PiggyBankPopup::Update()
{
    if (m_Timer == nullptr)
        return;
    if (m_Timer->Elapsed())
    {
        // The timer goes first so that a later Update can't close the popup or raise the event a
        // second time. Closing is requested before the event, so listeners run after that request.
        m_Timer.reset();
        Close();
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    // Comparing with the last text avoids setting the label on frames where the countdown reads
    // the same.
    const std::string text = m_Timer->ToStringModified(false);
    if (text == m_TimerText)
        return;
    m_TimerText = text;
    if (Engine::UI::Text* label = m_TimerLabel.Get())
        label->SetText(text);
}

void PiggyBankPopup::OnBuy()
{
    // Only starts the purchase; the amount, bar and button keep the values from OnPush until the
    // next push.
    if (!m_PiggyID.empty())
        PiggyBankManager::Instance().PurchaseBank(m_PiggyID, "PiggyBankPopup");
}

void PiggyBankPopup::RegisterType()
{
    // RegisterPopupFields adds the shared popup fields and returns the registration, so this class
    // lists just its own.
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<PiggyBankPopup>("PiggyBankPopup"))
        .Field("m_DescLabel", &PiggyBankPopup::m_DescLabel)
        .Field("m_TimerBanner", &PiggyBankPopup::m_TimerBanner)
        .Field("m_TimerLabel", &PiggyBankPopup::m_TimerLabel)
        .Field("m_barProgress", &PiggyBankPopup::m_barProgress)
        .Field("m_amountLabel", &PiggyBankPopup::m_amountLabel);
    Engine::UI::EventMethodRegistry::Register<PiggyBankPopup>("OnBuy", &PiggyBankPopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<PiggyBankPopup>("Close", &PiggyBankPopup::Close);
}
