/*
 * Runs the screen where the player watches a video, or claims without one, to extend a timed
 * earnings boost, and where a permanent or timed assistant takes the place of that. Awake loads
 * texts and tuning once the game has booted, OnPush sets up the bar and the ownership flags, and
 * Update moves the countdowns. SetIAPPurchasedState works out the flags and then calls Refresh,
 * which turns them into what is shown; an expired timer starts the same path again. The store
 * buttons just set a flag and close, and OnPopOut acts on it as the screen leaves.
 */
#include "economy/MarketingBoost.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/Guid.h"
#include "core/StringExtension.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "ui/AnimatedButton.h"
#include "ui/DynamicProgressBar.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
QSDK::JSONNode GameTuning()
{
    return GameManager::GetTuning("game");
}

// Falls back when the node is missing or holds another type; GetBool is reached only for a real
// boolean.
bool BoolOr(const QSDK::JSONNode& node, bool fallback)
{
    return node.IsBool() ? node.GetBool() : fallback;
}

// The multiplier as decimal text without trailing zeros: 2 -> "2", 1.5 -> "1.5".
std::string MultiplierText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
} // namespace

void MarketingBoost::Awake()
{
    // Until the boot flow is complete Awake leaves early, m_Prepared stays false and Update does
    // nothing.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_AdPassTokensEnabled = BoolOr(GameTuning().Get("AdPassTokensActive"), true);
    const QSDK::JSONNode product =
        GameManager::GetTuning("assistants").Get({"assistants", IAP_ITEM_NAME, "product_id"});
    m_AssistantProductID = product.IsString() ? product.GetString() : std::string();
    // The product's name (its catalog item's localized name), upper-cased.
    std::string name = Catalog::GetProduct(ProductID(m_AssistantProductID))->Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    SetText(m_MarketingGuruName, name);
    SetText(m_MarketingGuruDesc, LocalizationManager::Get("MARKETING_GURU_PERMANENT"));
    SetShown(m_ProdBoostContainer, GameTuning().Get("production_boost_enabled").GetBool());
    SetShown(m_NoVideoIcon, false);
    SetText(m_ButtonText, LocalizationManager::Get("VIDEO_BOOST_BUTTON"));
    SetText(m_ButtonSubText, LocalizationManager::Get("WATCH_VIDEO_AD"));
    // Kept as a format string, since Update fills in the remaining time of a timed ad pass on each
    // run.
    m_limitedTimeStr = LocalizationManager::Get("ASSISTANT_TIME");
    // SetIAPPurchasedState doesn't ask again for an item whose permanent flag is set. Clearing the
    // flags on a map change makes the next push read ownership afresh instead of carrying over the
    // former map's answer.
    m_MapChangedHandle = EventManager::AddListener<GameEvents::MapChangedEvent>(
        EventManager::EventDelegate<GameEvents::MapChangedEvent>(
            [this](const GameEvents::MapChangedEvent&)
            {
                m_IAPPurchased = false;
                m_IAPLimitedPurchased = false;
                m_AdPassPurchased = false;
                m_AdPassLimitedPurchased = false;
            }));
    m_Prepared = true;
}

void MarketingBoost::OnDestroy()
{
    // The listener's lambda captures this, so it has to go before the object does.
    m_MapChangedHandle.Remove();
    ScreenBase::OnDestroy();
}

