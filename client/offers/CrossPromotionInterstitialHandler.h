#pragma once

// CrossPromotionInterstitialHandler: schedules the full-screen cross promotion. Per step: armed (the
// step's set and its "TimePast" wait), content requested from the content handler
// (GameEvents::CacheCrossPromoAd), then "PopupDisplayConditions" (re-checked every 5 s of real time
// until the first one held), shown (the showing recorded, GameEvents::ShowCrossPromoAd), answered
// (a conversion opens the promoted link; GameEvents::CrossPromotionShown raised once per answer),
// and armed with the next step, until every step is used or the type becomes inactive. A content
// error logs "Failed to cache content: " and leaves the handler idle.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"

#include "qsdk/JSONNode.h"

#include <memory>
#include <string>

namespace GameEvents
{
struct CrossPromotionShown;
}
template <class T> class UnlockConditions;
class ServerTimer;

class CrossPromotionInterstitialHandler final : public Engine::Behaviour
{
public:
    static constexpr const char* CROSS_PROMOTION = "cross_promotion";
    static constexpr const char* INTERSTITIAL_DISPLAY_LOGIC = "InterstitialDisplayLogic";
    static constexpr const char* GET_CROSS_PROMOTION_TYPE_ACTIVE = "GetCrossPromotionTypeActive";
    static constexpr const char* GET_CROSS_PROMOTION_TIMES_SHOWN = "GetCrossPromotionTimesShown";
    static constexpr const char* INTERSTITIAL = "Interstitial";
    static constexpr const char* TIME_PAST = "TimePast";
    static constexpr const char* COMMAND_CROSS_PROMOTION_SHOW_USER = "CommandCrossPromotionShowUser";
    static constexpr const char* COMMAND_CROSS_PROMOTION_CONVERT_USER = "CommandCrossPromotionConvertUser";
    static constexpr const char* URL = "URL";
    static constexpr const char* POPUP_DISPLAY_CONDITIONS = "PopupDisplayConditions";

    CrossPromotionInterstitialHandler();
    ~CrossPromotionInterstitialHandler() override;

    void Initialize();
    void MakeDisplayConditions();
    void ContentPrepareComplete();
    void ContentErrorReceived(const std::string& message);
    void OnAcceptAction(bool accept);
    void ClearUnlockConditions();
    void ClearPopupDisplayConditions();

    bool HasTimer() const { return m_TimeTillShow != nullptr; }
    bool HasUnlockConditions() const { return m_UnlockConditions != nullptr; }
    bool HasPopupDisplayConditions() const { return m_PopupDisplayConditions != nullptr; }
    std::int64_t Wait() const { return m_Wait; }

    // Registers the component type "CrossPromotionInterstitialHandler".
    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    QSDK::JSONNode Logic() const;
    void OnUnlockConditionsMet(const std::string&);
    void OnPopupDisplayConditionsMet(const std::string&);
    void OnCrossPromotionShown(const GameEvents::CrossPromotionShown&);

    std::unique_ptr<ServerTimer> m_TimeTillShow;
    std::unique_ptr<UnlockConditions<std::string>> m_UnlockConditions;
    std::unique_ptr<UnlockConditions<std::string>> m_PopupDisplayConditions;
    float m_CheckThrottle = 5.0f;
    bool m_AwaitingAnswer = false;
    std::int64_t m_Wait = 0;
    EventManager::EventListenerHandle m_ShownHandle;
};
