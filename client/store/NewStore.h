#pragma once

// NewStore: the store screen, as the screens that open it see it: pushed by its screen id with a
// section (Store::EStoreSection) and, optionally, the pairs "AssistantOfferToOpen" + Store::EStoreAssistant
// and "ReturnScreen" + the screen id to show again when the store closes. Any store link
// (GameEvents::GoToStoreLink) opens it, as a general screen, at the link's section. The sections'
// contents arrive with the store subsystem; here the screen shows the section it was opened at, the
// assistants' tiles (one per assistant type, bound to the product AssistantsManager names) and, while
// drop cards are on, one offer panel per card on sale, one collapsed panel per owned card and the
// expanded panel of the card a panel asked for (GameEvents::DropCardToggled); GameEvents::StoreRefreshEvent
// fills them again.

#include "core/EventManager.h"
#include "store/EStoreSection.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <vector>

namespace Engine::UI
{
class Text;
}

namespace GameEvents
{
struct DropCardToggled;
struct StoreRefreshEvent;
} // namespace GameEvents
class AssistantItem;
class DropCardActivePanel;
class DropCardPanel;

class NewStore : public ScreenBase
{
public:
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";

    Store::EStoreSection Section() const { return m_Section; }
    Store::EStoreAssistant AssistantOffer() const { return m_AssistantOffer; }
    ScreenIDObject* ReturnScreen() const;

    // Registers the component type "NewStore", its fields and its close button.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void FillAssistants();
    void FillDropCards();
    void OnStoreRefresh(const GameEvents::StoreRefreshEvent&);
    void OnDropCardToggled(const GameEvents::DropCardToggled& e);

    // Tile i sells assistant type i: the Banker, the Ad_Pass, the Market_Guru, the Franchise_Assistant.
    std::vector<Engine::WeakRef<AssistantItem>> m_AssistantItems;
    std::vector<Engine::WeakRef<DropCardPanel>> m_DropCardOffers;
    std::vector<Engine::WeakRef<DropCardActivePanel>> m_DropCardActivePanels;
    Engine::WeakRef<DropCardActivePanel> m_DropCardExpanded;
    EventManager::EventListenerHandle m_RefreshHandle;
    EventManager::EventListenerHandle m_ToggleHandle;
    Engine::WeakRef<Engine::UI::Text> m_SectionLabel;
    Store::EStoreSection m_Section = Store::EStoreSection::Default;
    Store::EStoreAssistant m_AssistantOffer = Store::EStoreAssistant::None;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreen;
    EventManager::EventListenerHandle m_LinkHandle;
};