void MarketingBoost::OnPush(const ScreenInitInfo&)
{
    SetShown(m_MarketingGuruContainer, !EventsManager::IsInEvent());
    m_iapButtonPressed = false;
    m_StoreButtonPressed = false;
    // Timers of the former push are dropped; SetIAPPurchasedState creates new ones from the
    // remaining time it reads.
    m_limitedTimer.reset();
    m_limitedAdPassTimer.reset();
    const Engine::UI::RectTransform* label =
        m_BoostTimeRemainingText.Get() != nullptr
            ? Engine::UI::RectTransform::Of(m_BoostTimeRemainingText.Get())
            : nullptr;
    const Engine::UI::RectTransform* bar = m_TimeLeftContainer.Get() != nullptr
                                               ? Engine::UI::RectTransform::Of(m_TimeLeftContainer.Get())
                                               : nullptr;
    const float barWidth = bar != nullptr ? bar->GetRect().width : 0.0f;
    // Share of the bar the countdown label takes up: a label 120 wide on a bar 600 wide gives 0.2.
    // Update uses it to tell whether the label still fits beside the fill. A missing label or a
    // bar of no width gives 0, which also avoids a division by zero.
    m_TimeTextSizeRatio = label != nullptr && barWidth > 0.0f ? label->GetRect().width / barWidth : 0.0f;
    // The bar is set up before ownership is applied, because Refresh may disable it for a
    // permanent assistant and a setup after that would work on a disabled bar.
    InitalizeProgressBar();
    SetIAPPurchasedState();
    AnalyticsManager::AdOpportunityId(Guid::NewGuid());
    AnalyticsManager::RewardedVideoOpportunity(BoostManager::VID_MULT_BOOST_KEY,
                                               AdManager::IsRewardedVideoAvailable());
}

void MarketingBoost::InitalizeProgressBar()
{
    const QSDK::JSONNode game = GameTuning();
    const QSDK::JSONNode data = game.Get("MarketingBoostData");
    DynamicProgressBar* bar = m_DynamicProgressBar.Get();
    if (BoolOr(data.Get("UseVariableTimeIntervals"), false))
    {
        m_MaxTime = static_cast<int>(data.Get("MaxTime").GetLong());
        std::vector<int> bounds;
        std::vector<int> increments;
        const QSDK::JSONNode bands = data.Get("IntervalsAndValues");
        for (std::int64_t i = 0; bands.IsArray() && i < bands.GetChildCount(); ++i)
        {
            const QSDK::JSONNode band = bands.Get(i);
            // Rows with fewer than three entries are skipped whole, which keeps bounds and
            // increments the same length. Entry 0 isn't read: [0, 3600, 900] adds bound 3600 and
            // increment 900.
            if (!band.IsArray() || band.GetChildCount() < 3)
                continue;
            bounds.push_back(static_cast<int>(band.Get(std::int64_t{1}).GetLong()));
            increments.push_back(static_cast<int>(band.Get(std::int64_t{2}).GetLong()));
        }
        if (bar != nullptr)
            bar->InitalizeProgressBar(static_cast<float>(m_MaxTime), bounds, increments);
    }
    else
    {
        m_MaxVideoBoosts = static_cast<int>(game.Get("num_vid_mult_boosts").GetLong());
        // The tuned time is in minutes, hence the 60: 30 minutes and 4 boosts make 1800 seconds a
        // claim and a maximum of 7200.
        const int perClaim = static_cast<int>(game.Get("vid_mult_time").GetLong()) * 60;
        m_MaxTime = perClaim * m_MaxVideoBoosts;
        if (bar != nullptr)
            bar->InitalizeProgressBar(m_MaxVideoBoosts, static_cast<float>(perClaim));
    }
    SetText(m_MaxTimeText, StringExtension::FormatSafe(LocalizationManager::Get("VIDEO_BOOST_MAX"),
                                                       FormatTime_HoursMinsSecs(m_MaxTime)));
}

std::string MarketingBoost::FormatTime_HoursMinsSecs(int time)
{
    if (time <= 0)
        return std::to_string(time);
    // Days, hours, minutes and seconds are joined with two digits each, then leading zeros and
    // colons are cut: 7200 becomes 00:02:00:00 and then 2:00:00, and 45 ends as 45. Inner zeros
    // stay, because the cut stops at the first other character.
    const int parts[] = {time / 86400, (time / 3600) % 24, (time / 60) % 60, time % 60};
    std::string text;
    for (int part : parts)
    {
        char two[8];
        std::snprintf(two, sizeof two, "%02d", part);
        text += (text.empty() ? "" : ":") + std::string(two);
    }
    const std::size_t first = text.find_first_not_of("0:");
    return first == std::string::npos ? "0" : text.substr(first);
}

