#pragma once

// CrossPromotionButton: the HUD side button that promotes another app. One cycle per life: hidden
// (not interactive) at its first activation; waiting for its step (the step's condition set, the
// "TimePast" wait, and with a similar active interstitial the "RequiredInterstitials" count); loading
// its view from the packaged cross-promotion views; waiting for "ButtonConditions" (re-checked every
// 5 s of real time besides its own events); shown, the showing recorded; and after a press hidden for
// the rest of its life. Within the last showing's "TimeSpan" a new button shows itself again at once
// without recording a showing. A press converts at once (the promoted link opened), or with
// "ConnectToInterstitial" opens the cross-promotion screen whose answer converts; either way
// GameEvents::CrossPromotionShown is raised once per answer.
//
// A type the script reports inactive hides the button and drops its pending sets and its show
// timer, so a timer that runs out later cannot prepare the button again.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Transform;
}
namespace GameEvents
{
struct CrossPromotionShown;
}
template <class T> class UnlockConditions;
class AnimatedButton;
class DynamicListItem;
class ScreenIDObject;
class ServerTimer;

class CrossPromotionButton final : public Engine::Behaviour
{
public:
    static constexpr const char* CROSS_PROMOTION = "cross_promotion";
    static constexpr const char* HUD_BUTTON_DISPLAY_LOGIC = "HudButtonDisplayLogic";
    static constexpr const char* GET_CROSS_PROMOTION_TYPE_ACTIVE = "GetCrossPromotionTypeActive";
    static constexpr const char* GET_CROSS_PROMOTION_TIMES_SHOWN = "GetCrossPromotionTimesShown";
    static constexpr const char* GET_CROSS_PROMOTION_DATA = "GetCrossPromotionData";
    static constexpr const char* IS_CROSS_PROMOTION_SIMILAR_TYPE_ACTIVE = "IsCrossPromotionSimilarTypeActive";
    static constexpr const char* INTERSTITIAL = "Interstitial";
    static constexpr const char* HUD_BUTTON = "HudButton";
    static constexpr const char* TIME_PAST = "TimePast";
    static constexpr const char* TIME_SPAN = "TimeSpan";
    static constexpr const char* CONNECT_TO_INTERSTITIAL = "ConnectToInterstitial";
    static constexpr const char* BUTTON_CONDITIONS = "ButtonConditions";
    static constexpr const char* COMMAND_CROSS_PROMOTION_SHOW_USER = "CommandCrossPromotionShowUser";
    static constexpr const char* COMMAND_CROSS_PROMOTION_CONVERT_USER = "CommandCrossPromotionConvertUser";
    static constexpr const char* URL = "URL";
    static constexpr const char* REQUIRED_INTERSTITIALS = "RequiredInterstitials";
    static constexpr const char* RESOURCES_PATH = "ResourcePath";
    static constexpr const char* ASSET_PATH = "AssetPath";
    static constexpr const char* PREFAB_ID = "PrefabID";
    static constexpr const char* IMAGE_URL = "ImageURL";
    static constexpr const char* IMAGE_URL_ID = "ImageURLID";

    CrossPromotionButton();
    ~CrossPromotionButton() override;

    void Initialize();
    void CheckInterstitials();
    bool WithinCurrentTimeSpan(const std::vector<std::int64_t>& timesShown,
                               const QSDK::JSONNode& displayTimes) const;
    void CacheButton();
    void MakeButtonConditions();
    void OnPress();
    void ConvertUser();
    void OnAcceptAction(bool accept);
    void ClearUnlockConditions();
    void ClearButtonConditions();

    // What tests and the scripted player read.
    bool IsShown() const;
    bool HasTimer() const { return m_TimeTillShow != nullptr; }
    bool HasUnlockConditions() const { return m_UnlockConditions != nullptr; }
    bool HasButtonConditions() const { return m_ButtonConditions != nullptr; }
    bool RequiredInterstitialsMet() const { return m_RequiredInterstitialsFlag; }
    bool WithinTimeSpan() const { return m_WithinTimeSpanFlag; }
    std::int64_t Wait() const { return m_Wait; }

    // Registers the component type "CrossPromotionButton", its fields and "OnPress".
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_CrossPromotionID;
    Engine::WeakRef<Engine::Transform> m_PrefabHolder;
    Engine::WeakRef<AnimatedButton> m_AnimatedButton;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    QSDK::JSONNode Logic() const;
    QSDK::JSONNode Steps() const;
    Engine::Coroutine LoadButton(QSDK::JSONNode buttonData);
    void OnUnlockConditionsMet(const std::string& tutorialID);
    void OnButtonConditionsMet(const std::string& tutorialID);
    void OnCrossPromotionShown(const GameEvents::CrossPromotionShown&);
    void Hide();

    std::unique_ptr<ServerTimer> m_TimeTillShow;
    std::unique_ptr<UnlockConditions<std::string>> m_UnlockConditions;
    std::unique_ptr<UnlockConditions<std::string>> m_ButtonConditions;
    float m_CheckThrottle = 5.0f;
    bool m_WithinTimeSpanFlag = false;
    bool m_RequiredInterstitialsFlag = false;
    bool m_Shown = false;
    bool m_AwaitingAnswer = false;
    std::int64_t m_Wait = 0;
    EventManager::EventListenerHandle m_ShownHandle;
};
