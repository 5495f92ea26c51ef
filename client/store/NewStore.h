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
// Sections this screen fills: the assistants ("store_layout"."Assistants": catalog product ids or
// assistant types; one tile per assistant type), the special offers (the drop cards on sale) and the
// daily reward panel with the owned drop cards. A section whose layout node the screen's design data
// leaves unset (the kinds whose store entries this client does not build yet) has no place in the list
// and stays hidden; a link to it scrolls nowhere.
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
class DailyRewardsReference;
class DropCardActivePanel;
class DropCardPanel;

class NewStore : public ScreenBase
{
public:
    static constexpr const char* STORE_LAYOUT_TUNING = "store_layout";
    static constexpr const char* ASSISTANTS = "Assistants";
    static constexpr const char* SECTION_LAYOUT = "SectionLayout";
    static constexpr const char* SPECIAL_OFFERS = "SAO";
    static constexpr const char* EVENT_OFFERS = "EventSAO";
    static constexpr const char* GOLD_PACKS = "GoldPacks";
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
    void FillDropCards();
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

    // Design data: the layout node of each section (unset: the section has no place), the assistant
    // tiles (tile i sells assistant type i: the Banker, the Ad_Pass, the Market_Guru, the
    // Franchise_Assistant), the drop-card panels and the close button.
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
    std::vector<Engine::WeakRef<AssistantItem>> m_AssistantItems;
    std::vector<Engine::WeakRef<DropCardPanel>> m_DropCardOffers;
    std::vector<Engine::WeakRef<DropCardActivePanel>> m_DropCardActivePanels;
    Engine::WeakRef<DropCardActivePanel> m_DropCardExpanded;
    Engine::WeakRef<Engine::UI::Text> m_SectionLabel;

    std::map<Store::EStoreSection, Engine::WeakRef<Engine::GameObject>> m_SectionLayout;
    std::map<Store::EStoreSection, int> m_SectionCount;
    // What each section would show with a count other than 0.
    std::map<Store::EStoreSection, bool> m_SectionHasContent;
    Store::EStoreSection m_Section = Store::EStoreSection::Default;
    Store::EStoreSection m_ScrolledTo = Store::EStoreSection::Default;
    Store::EStoreAssistant m_AssistantOffer = Store::EStoreAssistant::None;
    std::string m_SpecialOfferIdToOpen;
    Engine::WeakRef<AssistantItem> m_AssistantToOpenItem;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreen;
    bool m_CanReturnToScreen = true;
    bool m_DailyRewardsFlag = false;
    bool m_DropCardFlag = false;
    EventManager::EventListenerHandle m_LinkHandle;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
