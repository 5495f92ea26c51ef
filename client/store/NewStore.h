#pragma once

// NewStore: the store screen. Its sections stand in the order tuning "store_layout"."SectionLayout"
// gives ([section name, count] pairs; a count of 0 hides a section, any other count shows it; "SAO" only
// moves the special offers section); sections it does not list keep their place and stay hidden.
//
// Opened two ways: by pushing its screen id with the push arguments [Store::EStoreSection, then optional
// "AssistantOfferToOpen" + Store::EStoreAssistant, "SpecialOfferToOpen" + offer id, "ReturnScreen" +
// ScreenIDObject*] (a first argument that is no section reads as Default), or, while the game runs the
// newer main menu (GameManager::ShowNewUI), by GameEvents::GoToStoreLink from anywhere: a shown store only
// scrolls to the link's section, a hidden one opens at it. Every scroll request is followed one frame
// later by GameEvents::StoreLinkAdjusted.
//
// Sections this screen fills, each as its Part of the game says what it shows: the assistants
// ("store_layout"."Assistants": catalog product ids or assistant types, one entry a product), the
// special offers (the drop cards on sale, the sales offers of "SAO", or of "EventSAO" on an event map,
// that the offers let the store show, and the purchasable piggy banks first), the offer bundles above
// every section under their header (the last listed bundle on top), the poster boxes (from the acts
// count each box asks for; "Basic" is the tutorial's box), the purchasable collectibles, the boosts for
// sale, the premium packs ("GoldPacks") with the offerwall button, the daily reward and the owned drop
// cards, the ad-token packs ("AdPassTokenPacks", while the ad pass is not owned and tokens are on) and
// the cash-advance packs ("get_hourly_earnings_offers_tuning"). The item sections make their entries
// from the item templates of the design data under the section's grid (StoreSection); a section with
// nothing to show hides. Offer entries are bound through StoreOfferItems: a bundle offer becomes a
// SpecialOfferBundleItem, any other a SpecialOfferItem.
//
// The daily reward section shows the collapsed daily reward panel while no drop card is owned; with
// one owned card the single group (a copy of the collapsed panel beside the card's panel) takes its
// place, with more the triple group (the copy above up to three card panels). The expanded daily
// reward shows while the player keeps it open (GameEvents::DailyRewardsToggled).
//
// Closing: by GameEvents::CloseStoreEvent the store goes without showing anything again; closed any other
// way it shows its return screen, or, without one, the sales offer SalesOffersManager remembers.

#include "core/EventManager.h"
#include "store/EStoreSection.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
namespace GameEvents
{
struct AssistantPurchasedEvent;
struct CloseStoreEvent;
struct DailyRewardsToggled;
struct DropCardToggled;
struct SalesOfferRefreshed;
struct StoreRefreshEvent;
} // namespace GameEvents
class AssistantItem;
class BundleHeader;
class DailyRewardsReference;
class DailyRewardPanel;
class DropCardActivePanel;
class StoreSection;
class TapjoyButton;
class VerticalList;
namespace Engine::UI
{
class ScrollRect;
}

class NewStore : public ScreenBase
{
public:
    static constexpr const char* STORE_LAYOUT_TUNING = "store_layout";
    static constexpr const char* ASSISTANTS = "Assistants";
    static constexpr const char* SECTION_LAYOUT = "SectionLayout";
    static constexpr const char* SPECIAL_OFFERS = "SAO";
    static constexpr const char* EVENT_OFFERS = "EventSAO";
    static constexpr const char* GOLD_PACKS = "GoldPacks";
    static constexpr const char* POSTER_GACHA = "PosterGacha";
    static constexpr const char* AD_PASS_TOKEN_PACKS = "AdPassTokenPacks";
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";
    static constexpr const char* VIEW_STORE = "view-store";

