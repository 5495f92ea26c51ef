/*
 * Fills the screen on each push from two script nodes, the bank's tuning and its state; afterwards
 * the countdown and the price are what still change. When the platform store is not ready for the
 * product, a listener for its start and a timed coroutine race, and whichever finishes first
 * cancels the other and shows the price. Update runs the countdown and closes the screen when it
 * ends. Closing and destroying both cancel the race, because the listener and the coroutine work
 * on this object.
 */
#include "offers/PiggyBankInfoScreen.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "offers/PiggyBankManager.h"
#include "offers/PiggyRequirementLine.h"
#include "platform/AnalyticsManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <vector>

namespace
{
// Serves as the source of the display report and as the context of the purchase, so the two agree.
constexpr const char* SCREEN_NAME = "PiggyBankInfoScreen";

// A missing label is skipped, and so is a text the label already shows.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, std::string text)
{
    if (Engine::UI::Text* target = label.Get(); target != nullptr && target->GetText() != text)
        target->SetText(std::move(text));
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// A banner's text: the first element localized, then formatted with each further element in turn; empty
// when the tuning has no such array.
std::string BannerText(const QSDK::JSONNode& tuning, const char* key)
{
    // The tests run left to right, so Get(key) is reached on a valid node that has the key. An
    // empty array counts as no text too.
    if (tuning == nullptr || !tuning.IsValid() || !tuning.HasKey(key) || !tuning.Get(key).IsArray() ||
        tuning.Get(key).GetChildCount() < 1)
        return "";
    const QSDK::JSONNode parts = tuning.Get(key);
    std::string text = LocalizationManager::Get(parts.Get(std::int64_t{0}).ConvertToString());
    // Later elements go in as they stand, without localization, and each pass formats the result
    // of the one before: ["KEY", "a", "b"] formats the text of KEY with "a", then that result with
    // "b".
    for (std::int64_t i = 1; i < parts.GetChildCount(); ++i)
        text = StringExtension::FormatSafe(text, parts.Get(i).ConvertToString());
    return text;
}
} // namespace

// Defined here and not in the header, which only forward-declares ITimer: destroying the
// unique_ptr in m_Timer needs the complete type.
PiggyBankInfoScreen::PiggyBankInfoScreen() = default;
PiggyBankInfoScreen::~PiggyBankInfoScreen() = default;

// Timer, cached countdown text, containers, listener and coroutine are all reset before they are
// set up again, so a push for another bank keeps nothing of the former one.
void PiggyBankInfoScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    PiggyBankManager& banks = PiggyBankManager::Instance();
    m_PiggyID.clear();
    if (!screenInitInfo.empty())
        m_PiggyID = ScreenInitInfoReader::Text(screenInitInfo.front());
    const QSDK::JSONNode tuning = banks.GetBankTuning(m_PiggyID);
    const QSDK::JSONNode state = banks.GetBankState(m_PiggyID);
    const std::int64_t amount = PiggyBankManager::WholeField(state, "Amount");
    const std::int64_t max = PiggyBankManager::WholeField(tuning, "Max");

    // 1. The bank's time limit.
    m_Timer.reset();
    const std::int64_t timeout = PiggyBankManager::WholeField(tuning, "Timeout");
    if (timeout > 0)
    {
        // Seconds left are length plus start minus server time: Timeout 3600, StartedAt 1000 and a
        // server time of 1600 give 3000.
        m_Timer = std::make_unique<ServerTimer>(timeout + PiggyBankManager::WholeField(state, "StartedAt") - ServerTime::GetCurrentTime());
        m_TimerTextString = LocalizationManager::Get("ENDS_IN");
    }
    // Empties the text Update compares with, so the new countdown is written even when it equals
    // the last one shown.
    m_TimerText.clear();
    SetShown(m_TimerBanner, m_Timer != nullptr);

    // 2, 3. The product and its price.
    const std::string productId =
        tuning != nullptr && tuning.IsValid() && tuning.Get("ProductID").IsString() ? tuning.Get("ProductID").GetString()
                                                                                    : std::string();
    m_Product = productId.empty() ? nullptr : Catalog::GetProduct(ProductID(productId));
    // Both containers start hidden; without a product neither is shown again.
    SetShown(m_PriceContainer, false);
    SetShown(m_loadingPriceContainer, false);
    // Must come before a new wait starts, since the new listener and coroutine take over the same
    // two handles.
    StopPriceWait();
    if (m_Product == nullptr)
        Engine::Debug::LogWarning("PiggyBankInfoScreen: bank " + m_PiggyID +
                                  " names no catalog product; it shows its amount without a price");
    else if (!m_Product->IsIAP() || (IAPManager::Instance() != nullptr && IAPManager::Instance()->Initialized()))
        ShowPrice();
    else
    {
        // The store is not ready yet. If it starts first, the listener stops the coroutine; if
        // m_WaitTime passes first, the coroutine removes the listener. The lambda holds a raw
        // this, so the listener has to be removed before the screen goes away.
        m_StoreReady = EventManager::AddListener<GameEvents::IAPSystemInitialized>(
            EventManager::EventDelegate<GameEvents::IAPSystemInitialized>(
                [this](const GameEvents::IAPSystemInitialized&)
                {
                    StopPriceWait();
                    ShowPrice();
                }));
        m_PriceWait = StartCoroutine(PriceWait());
    }