void MarketingBoost::SetIAPPurchasedState()
{
    bool owned = false;
    const std::string product = AssistantsManager::GetAssistantProductID(IAP_ITEM_NAME, owned);
    if (!product.empty())
        m_AssistantProductID = product;
    // The limited flags start from the permanent ones, so a timed item that has run out is dropped
    // here unless a lookup below finds it again. Afterwards a set permanent flag implies the
    // limited one, which lets Refresh test the limited ad pass flag alone for either kind of
    // ownership.
    m_IAPLimitedPurchased = m_IAPPurchased;
    m_AdPassLimitedPurchased = m_AdPassPurchased;
    if (!m_IAPPurchased)
    {
        const QSDK::JSONNode guru = AssistantsManager::GetAssistantData(IAP_ITEM_NAME);
        m_IAPPurchased = guru.Get(AssistantsManager::HAS_ITEM).GetBool();
        m_IAPLimitedPurchased = m_IAPPurchased;
        if (!m_IAPPurchased)
        {
            m_IAPLimitedPurchased = guru.Get(AssistantsManager::HAS_ITEM_PREFIX).GetBool();
            if (m_IAPLimitedPurchased)
                m_limitedTimer.emplace(guru.Get(AssistantsManager::ITEM_PREFIX_TIME_REMAINING).GetLong());
        }
    }
    // Undoes the token layout SetClaimLabels may have left from an earlier call, which hides the
    // button text and video icon and shows the price.
    if (m_VideoPriceLabel.Get() != nullptr)
        m_VideoPriceLabel.Get()->GetGameObject()->SetActive(false);
    if (m_ButtonText.Get() != nullptr)
        m_ButtonText.Get()->GetGameObject()->SetActive(true);
    SetShown(m_VideoButtonIcon, true);
    m_VideoBoostMult = static_cast<float>(AssistantsManager::GetAssistantTypePower(IAP_ITEM_NAME));
    SetText(m_WatchVideoDesc, MultiplierText(m_VideoBoostMult) + "x");
    // The ad pass is looked up only without the assistant, as Refresh hides the video button while
    // the assistant is held.
    if (!m_IAPPurchased && !m_IAPLimitedPurchased && !m_AdPassPurchased)
    {
        const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
        m_AdPassPurchased = pass.Get(AssistantsManager::HAS_ITEM).GetBool();
        m_AdPassLimitedPurchased = m_AdPassPurchased;
        if (!m_AdPassPurchased)
        {
            m_AdPassLimitedPurchased = pass.Get(AssistantsManager::HAS_ITEM_PREFIX).GetBool();
            if (m_AdPassLimitedPurchased)
                m_limitedAdPassTimer.emplace(
                    pass.Get(AssistantsManager::ITEM_PREFIX_TIME_REMAINING).GetLong());
        }
        if (m_AdPassLimitedPurchased)
        {
            SetShown(m_NoVideoIcon, true);
            SetText(m_ButtonText, LocalizationManager::Get("CLAIM_CAMEL"));
            SetText(m_ButtonSubText, LocalizationManager::Get("ASSISTANT_AVAILABLE"));
        }
        else
        {
            SetShown(m_NoVideoIcon, false);
            SetClaimLabels(false);
        }
    }
    Refresh();
    if (!m_IAPPurchased && !m_IAPLimitedPurchased && !m_AdPassPurchased && !m_AdPassLimitedPurchased)
        if (AnimatedButton* button = m_WatchVideoButton.Get())
            button->SetInteractive(true, false);
}