    // The section the push asked for (Default for none or a first argument that is no section).
    Store::EStoreSection Section() const { return m_Section; }
    // The section of the last scroll request once Default and the event-map rule were applied.
    Store::EStoreSection ScrolledTo() const { return m_ScrolledTo; }
    Store::EStoreAssistant AssistantOffer() const { return m_AssistantOffer; }
    const std::string& SpecialOfferToOpen() const { return m_SpecialOfferIdToOpen; }
    ScreenIDObject* ReturnScreen() const;
    void SetReturnScreenID(ScreenIDObject* screenID);
    // The "SectionLayout" count of the section (0: hidden).
    int SectionCount(Store::EStoreSection section) const;
    // The sections that have a place in the list, in list order, hidden ones included.
    std::vector<Store::EStoreSection> SectionOrder() const;
    // The section shows: it has a place, a count other than 0 and something to show.
    bool SectionShown(Store::EStoreSection section) const;
    // The tile that was clicked for the "AssistantOfferToOpen" argument, if any.
    AssistantItem* AssistantToOpenItem() const;
    // The layout node the last scroll request brought to the top of the view (null: no scroll).
    Engine::GameObject* ScrollTarget() const;
    // The bundle entry kept for the offer (shown or not), or null.
    Engine::GameObject* BundleItem(const std::string& offerId) const;
    // The daily reward panel in use: the collapsed one, or the copy in the drop-card group shown.
    DailyRewardPanel* ActiveDailyRewardPanel() const;

    // Registers the component type "NewStore", its fields and its close button.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;

private:
    void ReadPushArguments(const ScreenInitInfo& screenInitInfo);
    void ApplySectionLayout();
    void PopulateAll();
    void FillAssistants();
    // The drop cards on sale, made in the special offers grid; answers how many were made.
    int FillDropCards();
    void FillSpecialOffers();
    void FillBundleHeader();
    void FillPosterBoxes();
    void FillCollectibles();
    void FillConsumables();
    void FillGemPacks();
    void FillDailyReward();
    void FillAdTokens();
    void FillCashAdvance();
    void CleanSections();
    void RepositionLists();
    // The section's component on its layout node; null when the design data gives it none.
    StoreSection* ItemSection(Store::EStoreSection section) const;
    // A copy of the template under the section's grid, shown; null without a template or a grid.
    Engine::GameObject* MakeItem(Store::EStoreSection section, const Engine::WeakRef<Engine::GameObject>& prefab);
    // Lays out the section with its item count (an unplaced section only remembers whether it shows).
    void RepositionSection(Store::EStoreSection section, int itemCount);
    void ShowSection(Store::EStoreSection section, bool hasContent);
    void ScrollToPanel(Store::EStoreSection section);
    Engine::Coroutine RaiseLinkAdjusted();
    void SetCloseButtonShown(bool shown);
    void RemovePushedListeners();
    bool DailyRewardClaimable() const;
    bool DropCardReady() const;