    // 4. The fill.
    if (Engine::UI::Image* fill = m_piggyProgress.Get())
        fill->SetFillAmount(max > 0 ? static_cast<float>(static_cast<double>(amount) / static_cast<double>(max)) : 0.0f);
    SetText(m_amountLabel, Currency::PREMIUM_INLINE + " " + PiggyBankManager::WholeAmount(amount) + "/" + PiggyBankManager::WholeAmount(max));
    SetText(m_filledUpLabel, StringExtension::FormatSafe(LocalizationManager::Get("PREMIUM_COUNT"),
                                                         Currency::PREMIUM_INLINE + " " + PiggyBankManager::WholeAmount(amount)));

    // 5. The requirement lines.
    FillRequirements(tuning);

    // 6, 7. The descriptions and the buy button.
    SetText(m_DisabledDescriptionLabel,
            StringExtension::FormatSafe(LocalizationManager::Get("PIGGY_INFO_SUBTITLE_DISABLED"),
                                        std::to_string(PiggyBankManager::WholeField(tuning, "MinPurchasable"))));
    // IsBankPurchasable compares amounts and knows nothing of the catalog, so the product is
    // tested here as well; a bank that is full enough but has no product shows the disabled
    // description.
    const bool purchasable = m_Product != nullptr && banks.IsBankPurchasable(m_PiggyID);
    if (AnimatedButton* buy = m_BuyButton.Get())
        buy->SetInteractive(purchasable, true);
    SetShown(m_EnabledDescription, purchasable);
    SetShown(m_DisabledDescription, !purchasable);

    // 8. The banners.
    const std::string banner = BannerText(tuning, "BannerText");
    SetShown(m_PriceBanner, !banner.empty());
    SetText(m_PriceBannerLabel, banner);
    const std::string discount = BannerText(tuning, "DiscountText");
    if (Engine::UI::Text* label = m_PriceDiscountLabel.Get())
    {
        // The discount has no container of its own, so the label's own object is switched.
        label->GetGameObject()->SetActive(!discount.empty());
        SetText(m_PriceDiscountLabel, discount);
    }

    // 9.
    AnalyticsManager::OnSAODisplay(m_PiggyID, "", SCREEN_NAME);
}

// Clears the list, then clones the template line once per key of "Increments". Clearing comes
// before the tuning is checked, so a bank without increments shows an empty list and not the lines
// of the bank shown before.
void PiggyBankInfoScreen::FillRequirements(const QSDK::JSONNode& tuning)
{
    Engine::GameObject* list = m_RequirementsList.Get();
    if (list == nullptr)
        return;
    const PiggyRequirementLine* templateLine = m_RequirementLine.Get();
    const Engine::GameObject* templateObject = templateLine != nullptr ? templateLine->GetGameObject() : nullptr;
    // The loop walks its own copy of the child list, because destroying a child at once changes
    // the parent's list.
    std::vector<Engine::Transform*> children = list->GetTransform()->GetChildren();
    for (Engine::Transform* child : children)
        if (child->GetGameObject() != templateObject)
            Engine::DestroyImmediate(child->GetGameObject());
    // The template may itself sit in the list, which is why the loop above spares it; it is hidden
    // so that only its copies show.
    if (templateObject != nullptr)
        const_cast<Engine::GameObject*>(templateObject)->SetActive(false);
    if (tuning == nullptr || !tuning.IsValid() || !tuning.HasKey("Increments"))
        return;
    const QSDK::JSONNode increments = tuning.Get("Increments");
    if (!increments.IsObject())
    {
        Engine::Debug::LogWarning("PiggyBankInfoScreen: bank " + m_PiggyID +
                                  " has \"Increments\" that is not an object; no requirement shows");
        return;
    }
    if (templateObject == nullptr)
        return;
    for (const std::string& type : increments.GetKeys())
    {
        Engine::GameObject* copy = Engine::Instantiate(templateObject, list->GetTransform());
        if (copy == nullptr)
            continue;
        copy->SetName(type);
        // The copy is made from a hidden template, so it has to be switched on itself.
        copy->SetActive(true);
        if (auto* line = copy->GetComponent<PiggyRequirementLine>())
        {
            const QSDK::JSONNode value = increments.Get(type);
            // A value that is not a number still gets its line, with 0.
            line->Initialize(type, value.IsNumber() ? static_cast<float>(value.GetDouble()) : 0.0f);
        }
    }
}

// Common end of the three routes to a price: no need to wait, the store became ready, or the wait
// ran out. The label is switched on again because PriceWait hides it.
void PiggyBankInfoScreen::ShowPrice()
{
    SetShown(m_loadingPriceContainer, false);
    SetShown(m_PriceContainer, true);
    if (Engine::UI::Text* label = m_PriceLabel.Get())
        label->GetGameObject()->SetActive(true);
    if (m_Product != nullptr)
        SetText(m_PriceLabel, m_Product->ToString());
}