// Chooses the button's wording by precedence: a voucher is claimed without a video, then ad pass
// tokens show their price in place of the text and icon, and otherwise the button offers a video.
// A balance of tokens alone isn't enough; the tuning flag read in Awake must be on too.
void MarketingBoost::SetClaimLabels(bool voucher)
{
    if (voucher)
    {
        SetShown(m_NoVideoIcon, true);
        SetText(m_ButtonText, LocalizationManager::Get("CLAIM_CAMEL"));
        SetText(m_ButtonSubText, LocalizationManager::Get("GET_YOUR_REWARD"));
        return;
    }
    if (Currency::GetCurrency("AdPassToken") > 0.0 && m_AdPassTokensEnabled)
    {
        if (m_ButtonText.Get() != nullptr)
            m_ButtonText.Get()->GetGameObject()->SetActive(false);
        SetShown(m_VideoButtonIcon, false);
        if (m_VideoPriceLabel.Get() != nullptr)
            m_VideoPriceLabel.Get()->GetGameObject()->SetActive(true);
        SetText(m_VideoPriceLabel, Cost(GameTuning().Get("vid_mult_token_cost")).ToString());
        SetText(m_ButtonSubText, LocalizationManager::Get("AD_PASS_TOKEN_SUB"));
    }
    else
    {
        SetText(m_ButtonText, LocalizationManager::Get("VIDEO_BOOST_BUTTON"));
        SetText(m_ButtonSubText, LocalizationManager::Get("WATCH_VIDEO_AD"));
    }
}

void MarketingBoost::Refresh()
{
    SetShown(m_IAPLimitedButton, false);
    // Either kind of assistant hides the buy and video controls. The hired and always-on marks,
    // the glow and the disabled bar are kept for the permanent kind.
    const bool guruHeld = m_IAPPurchased || m_IAPLimitedPurchased;
    SetShown(m_IAPButton, !guruHeld);
    if (AnimatedButton* button = m_WatchVideoButton.Get())
        button->GetGameObject()->SetActive(!guruHeld);
    if (m_BoostTimeRemainingText.Get() != nullptr)
        m_BoostTimeRemainingText.Get()->GetGameObject()->SetActive(!guruHeld);
    SetShown(m_TimeLeftContainer, !guruHeld);
    SetShown(m_HiredText, m_IAPPurchased);
    SetShown(m_AlwaysOnText, m_IAPPurchased);
    SetShown(m_GlowContainer, m_IAPPurchased);
    if (m_MaxTimeText.Get() != nullptr)
        m_MaxTimeText.Get()->GetGameObject()->SetActive(!m_IAPPurchased);
    // Update leaves the fill alone while the assistant is held, so the full bar set here stays.
    // Otherwise 0 is a start value that Update replaces with the true share.
    if (Engine::UI::Image* fill = m_ProgressFill.Get())
        fill->SetFillAmount(guruHeld ? 1.0f : 0.0f);
    if (m_IAPPurchased)
        if (DynamicProgressBar* bar = m_DynamicProgressBar.Get())
            bar->Disable();
    const bool voucher = m_AdRewardCost.CanAfford();
    // The ad pass comes before the voucher, so its holder sees the pass wording even when a
    // voucher could pay.
    if (m_AdPassLimitedPurchased)
    {
        SetShown(m_NoVideoIcon, true);
        SetText(m_ButtonText, LocalizationManager::Get("CLAIM_CAMEL"));
        SetText(m_ButtonSubText, LocalizationManager::Get("ASSISTANT_AVAILABLE"));
    }
    else if (voucher)
        SetClaimLabels(true);
    else
    {
        SetShown(m_NoVideoIcon, false);
        SetClaimLabels(false);
    }
}

