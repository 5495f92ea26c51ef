#pragma once

// GachaScreen: the reward-opening screen that every feature hands its rewards to. Here its list form: on
// GachaPresentationEvent with a list of reward ids and no delay it pushes itself with [reward ids, "0",
// "0" (not a daily reward), catalog product id, act id] and shows one card per reward id (the reward's
// name), with the act id as its title. When the player closes it, it raises in this order
// CurrencyCustomersDisableUpdates, the currency events, MilestoneRewardPresentationEndedEvent,
// ChallengeClaimedEvent and CurrencyCustomersEnableUpdates, and then, when the act id is not empty,
// ActCompletePresentationEndedEvent.
//
// It also opens the box of every GachaPurchasedEvent: one card per reward id of the box's reward data
// (a list of reward ids; "GetGachaRewards" when the data holds none), a manager's card named by the
// manager. Once the opened box is shown (pushed in) it raises GachaBoxOpenedEvent. A box bought while
// another is shown waits until that one is closed. A reward "Manager_<id>" that names no manager of
// the current map is logged and left out.
//
// The screen is made when its layer wakes (its id pre-instantiates it), so that it hears the event
// before it was ever shown.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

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
struct GachaPresentationEvent;
struct GachaPurchasedEvent;
} // namespace GameEvents

class GachaScreen final : public ScreenBase
{
public:
    void Close() override;

    const std::string& ActID() const { return m_ActID; }
    const std::vector<std::string>& RewardIDs() const { return m_RewardIDs; }
    std::size_t CardCount() const;
    // Whether the screen shows a bought box (rather than a list of rewards).
    bool ShowsBox() const { return m_ShowsBox; }
    std::size_t WaitingBoxes() const { return m_WaitingBoxes.size(); }

    // Registers the component type "GachaScreen" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::GameObject> m_CardList;
    // A card: a template with a Text on itself or on a child, filled with the reward's name.
    Engine::WeakRef<Engine::GameObject> m_CardPrefab;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void Update() override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    struct Box
    {
        std::string m_GachaID;
        std::vector<std::string> m_RewardIDs;
    };

    void OnPresentation(const GameEvents::GachaPresentationEvent& e);
    void OnBoxPurchased(const GameEvents::GachaPurchasedEvent& e);
    void OpenNextBox();
    void ClearCards();

    std::vector<std::string> m_RewardIDs;
    std::string m_CatalogProductID;
    std::string m_ActID;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Cards;
    bool m_ShowsBox = false;
    bool m_BoxOpened = false;
    bool m_OpenBoxNextFrame = false;
    std::vector<Box> m_WaitingBoxes;
    EventManager::EventListenerHandle m_PresentationHandle;
    EventManager::EventListenerHandle m_PurchasedHandle;
};