// Shows the loading container for m_WaitTime seconds of real time, so a paused or slowed game
// clock does not lengthen the wait.
Engine::Coroutine PiggyBankInfoScreen::PriceWait()
{
    if (Engine::UI::Text* label = m_PriceLabel.Get())
        label->GetGameObject()->SetActive(false);
    SetShown(m_loadingPriceContainer, true);
    co_await Engine::WaitForSecondsRealtime{m_WaitTime};
    // Removed first, so a store that starts later does not show the price a second time.
    // StopPriceWait would not fit here, as it would stop the coroutine that is running this line.
    m_StoreReady.Remove();
    ShowPrice();
}

// Also called when nothing is waiting, as on a first push or on a destroy after a close, so it has
// to stay repeatable.
void PiggyBankInfoScreen::StopPriceWait()
{
    m_StoreReady.Remove();
    if (m_PriceWait.IsRunning())
        StopCoroutine(m_PriceWait);
}

void PiggyBankInfoScreen::Update()
{
    if (m_Timer == nullptr)
        return;
    if (m_Timer->Elapsed())
    {
        // Dropped before closing, so the expiry is handled once even if Update runs again while
        // the screen is going away.
        m_Timer.reset();
        Close();
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        return;
    }
    const std::string text = m_Timer->ToString();
    // Formats and writes the label only when the countdown text has changed, not on every frame.
    if (text == m_TimerText)
        return;
    m_TimerText = text;
    SetText(m_TimerLabel, StringExtension::FormatSafe(m_TimerTextString, text));
}

// A button that is present but not interactive blocks the press; a missing button reference does
// not. PurchaseBank checks the bank again, so one that expired since the push is refused there.
// The screen closes whether or not a purchase starts, and the result is shown by the manager
// without it.
void PiggyBankInfoScreen::OnBuyPressed()
{
    const AnimatedButton* buy = m_BuyButton.Get();
    if (m_PiggyID.empty() || (buy != nullptr && !buy->Interactive()))
        return;
    PiggyBankManager::Instance().PurchaseBank(m_PiggyID, SCREEN_NAME);
    Close();
}

void PiggyBankInfoScreen::OnClose()
{
    ScreenBase::OnClose();
    StopPriceWait();
}

// Covers a screen destroyed without a close; after OnClose there is nothing left to stop.
void PiggyBankInfoScreen::OnDestroy()
{
    ScreenBase::OnDestroy();
    StopPriceWait();
}

void PiggyBankInfoScreen::RegisterType()
{
    // The strings are the names the fields are bound by, separate from the C++ members: change one
    // and data saved under the old name no longer finds its field.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<PiggyBankInfoScreen>("PiggyBankInfoScreen"))
        .Field("m_BuyButton", &PiggyBankInfoScreen::m_BuyButton)
        .Field("m_PriceLabel", &PiggyBankInfoScreen::m_PriceLabel)
        .Field("m_EnabledDescription", &PiggyBankInfoScreen::m_EnabledDescription)
        .Field("m_DisabledDescription", &PiggyBankInfoScreen::m_DisabledDescription)
        .Field("m_DisabledDescriptionLabel", &PiggyBankInfoScreen::m_DisabledDescriptionLabel)
        .Field("m_TimerBanner", &PiggyBankInfoScreen::m_TimerBanner)
        .Field("m_TimerLabel", &PiggyBankInfoScreen::m_TimerLabel)
        .Field("m_PriceContainer", &PiggyBankInfoScreen::m_PriceContainer)
        .Field("m_loadingPriceContainer", &PiggyBankInfoScreen::m_loadingPriceContainer)
        .Field("m_WaitTime", &PiggyBankInfoScreen::m_WaitTime)
        .Field("m_piggyProgress", &PiggyBankInfoScreen::m_piggyProgress)
        .Field("m_amountLabel", &PiggyBankInfoScreen::m_amountLabel)
        .Field("m_filledUpLabel", &PiggyBankInfoScreen::m_filledUpLabel)
        .Field("m_PriceBanner", &PiggyBankInfoScreen::m_PriceBanner)
        .Field("m_PriceBannerLabel", &PiggyBankInfoScreen::m_PriceBannerLabel)
        .Field("m_PriceDiscountLabel", &PiggyBankInfoScreen::m_PriceDiscountLabel)
        .Field("m_RequirementsList", &PiggyBankInfoScreen::m_RequirementsList)
        .Field("m_RequirementLine", &PiggyBankInfoScreen::m_RequirementLine);
    Engine::UI::EventMethodRegistry::Register<PiggyBankInfoScreen>("Buy", &PiggyBankInfoScreen::OnBuyPressed);
    Engine::UI::EventMethodRegistry::Register<PiggyBankInfoScreen>("Close", &PiggyBankInfoScreen::Close);
}
