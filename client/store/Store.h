#pragma once

// Store::Store: the store screen of the older main menu. One scroll list of fixed panels (special offers
// with the drop cards on sale, sales offers and piggy banks; assistants; premium packs with the offerwall
// button; cash-advance packs; ad-token packs; poster boxes; the daily reward with the owned drop cards)
// under a bar of quick links: a link scrolls to its panel, and the link of the panel nearest the top of
// the view is highlighted as the list scrolls.
//
// Reached through its own screen id with the push arguments [Store::EStoreSection, ScreenIDObject*
// return screen] (both optional; a first argument that is no section reads as Default), or, only while
// the game runs the older main menu (GameManager::ShowNewUI false), by GameEvents::GoToStoreLink: a shown
// store scrolls to the link's section, a hidden one opens at it. The newer store answers the link
// otherwise, so exactly one of the two ever does.
//
// The class stands in the namespace of the shared section keys (Store::EStoreSection), so the older
// screen reads Store::Store.

#include "core/EventManager.h"
#include "store/EStoreSection.h"
#include "ui/ScreenBase.h"

#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct AssistantPurchasedEvent;
struct CloseStoreEvent;
struct DailyRewardsToggled;
struct DropCardToggled;
struct SalesOfferRefreshed;
struct StoreRefreshEvent;
} // namespace GameEvents
class DailyRewardPanel;
class DropCardActivePanel;
class PosterGachaPanel;
class TapjoyButton;
class UIRegistry;
class VerticalList;

namespace Store
{
class Store : public ScreenBase
{
public:
    static constexpr const char* STORE_LAYOUT_TUNING = "store_layout";
    static constexpr const char* GOLD_PACKS = "GoldPacks";
    static constexpr const char* POSTER_GACHA = "PosterGacha";
    static constexpr const char* ASSISTANTS = "Assistants";
    static constexpr const char* SPECIAL_OFFERS = "SAO";
    static constexpr const char* EVENT_OFFERS = "EventSAO";
    static constexpr const char* AD_PASS_TOKEN_PACKS = "AdPassTokenPacks";
    static constexpr const char* FRANCHISE_ASSISTANT = "Franchise_Assistant";
    static constexpr const char* FRANCHISE_GOLD_ASSISTANT = "Franchise_Gold_Assistant";

    // The spacing of a pack grid on both axes: a third of what two cells leave of the grid's width,
    // never below 0 nor above 50.
    static float GridSpacing(float gridWidth, float cellWidth);

    void SetReturnScreenID(ScreenIDObject* screenID);
    ScreenIDObject* ReturnScreen() const;
    // The section the push asked for.
    EStoreSection Section() const { return m_Section; }
    // The panel the last scroll request went to (none before the first).
    Engine::GameObject* ScrollTarget() const;
    // The section whose quick link is highlighted (none: Default).
    EStoreSection HighlightedLink() const { return m_HighlightedSection; }
    // How many times a section was filled since the screen object was made (for the refill rules).
    int FillCount(EStoreSection section) const;

    void OnSpecialOfferQuickLink();
    void OnPosterChestsQuickLink();
    void OnAssistantsQuickLink();
    void OnPremiumQuickLink();
    void OnAdPassTokenQuickLink();
    void OnHourlyEarningsQuickLink();
    void OnDailyRewardsQuickLink();

    // Registers the component type "Store", its fields and its quick-link and close methods.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;

private:
    void ReadPushArguments(const ScreenInitInfo& screenInitInfo);
    void InitializeDropCardPanels();
    void FillSpecialOffers();
    void FillAssistants();
    void FillPremium();
    void FillCashAdvance();
    void FillAdTokens();
    void Repopulate(const std::vector<EStoreSection>& sections);
    // Lays out a pack grid with its n entries and answers the height it adds to its panel.
    float LayoutGrid(Engine::UI::GridLayoutGroup* grid, int entries, float* spacing = nullptr);
    void RepositionContent();
    void ShowQuickLink(const Engine::WeakRef<Engine::GameObject>& button,
                       const Engine::WeakRef<Engine::GameObject>& container,
                       const Engine::WeakRef<Engine::GameObject>& highlight, bool shown);
    void SetQuickLinkHighlight(EStoreSection section);
    void ScrolllToPanel(EStoreSection section);
    void OnScrollChanged();
    void UpdateActivePanels();
    void SwapPremiumAndCashAdvance();
    void SetScrolling(bool enabled);
    void EmptyChildren(const Engine::WeakRef<Engine::GameObject>& parent);
    void RemovePushedListeners();
    UIRegistry* Registry() const;

