#pragma once

// GachaScreen: the reward-opening screen that every feature hands its rewards to. Here its list form: on
// GachaPresentationEvent with a list of reward ids and no delay it pushes itself with [reward ids, "0",
// "0" (not a daily reward), catalog product id, act id] and shows one card per reward id (the reward's
// name), with the act id as its title. When the player closes it, it raises in this order
// CurrencyCustomersDisableUpdates, the currency events, MilestoneRewardPresentationEndedEvent,
// ChallengeClaimedEvent and CurrencyCustomersEnableUpdates, and then, when the act id is not empty,
// ActCompletePresentationEndedEvent.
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
}

class GachaScreen final : public ScreenBase
{
public:
    void Close() override;

    const std::string& ActID() const { return m_ActID; }
    const std::vector<std::string>& RewardIDs() const { return m_RewardIDs; }
    std::size_t CardCount() const;

    // Registers the component type "GachaScreen" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::GameObject> m_CardList;
    // A card: a template with a Text on itself or on a child, filled with the reward's name.
    Engine::WeakRef<Engine::GameObject> m_CardPrefab;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    void OnPresentation(const GameEvents::GachaPresentationEvent& e);
    void ClearCards();

    std::vector<std::string> m_RewardIDs;
    std::string m_CatalogProductID;
    std::string m_ActID;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Cards;
    EventManager::EventListenerHandle m_PresentationHandle;
};