    void OnStoreLink(Store::EStoreSection section);
    void OnStoreRefresh(const GameEvents::StoreRefreshEvent&);
    void OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent&);
    void OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed&);
    void OnDailyRewardsToggled(const GameEvents::DailyRewardsToggled& e);
    void OnDropCardToggled(const GameEvents::DropCardToggled& e);
    void OnCloseStore(const GameEvents::CloseStoreEvent&);

    // Design data: the layout node of each section (unset: the section has no place; the item sections
    // carry a StoreSection), the expanded drop card and the close button.
    Engine::WeakRef<Engine::GameObject> m_AssistantsSection;
    Engine::WeakRef<Engine::GameObject> m_SpecialOffersSection;
    Engine::WeakRef<Engine::GameObject> m_PosterBoxesSection;
    Engine::WeakRef<Engine::GameObject> m_CollectiblesSection;
    Engine::WeakRef<Engine::GameObject> m_ConsumablesSection;
    Engine::WeakRef<Engine::GameObject> m_GemPacksSection;
    Engine::WeakRef<Engine::GameObject> m_DailyRewardsSection;
    Engine::WeakRef<Engine::GameObject> m_CashAdvanceSection;
    Engine::WeakRef<Engine::GameObject> m_AdTokenSection;
    Engine::WeakRef<Engine::GameObject> m_CloseButton;
    Engine::WeakRef<DailyRewardsReference> m_DailyRewardsReference;
    Engine::WeakRef<DropCardActivePanel> m_DropCardExpanded;
    // The collapsed daily reward (its object and its panel), its copies in the single and triple
    // drop-card groups, and the expanded daily reward object (which carries its own DailyRewardPanel).
    Engine::WeakRef<DailyRewardPanel> m_DailyRewardPanel;
    Engine::WeakRef<Engine::GameObject> m_DailyRewardCollapsed;
    Engine::WeakRef<DailyRewardPanel> m_DailyRewardMulti;
    Engine::WeakRef<DailyRewardPanel> m_DailyRewardTripple;
    Engine::WeakRef<Engine::GameObject> m_DailyRewardExpanded;
    Engine::WeakRef<Engine::UI::Text> m_SectionLabel;
    Engine::WeakRef<Engine::UI::ScrollRect> m_StoreScroll;
    Engine::WeakRef<VerticalList> m_StoreContent;
    Engine::WeakRef<VerticalList> m_StoreMainContent;
    Engine::WeakRef<TapjoyButton> m_TapjoyButton;
    // The owned drop cards: the single group holds one card's panel, the triple group up to three.
    Engine::WeakRef<Engine::GameObject> m_MultiPanel;
    Engine::WeakRef<Engine::GameObject> m_TripplePanel;
    Engine::WeakRef<DropCardActivePanel> m_DropCardActivePanel;
    std::vector<Engine::WeakRef<DropCardActivePanel>> m_MultiDropCardActivePanel;
    // Item templates (prefab resources).
    Engine::WeakRef<Engine::GameObject> m_AssistantItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_DropCardItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_BundleHeaderPrefab;
    Engine::WeakRef<Engine::GameObject> m_SpecialOfferBundleItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_SpecialOfferItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_PiggyBankItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_PosterBoxeItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_CollectibleItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_ConsumableItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_GemPackItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_CashAdvanceStoreItemPrefab;
    Engine::WeakRef<Engine::GameObject> m_AdTokenStoreItemPrefab;

    std::map<Store::EStoreSection, Engine::WeakRef<Engine::GameObject>> m_SectionLayout;
    std::map<Store::EStoreSection, int> m_SectionCount;
    // What each section would show with a count other than 0.
    std::map<Store::EStoreSection, bool> m_SectionHasContent;
    Store::EStoreSection m_Section = Store::EStoreSection::Default;
    Store::EStoreSection m_ScrolledTo = Store::EStoreSection::Default;
    Store::EStoreAssistant m_AssistantOffer = Store::EStoreAssistant::None;
    std::string m_SpecialOfferIdToOpen;
    Engine::WeakRef<AssistantItem> m_AssistantToOpenItem;
    // Bundle entries and their headers, kept across refreshes and pushes.
    std::map<std::string, Engine::WeakRef<Engine::GameObject>> m_SpecialOfferBundleItems;
    std::map<std::string, Engine::WeakRef<BundleHeader>> m_BundleHeaders;
    Engine::WeakRef<Engine::GameObject> m_ScrollTarget;
    float m_ScrollHeight = 0.0f;
    bool m_AdPassTokensEnabled = true;
    bool m_HourlyEarningsEnabled = true;
    // The daily reward panel and collapsed object in use (the plain ones or a drop-card group's).
    Engine::WeakRef<DailyRewardPanel> m_ActiveDailyRewardPanel;
    Engine::WeakRef<Engine::GameObject> m_ActiveDailyRewardCollapsed;
    bool m_DropCardActive = false;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreen;
    bool m_CanReturnToScreen = true;
    bool m_DailyRewardsFlag = false;
    bool m_DropCardFlag = false;
    EventManager::EventListenerHandle m_LinkHandle;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