    void OnStoreLink(EStoreSection section);
    void OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent&);
    void OnStoreRefresh(const GameEvents::StoreRefreshEvent&);
    void OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed&);
    void OnDailyRewardsToggled(const GameEvents::DailyRewardsToggled& e);
    void OnDropCardToggled(const GameEvents::DropCardToggled& e);
    void OnCloseStore(const GameEvents::CloseStoreEvent&);

    // Design data.
    Engine::WeakRef<Engine::UI::ScrollRect> m_StoreScroll;
    Engine::WeakRef<VerticalList> m_StoreContent;
    Engine::WeakRef<Engine::GameObject> m_SpecialOfferPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_DropCardPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_PiggyBankPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_GoldPackPrefab;
    Engine::WeakRef<Engine::GameObject> m_TapjoyButtonPrefab;
    Engine::WeakRef<Engine::GameObject> m_CurrencyStoreItem;
    Engine::WeakRef<Engine::GameObject> m_AssistantPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_AdPassTokenPackPrefab;
    Engine::WeakRef<DailyRewardPanel> m_DailyRewardPanel;
    Engine::WeakRef<Engine::GameObject> m_DailyRewardCollapsed;
    Engine::WeakRef<Engine::GameObject> m_DailyRewardExpanded;
    Engine::WeakRef<VerticalList> m_DailyRewardResize;
    Engine::WeakRef<Engine::GameObject> m_MultiPanel;
    Engine::WeakRef<Engine::GameObject> m_TripplePanel;
    Engine::WeakRef<DailyRewardPanel> m_DailyRewardMulti;
    Engine::WeakRef<DailyRewardPanel> m_DailyRewardTripple;
    Engine::WeakRef<DropCardActivePanel> m_DropCardActivePanel;
    Engine::WeakRef<DropCardActivePanel> m_DropCardExpanded;
    std::vector<Engine::WeakRef<DropCardActivePanel>> m_MultiDropCardActivePanel;
    Engine::WeakRef<Engine::GameObject> m_SpecialOfferTransform;
    Engine::WeakRef<Engine::UI::Text> m_SAOTitle;
    Engine::WeakRef<Engine::GameObject> m_EventTimerCtrl;
    Engine::WeakRef<VerticalList> m_SpecialOfferList;
    Engine::WeakRef<PosterGachaPanel> m_PosterGachaInfo;
    Engine::WeakRef<Engine::GameObject> m_posterGachaTransform;
    Engine::WeakRef<Engine::GameObject> m_GoldPacksTransform;
    Engine::WeakRef<Engine::UI::GridLayoutGroup> m_GoldPacksGrid;
    Engine::WeakRef<Engine::GameObject> m_HourlyEarningsTransform;
    Engine::WeakRef<Engine::UI::GridLayoutGroup> m_HourlyEarningsGrid;
    Engine::WeakRef<Engine::GameObject> m_AdPassTokenPacksTransform;
    Engine::WeakRef<Engine::UI::GridLayoutGroup> m_AdPassTokenPacksGrid;
    Engine::WeakRef<Engine::GameObject> m_AssistantsTransform;
    Engine::WeakRef<VerticalList> m_AssistantsGrid;
    Engine::WeakRef<Engine::GameObject> m_SAOButton;
    Engine::WeakRef<Engine::GameObject> m_SAOHighlightContainer;
    Engine::WeakRef<Engine::GameObject> m_SAOHighlightButton;
    Engine::WeakRef<Engine::GameObject> m_AssistantButton;
    Engine::WeakRef<Engine::GameObject> m_AssistantHighlightContainer;
    Engine::WeakRef<Engine::GameObject> m_AssistantHighlight;
    Engine::WeakRef<Engine::GameObject> m_PremiumPackButton;
    Engine::WeakRef<Engine::GameObject> m_PremiumPackHighlightContainer;
    Engine::WeakRef<Engine::GameObject> m_PremiumPackHighlight;
    Engine::WeakRef<Engine::GameObject> m_AdPassTokenPackButton;
    Engine::WeakRef<Engine::GameObject> m_AdPassTokenPackHighlightContainer;
    Engine::WeakRef<Engine::GameObject> m_AdPassTokenPackHighlight;
    Engine::WeakRef<Engine::GameObject> m_HourlyEarningsButton;
    Engine::WeakRef<Engine::GameObject> m_HourlyEarningsHighlightContainer;
    Engine::WeakRef<Engine::GameObject> m_HourlyEarningsHighlight;

    // State.
    Engine::WeakRef<ScreenIDObject> m_ReturnScreenID;
    bool m_CanReturnToScreen = true;
    bool m_RegularAssistantsDisabled = false;
    bool m_AdPassTokensEnabled = true;
    bool m_HourlyEarningsEnabled = true;
    bool m_AdPassAssistantOwned = false;
    Engine::WeakRef<TapjoyButton> m_TapjoyButton;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    EventManager::EventListenerHandle m_LinkHandle;
    bool m_LinkSubscribed = false;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_QuickLinkHighlightButtons;
    float m_ScrollHeight = 0.0f;
    std::uint64_t m_ScrollListener = 0;
    Engine::WeakRef<DailyRewardPanel> m_ActiveDailyRewardPanel;
    Engine::WeakRef<Engine::GameObject> m_ActiveDailyRewardCollapsed;
    bool m_DropCardActive = false;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_ActivePanels;
    Engine::WeakRef<Engine::GameObject> m_FocusedPanel;
    bool m_gemsAndCashPacksSwapped = false;
    Engine::Vector2 m_GoldPacksBaseSizeDelta{0.0f, std::numeric_limits<float>::quiet_NaN()};

    EStoreSection m_Section = EStoreSection::Default;
    EStoreSection m_HighlightedSection = EStoreSection::Default;
    Engine::WeakRef<Engine::GameObject> m_ScrollTarget;
    std::map<EStoreSection, int> m_FillCounts;
};
} // namespace Store