void MarketingBoost::Update()
{
    if (!m_Prepared)
        return;
    if (!m_IAPPurchased && !m_IAPLimitedPurchased)
    {
        const std::string left = BoostManager::GetRemainingVidMultBoostTimeString();
        if (Engine::UI::Text* label = m_BoostTimeRemainingText.Get();
            label != nullptr && label->GetText() != left)
            label->SetText(left);
        // Remaining share of the maximum: 1800 of 7200 seconds gives 0.25. The clamp covers a
        // boost longer than the maximum, and a maximum of 0 gives 0 instead of a division by zero.
        const float f =
            m_MaxTime > 0
                ? std::clamp(BoostManager::GetRemainingVidMultBoostTime() / static_cast<float>(m_MaxTime),
                             0.0f, 1.0f)
                : 0.0f;
        Engine::UI::Image* fill = m_ProgressFill.Get();
        if (fill != nullptr && fill->GetFillAmount() != f)
        {
            if (m_BoostTimeRemainingText.Get() != nullptr)
            {
                Engine::UI::RectTransform* rect =
                    Engine::UI::RectTransform::Of(m_BoostTimeRemainingText.Get());
                rect->SetAnchorMin({f, rect->GetAnchorMin().y});
                rect->SetAnchorMax({f, rect->GetAnchorMax().y});
                // The anchors now sit at the end of the fill. When the unfilled part is narrower
                // than the label's share, the label isn't shifted; otherwise it moves right by its
                // own width. With a share of 0.2, a fill of 0.9 leaves 0.1 and gives 0, while 0.25
                // leaves 0.75 and gives the full width.
                const float x = 1.0f - f < m_TimeTextSizeRatio ? 0.0f : rect->GetRect().width;
                rect->SetAnchoredPosition({x, 0.0f});
            }
            fill->SetFillAmount(f);
        }
    }
    if (m_limitedTimer)
    {
        SetText(m_TimerText, m_limitedTimer->ToString());
        if (m_limitedTimer->Elapsed())
        {
            // Reset before the call, since SetIAPPurchasedState may put a new countdown into the
            // same member; resetting afterwards would discard it.
            m_limitedTimer.reset();
            SetIAPPurchasedState();
        }
    }
    // An assistant that has just run out can start this timer through the call above, and it is
    // then drawn in the same run.
    if (m_limitedAdPassTimer)
    {
        SetText(m_ButtonSubText,
                StringExtension::FormatSafe(m_limitedTimeStr, m_limitedAdPassTimer->ToString()));
        if (m_limitedAdPassTimer->Elapsed())
        {
            m_limitedAdPassTimer.reset();
            SetIAPPurchasedState();
        }
    }
}

void MarketingBoost::OnWatchVideoButtonPressed()
{
    // Affordability is compared before and after the call: a voucher spent at once needs new
    // labels, otherwise the screen is left as it is.
    const bool voucher = m_AdRewardCost.CanAfford();
    BoostManager::OnWatchAd();
    if (voucher && !m_AdRewardCost.CanAfford())
        Refresh();
}

void MarketingBoost::OnBoostsButtonPressed()
{
    // The store isn't opened here but in OnPopOut, which reads this flag while the screen leaves.
    m_StoreButtonPressed = true;
    Close();
}

void MarketingBoost::OnIAPButtonPressed()
{
    m_iapButtonPressed = true;
    Close();
}

void MarketingBoost::OnPushIn()
{
    ScreenBase::OnPushIn();
    // Paired with the false that OnPopOut raises at its end, whichever way the screen was left.
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
}

