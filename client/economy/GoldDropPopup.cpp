/*
 * Fills the drop-card sale popup from the product it is pushed with, and carries a purchase
 * through to its result. Populate computes the shown amounts from the catalog tuning and the owned
 * cards, and keeps the instant payout, daily amount, day count and overlap flag that
 * OnPurchaseComplete later reports. It runs on push and again when the drop timer refreshes, so
 * the figures follow the owned cards while the popup is open. OnBuyPressed starts a purchase that
 * answers through a callback; success raises the reward and refresh events and closes the popup,
 * failure leaves it open.
 */
#include "economy/GoldDropPopup.h"

#include "core/Currency.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/NumberFormat.h"
#include "economy/DropCardDay.h"
#include "economy/GoldDropManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/PriceTag.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void ShowObject(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// A node that is no number counts as 0, so tuning without an amount for the currency adds nothing;
// fractions are cut off toward zero.
int64_t Whole(const QSDK::JSONNode& node)
{
    return node.IsNumber() ? static_cast<int64_t>(node.GetDouble()) : 0;
}

std::string N0(int64_t value)
{
    return NumberFormat::ToFixed(static_cast<double>(value), 0, true);
}

// Slots are numbered from zero and the first occurrence of each is filled: "{0} daily, {1} total"
// with 50 and 1,500 gives "50 daily, 1,500 total". A slot the text lacks is skipped.
std::string Formatted(const std::string& id, const std::vector<std::string>& values)
{
    std::string text = LocalizationManager::Get(id);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::string slot = "{" + std::to_string(i) + "}";
        if (const std::size_t at = text.find(slot); at != std::string::npos)
            text.replace(at, slot.size(), values[i]);
    }
    return text;
}
} // namespace

void GoldDropPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // State of an earlier push is cleared first, so a push without a product can't go on selling
    // the former card.
    m_Product.reset();
    m_Purchasing = false;
    if (!screenInitInfo.empty())
        if (const auto* product = std::any_cast<std::shared_ptr<CatalogProduct>>(&screenInitInfo[0]))
            m_Product = *product;
    Populate();
    // Guards against a second subscription when the popup is pushed again, which would run
    // Populate twice per refresh.
    if (!m_TimerHandle.IsSubscribed())
        m_TimerHandle = EventManager::AddListener(this, &GoldDropPopup::OnTimerRefreshed);
}

void GoldDropPopup::OnTimerRefreshed(const GameEvents::GoldDropTimerRefreshed&)
{
    Populate();
}

void GoldDropPopup::Populate()
{
    if (m_Product == nullptr)
    {
        Engine::Debug::LogWarning("GoldDropPopup: pushed without a drop-card product; it shows nothing");
        return;
    }
    const QSDK::JSONNode tuning = GoldDropManager::GetGoldDropTuning(m_Product->ItemID());
    SetText(m_TitleText, m_Product->Name());
    if (PriceTag* tag = m_PriceTag.Get())
        tag->SetProduct(m_Product);
    // Overlap: the first owned card of this same product, in the script's order.
    m_Overlapping = false;
    int64_t overlapDays = 0;
    const QSDK::JSONNode cards = GoldDropManager::GetActiveGoldDrops();
    for (const std::string& key : cards.GetKeys())
        if (cards.Get({key, GoldDropManager::DROP_ID}).ConvertToString() == m_Product->ProductID().ToString())
        {
            m_Overlapping = true;
            overlapDays = Whole(cards.Get({key, GoldDropManager::REMAINING}));
            break;
        }
    int64_t instant = Whole(tuning.Get({"InstantCurrency", Currency::PREMIUM}));
    const int64_t perDay = Whole(tuning.Get({"IntervalCurrency", Currency::PREMIUM}));
    if (Engine::UI::Image* header = m_HeaderBacking.Get())
        header->SetColor(m_Overlapping ? m_BonusHeaderSpriteColor : m_HeaderSpriteColor);
    ShowObject(m_BonusCtrl, m_Overlapping);
    ShowObject(m_Slash, m_Overlapping);
    // The plain amount is written before the bonus is added, since it is the figure to be struck
    // out. With 100 instant and a repeat boost of 50, this text reads 100 and the bonus text 150,
    // and 150 goes on into the total and the payout.
    SetText(m_InstantRewardText, N0(instant));
    if (m_Overlapping)
    {
        instant += Whole(tuning.Get({"RepeatInstantBoost", Currency::PREMIUM}));
        SetText(m_BonusText, N0(instant));
    }
    m_Intervals = static_cast<int>(std::max<int64_t>(Whole(tuning.Get("Drops")), 0));
    m_Consecutive = tuning.Get("DiscardMissed").ConvertToBool();

    const int cells = static_cast<int>(m_DayDropCards.size());
    const int shown = std::min(m_Intervals, cells);
    // More days than cells: the first days, an empty cell, then the last day.
    const bool elided = m_Intervals > cells;
    for (int j = 0; j < cells; ++j)
    {
        DropCardDay* day = m_DayDropCards[static_cast<std::size_t>(j)].Get();
        if (day == nullptr)
            continue;
        day->GetGameObject()->SetActive(j < shown);
        if (j >= shown)
            continue;
        // With 30 days and 7 cells, cells 0 to 4 show days 0 to 4, cell 5 gets -1 as the gap, and
        // cell 6 gets 29, the last day's zero-based index.
        int index = j;
        if (elided && j == shown - 2)
            index = -1;
        else if (elided && j == shown - 1)
            index = m_Intervals - 1;
        const bool overlapping = j < overlapDays;
        day->Initialize(index, static_cast<int>(perDay), overlapping, false, false);
        if (overlapping)
            day->AddQuantity(static_cast<int>(perDay));
    }
    // At 50 a day for 30 days this is 1500; the grand total below adds the instant amount, bonus
    // included, so 150 gives 1650.
    const int64_t allDays = perDay * m_Intervals;
    std::string count = Formatted("PREMIUM_COUNT", {N0(allDays)});
    // The unsigned char parameter matters: std::toupper is undefined for negative values such as a
    // plain char may hold for a byte above 127.
    std::transform(count.begin(), count.end(), count.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(m_PremCountText, count);
    SetText(m_DescText, Formatted("DROP_CARD_DESC", {N0(perDay), N0(allDays)}));
    SetText(m_TotalGemsText, Formatted("DROP_CARD_BONUS_TOTAL", {N0(instant + allDays)}));
    instantReward = BigNumber(static_cast<double>(instant));
    instantIntervalReward = BigNumber(static_cast<double>(perDay));
    m_instantPayout = {{Currency::PREMIUM, instant}};
}

void GoldDropPopup::OnBuyPressed()
{
    if (m_Product == nullptr || m_Purchasing)
        return;
    m_Purchasing = true;
    // The store may answer after the popup is gone; the weak reference turns that late callback
    // into a no-op, where a raw pointer would dangle.
    const Engine::WeakRef<GoldDropPopup> self = this;
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& grants)
                      {
                          if (GoldDropPopup* popup = self.Get())
                              popup->OnPurchaseComplete(success, grants);
                      });
}

