#pragma once

// SpecialOfferButton: the HUD button that advertises, in turns of "game"."HudButtonStoreOffersCycleTimer"
// seconds with a 5 s pause between them, either the sales offer of tuning "store_layout"."SAO" that
// ends soonest (displayable in the store) or an assistant of "store_layout"."Assistants" the player can
// still buy; offers and assistants alternate, each falling back to the other when it has nothing to
// show, and on an event map only offers are shown. A press opens the store on that offer or that
// assistant. The button stays idle until the daily-rewards tutorial is complete, and subscribes to
// nothing when created before the boot flow completed.
//
//   Offer icon:     OnSpecialOfferButtonPressed -> store [SAO, "SpecialOfferToOpen", offer id]
//   Assistant icon: OnAssistantButtonPressed    -> store [Assistants, "AssistantOfferToOpen", assistant]
//
// A completed offer purchase (GameEvents::SalesOfferRefreshed with its force flag) ends the running
// turn at the next frame; an assistant purchase chooses the assistant again at once, within a turn.

#include "core/EventManager.h"
#include "store/EStoreSection.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"
#include "Engine/World/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
}
namespace GameEvents
{
struct AssistantPurchasedEvent;
struct SalesOfferRefreshed;
struct TutorialCompleted;
} // namespace GameEvents
class DynamicListItem;
class ITimer;
class ScreenIDObject;
class SpriteLookup;

class SpecialOfferButton final : public Engine::Behaviour
{
public:
    static constexpr const char* TUTORIAL_COMPLETE_KEY = "Tutorial_DailyRewards";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";
    static constexpr const char* CYCLE_TIMER_KEY = "HudButtonStoreOffersCycleTimer";
    static constexpr const char* CLICK_SPECIAL_OFFER = "click-special-offer";
    // Game seconds between the end of a turn and the start of the next.
    static constexpr float NEXT_TURN_PAUSE = 5.0f;
    // Further picks after one that repeats the last assistant shown.
    static constexpr int MAX_REPICKS = 100;

    SpecialOfferButton();
    ~SpecialOfferButton() override;

    void OnSpecialOfferButtonPressed();
    void OnAssistantButtonPressed();

    // The daily-rewards tutorial is complete.
    static bool CanShowButton();
    // Starts an offer turn on the offer given, or (empty) on the displayable offer of the layout that
    // ends soonest; with none, an assistant turn when checkForAssistants.
    void CheckForSpecialOffers(const std::string& offerId, bool checkForAssistants);
    // Starts an assistant turn (force: also within a running turn, unless an offer is shown); on an
    // event map, or with no buyable assistant, an offer turn instead.
    void CheckForAssistants(bool force);

    // What tests read.
    bool TurnRunning() const { return m_OfferCycleTimer != nullptr; }
    bool CurrentOfferIsAssistants() const { return m_CurrentOfferIsAssistants; }
    const std::string& CurrentSpecialOfferId() const { return m_CurrentSpecialOfferId; }
    const std::string& LastAssistantOffered() const { return m_LastAssistantOffered; }
    Store::EStoreAssistant AssistantToOpen() const { return m_AssistantToOpen; }
    std::int64_t NumberOfSecondsPerCycle() const { return m_NumberOfSecondsPerCycle; }
    // The buyable assistants' item ids of the last assistant check, in layout order.
    static const std::vector<std::string>& PurchaseableAssistants() { return s_PurchaseableAssistants; }

    // Registers the component type "SpecialOfferButton", its fields and its two press methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_StoreID;
    Engine::WeakRef<Engine::GameObject> m_SpecialOfferButton;
    Engine::WeakRef<Engine::GameObject> m_OfflineAssistantButton;
    Engine::WeakRef<Engine::GameObject> m_VideoAdAssistantButton;
    Engine::WeakRef<Engine::GameObject> m_MarketGuruButton;
    Engine::WeakRef<Engine::GameObject> m_FranchiseAssistantButton;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;
    Engine::WeakRef<Engine::UI::Image> m_SAOIcon;
    Engine::WeakRef<SpriteLookup> m_SAOIcons;
    Engine::WeakRef<Engine::World::Sprite> m_DefaultSAOIcon;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HideAssistantIcons();
    void HideAllIcons();
    void StartTurn(bool assistants);
    void EnableListItem();
    std::string SoonestOffer() const;
    void BuildPurchaseableAssistants() const;
    Engine::Coroutine NextTurn(bool lastWasAssistants);

    void OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed& e);
    void OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent& e);
    void OnTutorialCompleted(const GameEvents::TutorialCompleted& e);

    std::int64_t m_NumberOfSecondsPerCycle = 300;
    std::unique_ptr<ITimer> m_OfferCycleTimer;
    bool m_CurrentOfferIsAssistants = false;
    bool m_ForceNewOffer = false;
    std::string m_LastAssistantOffered;
    std::string m_CurrentSpecialOfferId;
    Store::EStoreAssistant m_AssistantToOpen = Store::EStoreAssistant::None;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    bool m_Subscribed = false;
    // The pause before the next turn runs.
    bool m_NextTurnPending = false;

    // Scratch list shared by every button, rebuilt at each assistant check.
    static std::vector<std::string> s_PurchaseableAssistants;
};
