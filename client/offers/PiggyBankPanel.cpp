/*
 * Fills a store panel for one piggy bank from the bank's tuning and state, then keeps its
 * countdown current. Initialize has to come first: it stores the bank id that the button handlers
 * need and creates the timer that Update polls. Both button handlers open the same info popup, so
 * no purchase starts here. Once the timer runs out it is dropped, and Update goes idle until
 * Initialize builds a new one.
 */
#include "offers/PiggyBankPanel.h"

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
#include "store/PriceTag.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// Tolerates a null object, so a panel with an unassigned reference just goes without that element.
void SetShown(Engine::GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}
} // namespace

// Defined here because the header only forward-declares ITimer, and std::unique_ptr needs the full
// type to delete it.
PiggyBankPanel::PiggyBankPanel() = default;
PiggyBankPanel::~PiggyBankPanel() = default;

// Shows a snapshot: amounts that change later appear only after another call. Calling it again is
// fine, as timer, cached text and product are all replaced.
void PiggyBankPanel::Initialize(const std::string& piggyID)
{
    PiggyBankManager& banks = PiggyBankManager::Instance();
    m_PiggyID = piggyID;
    const QSDK::JSONNode tuning = banks.GetBankTuning(piggyID);
    const QSDK::JSONNode state = banks.GetBankState(piggyID);
    const std::int64_t amount = PiggyBankManager::WholeField(state, "Amount");
    const std::int64_t max = PiggyBankManager::WholeField(tuning, "Max");
    const std::int64_t minimum = PiggyBankManager::WholeField(tuning, "MinPurchasable");

    // Clearing the cached text forces the next Update to write the label, even if the new
    // countdown reads the same as the old one.
    m_Timer.reset();
    m_TimerText.clear();
    // Time left is start plus duration minus now: "Timeout" 3600, "StartedAt" 1000 and a current
    // time of 1600 leave 3000. A timeout of zero or less means no timer and a hidden banner.
    if (const std::int64_t timeout = PiggyBankManager::WholeField(tuning, "Timeout"); timeout > 0)
        m_Timer = std::make_unique<ServerTimer>(timeout + PiggyBankManager::WholeField(state, "StartedAt") - ServerTime::GetCurrentTime());
    SetShown(m_TimerBanner.Get(), m_Timer != nullptr);

    // The type is checked before reading, so an absent or non-text id becomes an empty string and
    // the catalog is not asked.
    const std::string productId = tuning != nullptr && tuning.IsValid() && tuning.Get("ProductID").IsString()
                                      ? tuning.Get("ProductID").GetString()
                                      : std::string();
    m_Product = productId.empty() ? nullptr : Catalog::GetProduct(ProductID(productId));
    const bool purchasable = m_Product != nullptr && banks.IsBankPurchasable(piggyID);

    if (UIRegister* info = m_InfoButton.Get())
    {
        info->SetDynamicKeys({AnimationKey(piggyID)});
        info->GetGameObject()->SetActive(purchasable);
    }
    if (UIRegister* more = m_MoreInfoButton.Get())
        more->SetDynamicKeys({AnimationKey(piggyID)});
    SetShown(m_MoreInfoContainer.Get(), !purchasable);
    if (PriceTag* price = m_PriceTag.Get())
    {
        price->GetGameObject()->SetActive(purchasable);
        // Purchasable implies a product was found, so the price tag is never handed a null one.
        if (purchasable)
            price->SetProduct(m_Product);
    }
    // The minimum is named only when it could explain the block: a bank that can't be bought with
    // "MinPurchasable" 500 gets the disabled text with "500" filled in.
    if (Engine::UI::Text* description = m_DescLabel.Get())
        description->SetText(purchasable || minimum <= 0
                                 ? LocalizationManager::Get("PIGGY_PANEL_SUBTITLE")
                                 : StringExtension::FormatSafe(LocalizationManager::Get("PIGGY_INFO_SUBTITLE_DISABLED"),
                                                               std::to_string(minimum)));
    // Divides as double because whole-number division would give 0 until the bank is full; 450 of
    // 1000 gives 0.45. The result is not capped: 1200 of 1000 gives 1.2, which still counts as
    // full below.
    const double fill = max > 0 ? static_cast<double>(amount) / static_cast<double>(max) : 0.0;
    if (Engine::UI::Image* bar = m_barProgress.Get())
        bar->SetFillAmount(static_cast<float>(fill));
    if (Engine::UI::Text* label = m_amountLabel.Get())
        label->SetText(Currency::PREMIUM_INLINE + PiggyBankManager::WholeAmount(amount) + "/" + PiggyBankManager::WholeAmount(max));
    SetShown(m_FullLabel.Get(), max > 0 && fill >= 1.0);
    SetShown(m_FullRays.Get(), max > 0 && fill >= 1.0);
    // Reported on each call, so initializing the panel again counts as another display.
    AnalyticsManager::OnSAODisplay(piggyID, "", "Store");
}

void PiggyBankPanel::Update()
{
    if (m_Timer == nullptr)
        return;
    if (m_Timer->Elapsed())
    {
        // Dropped before the event is raised, so expiry is reported once and a listener that calls
        // Initialize keeps its new timer.
        m_Timer.reset();
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    // Update runs each frame, but the label is touched only when the visible text differs from the
    // last one written.
    const std::string text = m_Timer->ToStringModified(false);
    if (text == m_TimerText)
        return;
    m_TimerText = text;
    if (Engine::UI::Text* label = m_TimerLabel.Get())
        label->SetText(text);
}

void PiggyBankPanel::ShowInfoScreen()
{
    ScreenManager* screens = ScreenManager::Instance();
    ScreenIDObject* id = m_PiggyBankInfoScreen.Get();
    if (screens == nullptr || id == nullptr || m_PiggyID.empty())
        return;
    screens->PushPopup(id, {m_PiggyID});
}

void PiggyBankPanel::OnInfoButtonPressed()
{
    ShowInfoScreen();
}

void PiggyBankPanel::OnBuyPressed()
{
    ShowInfoScreen();
}

void PiggyBankPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PiggyBankPanel>("PiggyBankPanel")
        .Field("m_PiggyBankInfoScreen", &PiggyBankPanel::m_PiggyBankInfoScreen)
        .Field("m_DescLabel", &PiggyBankPanel::m_DescLabel)
        .Field("m_PriceTag", &PiggyBankPanel::m_PriceTag)
        .Field("m_FullLabel", &PiggyBankPanel::m_FullLabel)
        .Field("m_FullRays", &PiggyBankPanel::m_FullRays)
        .Field("m_TimerBanner", &PiggyBankPanel::m_TimerBanner)
        .Field("m_TimerLabel", &PiggyBankPanel::m_TimerLabel)
        .Field("m_barProgress", &PiggyBankPanel::m_barProgress)
        .Field("m_amountLabel", &PiggyBankPanel::m_amountLabel)
        .Field("m_InfoButton", &PiggyBankPanel::m_InfoButton)
        .Field("m_MoreInfoContainer", &PiggyBankPanel::m_MoreInfoContainer)
        .Field("m_MoreInfoButton", &PiggyBankPanel::m_MoreInfoButton);
    // Buttons are bound by these registered names, which differ from the C++ method names.
    Engine::UI::EventMethodRegistry::Register<PiggyBankPanel>("Info", &PiggyBankPanel::OnInfoButtonPressed);
    Engine::UI::EventMethodRegistry::Register<PiggyBankPanel>("Buy", &PiggyBankPanel::OnBuyPressed);
}