void GoldDropPopup::OnPurchaseComplete(bool success, const QSDK::JSONNode&)
{
    // Cleared before the result is looked at, so a failed purchase leaves the buy control usable
    // for another try.
    m_Purchasing = false;
    if (m_Product == nullptr)
        return;
    if (!success)
    {
        Engine::Debug::LogWarning("GoldDropPopup: the purchase of " + m_Product->ProductID().ToString() +
                                  " did not succeed; the popup stays");
        return;
    }
    const auto instant = m_instantPayout.find(Currency::PREMIUM);
    AnalyticsManager::IAPPurchased(m_Product->ItemID(), -1,
                                   instant != m_instantPayout.end() ? static_cast<int>(instant->second) : 0,
                                   static_cast<int>(static_cast<double>(instantIntervalReward)), m_Intervals,
                                   m_Overlapping, m_Consecutive);
    EventManager::Raise(GameEvents::ShowRewardsEvent(m_instantPayout, true));
    EventManager::Raise(GameEvents::DropCardRefreshed());
    EventManager::Raise(GameEvents::StoreRefreshEvent());
    Close();
}

void GoldDropPopup::Close()
{
    EventManager::RemoveListener(m_TimerHandle);
    // An empty handle no longer counts as subscribed, so the next push subscribes again.
    m_TimerHandle = {};
    ScreenBase::Close();
}

void GoldDropPopup::OnDestroy()
{
    // Covers a popup destroyed without Close, whose listener would otherwise stay registered for a
    // dead object.
    EventManager::RemoveListener(m_TimerHandle);
    ScreenBase::OnDestroy();
}

void GoldDropPopup::RegisterType()
{
    // These names tie layout data and its controls to the members; a name changed here no longer
    // matches layouts that use the old one.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<GoldDropPopup>("GoldDropPopup"))
        .Field("m_PremCountText", &GoldDropPopup::m_PremCountText)
        .Field("m_TitleText", &GoldDropPopup::m_TitleText)
        .Field("m_DescText", &GoldDropPopup::m_DescText)
        .Field("m_InstantRewardText", &GoldDropPopup::m_InstantRewardText)
        .Field("m_Slash", &GoldDropPopup::m_Slash)
        .Field("m_BonusCtrl", &GoldDropPopup::m_BonusCtrl)
        .Field("m_BonusText", &GoldDropPopup::m_BonusText)
        .Field("m_PriceTag", &GoldDropPopup::m_PriceTag)
        .Field("m_TotalGemsText", &GoldDropPopup::m_TotalGemsText)
        .Field("m_DayDropCards", &GoldDropPopup::m_DayDropCards)
        .Field("m_HeaderBacking", &GoldDropPopup::m_HeaderBacking)
        .Field("m_HeaderSpriteColor", &GoldDropPopup::m_HeaderSpriteColor)
        .Field("m_BonusHeaderSpriteColor", &GoldDropPopup::m_BonusHeaderSpriteColor);
    Engine::UI::EventMethodRegistry::Register<GoldDropPopup>("OnBuyPressed", &GoldDropPopup::OnBuyPressed);
    Engine::UI::EventMethodRegistry::Register<GoldDropPopup>("Close", &GoldDropPopup::Close);
}
