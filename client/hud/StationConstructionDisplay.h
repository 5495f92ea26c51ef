#pragma once

// StationConstructionDisplay: the popup of a station instance under construction, opened by a tap on it
// in the world ("Station": the Station) or by a build-office row (also "ReturnManager" = true). It
// shows a live countdown and offers to take "game"."station_construction"."video_reward_time" seconds
// off by a video (or ad tokens, or at once with an ad pass: the VideoAdPopupBase flow), or to finish
// the construction for premium at the script's price ("GetConstructionSkipCost"). After every reward
// or skip command it raises GameEvents::UpdateStationEvent on the station id's channel, so the station
// reads its new construction state. It closes by itself when the construction ends; once popped out
// it hands the finished stations to the build office (when opened from there) or to the station
// unlock presentation. A refused or unreadable command raises nothing and shows no success.
//
//   popupID->ShowNew(false, {std::string("Station"), Engine::WeakRef<Station>(station)});
//
// "StationFocusQueue" (a std::shared_ptr<StationFocusQueue>) names a queue to fill in place of the
// popup's own.

#include "hud/StationUnlockPresentation.h"
#include "ui/VideoAdPopupBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
}
class MapStationIconsLookup;
class ScreenIDObject;
class SpriteAssetLookup;
class Station;

class StationConstructionDisplay final : public VideoAdPopupBase
{
public:
    static constexpr const char* RETURN_TO_MANAGER = "ReturnManager";
    static constexpr const char* STATION_FOCUS_QUEUE = "StationFocusQueue";
    static constexpr const char* STATION = "Station";
    static constexpr const char* GET_PURCHASE_STATION_CONSTRUCTION_SKIP_COST = "GetConstructionSkipCost";
    static constexpr const char* COMAND_PURCHASE_STATION_CONSTRUCTION_SKIP =
        "CommandPurchaseStationConstructionSkip";
    static constexpr const char* IS_STATION_BUILD_STATE = "IsStationBuildState";
    static constexpr const char* COMMAND_CONSTRUCTION_AD_REWARDED = "CommandStationConstructionAdReward";
    static constexpr const char* CAN_WATCH_CONSTRUCTION_AD = "CanWatchConstructionAd";

    void Close() override;
    void OnPremiumClaim() override;
    // Bound to the watch-video button. With the ad pass owned (outright or for a limited time) the
    // reward is claimed at once, without a video; otherwise the watch-video flow of VideoAdPopupBase
    // (the free-claim item, ad tokens, then a video). A claim that no video earned always sends the
    // reward command, even where the backend grants the rewards of watched videos itself.
    void OnSpeedUp();

    // The stations whose construction has ended while the popup was open, in order.
    const StationFocusQueue& UnlockedStations() const { return *m_UnlockedStationFocusQueue; }

    // Registers the component type "StationConstructionDisplay", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_StationUnlockPresentation;
    Engine::WeakRef<ScreenIDObject> m_ManagerOfficeScreen;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    // The station's icon, from the current map's station icons (the map loader's lookups when unset).
    Engine::WeakRef<Engine::UI::Image> m_execIcon;
    Engine::WeakRef<MapStationIconsLookup> m_MapStationIcons;
    Engine::WeakRef<Engine::UI::Text> m_ConstructionProgress;
    // The reward of a video ("- 30 MINUTES").
    Engine::WeakRef<Engine::UI::Text> m_VideoRewardText;
    // The skip price, and the label beside it.
    Engine::WeakRef<Engine::UI::Text> m_PremiumPrice;
    Engine::WeakRef<Engine::UI::Text> m_PremiumMultiplier;
    // The watch-video button, shown only while "CanWatchConstructionAd" allows a video.
    Engine::WeakRef<Engine::GameObject> m_AltWatchVideoButton;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void Update() override;
    std::string AdPlacement() const override { return "station_construction"; }
    std::string RewardTextFormat() const override;
    bool UseBigNumberForRewards() const override { return false; }
    std::string AdRewardType() const override { return "StationConstructionVideoReward"; }
    std::string CollectStringKey() const override { return "STATION_CONSTRUCTION_POPUP_SPEEDUP"; }
    void OnClaim(bool use_tokens) override;

private:
    // Whole seconds of one video's reward.
    std::int64_t RewardSeconds() const;
    void RaiseStationUpdate() const;
    void RefreshWatchButton();
    void QueueStation();
    // The ad pass, outright or limited, as the ad-pass widget (or without one the assistants) reads it.
    bool AdPassOwned() const;

    // The current map's icons, taken at push.
    SpriteAssetLookup* m_StationIcons = nullptr;
    Engine::WeakRef<Station> m_Station;
    std::string m_StationID;
    std::int32_t m_StationIndex = -1;
    std::shared_ptr<StationFocusQueue> m_UnlockedStationFocusQueue = std::make_shared<StationFocusQueue>();
    bool m_ReturnToManager = false;
    bool m_isClosing = false;
    // Set while a claim that no video earned (the ad pass, the free-claim item) runs.
    bool m_ClaimWithoutVideo = false;
};