void MarketingBoost::OnPopOut()
{
    ScreenBase::OnPopOut();
    ScreenIDObject* store = m_StoreID.Get();
    // The assistant button is tested first, and a flag is cleared as it is used, so a later plain
    // close doesn't open the store again. This route also hands the store RETURN_SCREEN and this
    // screen's ScreenID.
    if (m_iapButtonPressed)
    {
        m_iapButtonPressed = false;
        if (store != nullptr)
            store->ShowNew(true,
                           {Store::EStoreSection::Assistants, std::string(ASSISTANT_OFFER_TO_OPEN),
                            Store::EStoreAssistant::MarketingGuru, std::string(RETURN_SCREEN), ScreenID()});
    }
    else if (m_StoreButtonPressed)
    {
        m_StoreButtonPressed = false;
        if (store != nullptr)
            store->ShowNew(true, {Store::EStoreSection::Consumables});
    }
    else
    {
        // Read afresh rather than taken from m_AdPassPurchased, which isn't looked up while an
        // assistant is held. A permanent ad pass suppresses the closing offers.
        if (!AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS)
                 .Get(AssistantsManager::HAS_ITEM)
                 .GetBool())
            SalesOffersManager::TriggerAndDisplayOffers("CloseMarketBoost", nullptr, nullptr);
        if (BoostManager::GetRemainingVidMultBoostTime() > 0.0f)
            if (ScreenManager* screens = ScreenManager::Instance())
                screens->TryShowLocalNotificationPrompt("NotificationEarningBoost");
    }
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
}

void MarketingBoost::SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void MarketingBoost::SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void MarketingBoost::RegisterType()
{
    // Layouts refer to these names, so a renamed member has to keep its string here.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<MarketingBoost>("MarketingBoost"))
        .Field("m_StoreID", &MarketingBoost::m_StoreID)
        .Field("m_ProdBoostContainer", &MarketingBoost::m_ProdBoostContainer)
        .Field("m_IAPButton", &MarketingBoost::m_IAPButton)
        .Field("m_IAPLimitedButton", &MarketingBoost::m_IAPLimitedButton)
        .Field("m_TimerText", &MarketingBoost::m_TimerText)
        .Field("m_HiredText", &MarketingBoost::m_HiredText)
        .Field("m_AlwaysOnText", &MarketingBoost::m_AlwaysOnText)
        .Field("m_TimeLeftContainer", &MarketingBoost::m_TimeLeftContainer)
        .Field("m_ProgressFill", &MarketingBoost::m_ProgressFill)
        .Field("m_DynamicProgressBar", &MarketingBoost::m_DynamicProgressBar)
        .Field("m_BoostTimeRemainingText", &MarketingBoost::m_BoostTimeRemainingText)
        .Field("m_MaxTimeText", &MarketingBoost::m_MaxTimeText)
        .Field("m_WatchVideoDesc", &MarketingBoost::m_WatchVideoDesc)
        .Field("m_WatchVideoButton", &MarketingBoost::m_WatchVideoButton)
        .Field("m_NoVideoIcon", &MarketingBoost::m_NoVideoIcon)
        .Field("m_ButtonText", &MarketingBoost::m_ButtonText)
        .Field("m_ButtonSubText", &MarketingBoost::m_ButtonSubText)
        .Field("m_VideoButtonIcon", &MarketingBoost::m_VideoButtonIcon)
        .Field("m_VideoPriceLabel", &MarketingBoost::m_VideoPriceLabel)
        .Field("m_MarketingGuruName", &MarketingBoost::m_MarketingGuruName)
        .Field("m_MarketingGuruDesc", &MarketingBoost::m_MarketingGuruDesc)
        .Field("m_MarketingGuruContainer", &MarketingBoost::m_MarketingGuruContainer)
        .Field("m_GlowContainer", &MarketingBoost::m_GlowContainer);
    Engine::UI::EventMethodRegistry::Register<MarketingBoost>("OnWatchVideoButtonPressed",
                                                              &MarketingBoost::OnWatchVideoButtonPressed);
    Engine::UI::EventMethodRegistry::Register<MarketingBoost>("OnBoostsButtonPressed",
                                                              &MarketingBoost::OnBoostsButtonPressed);
    Engine::UI::EventMethodRegistry::Register<MarketingBoost>("OnIAPButtonPressed",
                                                              &MarketingBoost::OnIAPButtonPressed);
    Engine::UI::EventMethodRegistry::Register<MarketingBoost>("Close", &MarketingBoost::Close);
}
