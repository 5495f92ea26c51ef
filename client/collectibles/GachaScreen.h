#pragma once

// GachaScreen: the one screen in which every feature presents what the player has just received. A
// feature raises GachaPresentationEvent (a list of reward ids) or GachaPurchasedEvent (a bought box);
// the screen pushes itself on the event-reward popup layer (half a second later when the record asks
// for a delay) with the init info
//   presentation: [reward ids, "0", "1" for a daily reward else "0", catalog product id, act title]
//   purchase:     [box item id, "1", "0", reward data (JSON array), box type]
// and builds one card (GachaRewardDisplay) per reward from tuning "catalog"."Items": a manager, a boost
// (with a "p/n" counter in a bought box), one card per collectible copy, and one card per other reward
// (the same currency twice is one card with the summed amount). Ids the catalog lacks, and managers the
// current map lacks, get no card (logged); the rest are presented.
//
// The box animation (the Animator on the screen's object) calls OnBoxAnimationStarted, OnBoxLanded,
// OnBoxOpened (which raises GachaBoxOpenedEvent) and OnBoxAnimationEnded; taps are ignored until the
// last, which shows the first card. Each tap (the tap-anywhere target, a boost card's collect button,
// the manager card's close, the back key) hides the card shown and shows the next, and closes the
// screen after the last. Closing raises ActCompletePresentationEndedEvent when an act title was given;
// once popped out the screen refreshes the currency views, ends milestone and challenge presentations,
// runs the daily reward's offers, hands rewarded stations to the station-unlock presentation and
// re-reads the customers served, once per opening.
//
// The screen is made when its layer wakes (its id pre-instantiates it), so that it hears the records
// before it was ever shown.

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
}
namespace GameEvents
{
struct GachaPresentationEvent;
struct GachaPurchasedEvent;
} // namespace GameEvents
namespace QSDK
{
class JSONNode;
}
class GachaRewardDisplay;
class MapStationIconsLookup;
class RarityLookup;
class ScreenIDObject;
class SpriteAssetLookup;
class Station;
class TransformRegistryObject;

class GachaScreen final : public ScreenBase
{
public:
    static inline const AnimationKey BOX_OPENS{"BoxOpens"};
    static inline const AnimationKey BOX_APPEAR{"BoxAppear"};
    static inline const AnimationKey BOX_LANDS{"BoxLands"};
    // The state of the screen's Animator that plays the box.
    static constexpr const char* BOX_STATE = "Open";

    void Close() override;
    void OnAndroidBack() override;

    void OnBoxAnimationStarted();
    void OnBoxLanded();
    void OnBoxOpened();
    void OnBoxAnimationEnded();
    void OnTapped();
    void OnBuyStation(const std::string& stationID, std::int32_t stationIndex);

    static std::vector<std::string> JSONToStringList(const QSDK::JSONNode& array);

    // The reward ids of the opening shown (or last shown), as the init info gave them.
    const std::vector<std::string>& RewardIDs() const { return m_RewardIDs; }
    const std::string& ActID() const { return m_ActID; }
    // Whether the opening shows a bought box (rather than a list of rewards).
    bool ShowsBox() const { return m_ShowsBox; }
    bool CanTap() const { return m_CanTap; }
    // Cards shown so far in this opening.
    std::int32_t TapCount() const { return tapCount; }
    std::size_t CardCount() const;
    // The cards in showing order (none once the screen has popped out).
    std::vector<GachaRewardDisplay*> Cards() const;
    std::size_t QueuedStations() const { return m_UnlockedStationFocusQueue.size(); }

    // Registers the component type "GachaScreen", its fields, its tap and the box animation's events.
    static void RegisterType();

    Engine::WeakRef<TransformRegistryObject> m_UIRegistry;
    Engine::WeakRef<ScreenIDObject> m_StationUnlockPresentation;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectableAssetLookup;
    Engine::WeakRef<MapStationIconsLookup> m_MapStationIconsLookup;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Image> m_GachaBox;
    Engine::WeakRef<Engine::Sprite> m_GachaBoxDefaulImg;
    Engine::WeakRef<Engine::GameObject> m_RewardsContainer;
    Engine::WeakRef<Engine::GameObject> m_RewardPrefab;
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::Color m_DefaultBackingColor = Engine::Color::White();
    Engine::WeakRef<Engine::GameObject> m_TapAnywhere;
    // Plays the box: its state BOX_STATE carries the four events.
    Engine::WeakRef<Engine::Animator> m_BoxAnimator;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    void OnGachaPresentation(const GameEvents::GachaPresentationEvent& e);
    void OnGachaPurchased(const GameEvents::GachaPurchasedEvent& e);
    void PushWith(const ScreenInitInfo& info, bool hasDelay);
    GachaRewardDisplay* MakeCard();
    void ShowCard(GachaRewardDisplay& card);
    void BuildCards(const QSDK::JSONNode& items, bool presentation, const std::string& catalogProductID);
    void ClearCards();

    SpriteAssetLookup* m_StationLookup = nullptr;
    std::vector<Engine::WeakRef<GachaRewardDisplay>> m_RewardItems;
    std::int32_t tapCount = 0;
    bool m_CanTap = false;
    bool m_IsDailyReward = false;
    bool m_UpdateCustomersServed = false;
    bool m_IsSpecialCustomer = false;
    bool m_HasManagerReward = false;
    std::string m_ActID;
    std::deque<Engine::WeakRef<Station>> m_UnlockedStationFocusQueue;
    std::vector<std::string> m_RewardIDs;
    bool m_ShowsBox = false;
    // Set by OnPush, cleared by OnPopOut: the closing side effects run once per opening.
    bool m_Opened = false;
    EventManager::EventListenerHandle m_PresentationHandle;
    EventManager::EventListenerHandle m_PurchasedHandle;
};
