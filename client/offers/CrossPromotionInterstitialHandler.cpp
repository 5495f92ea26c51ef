/*
 * Runs the interstitial as a cycle driven by Update and by callbacks, with the state held in which
 * pointers are set. Initialize sets the timer and perhaps an unlock rule; Update requests content
 * once the rule is gone and the timer has elapsed. Prepared content leads to the popup rule, whose
 * callback raises the show event, and the answer to that calls Initialize for the next step. With
 * all three pointers null the handler is idle, or waiting for content or an answer.
 */
#include "offers/CrossPromotionInterstitialHandler.h"

#include "boot/GameManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/ServerTimer.h"
#include "offers/CrossPromotionLinks.h"
#include "offers/CrossPromotionSchedule.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "tuning/UnlockConditions.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/WeakRef.h"

namespace
{
bool BootflowComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}
} // namespace

// Defaulted here rather than in the header, which only forward-declares ServerTimer and
// UnlockConditions; the unique_ptr members need the complete types to delete them.
CrossPromotionInterstitialHandler::CrossPromotionInterstitialHandler() = default;
CrossPromotionInterstitialHandler::~CrossPromotionInterstitialHandler() = default;

QSDK::JSONNode CrossPromotionInterstitialHandler::Logic() const
{
    return GameManager::GetTuning(CROSS_PROMOTION).Get(INTERSTITIAL_DISPLAY_LOGIC);
}

void CrossPromotionInterstitialHandler::Start()
{
    // Without a finished boot flow the handler neither arms a step nor listens for showings, and
    // Update finds no timer to act on.
    if (!BootflowComplete())
        return;
    Initialize();
    m_ShownHandle =
        EventManager::AddListener(this, &CrossPromotionInterstitialHandler::OnCrossPromotionShown);
}

void CrossPromotionInterstitialHandler::OnDestroy()
{
    // The rules hold callbacks that capture a plain this, so they are cleared before the component
    // goes away.
    EventManager::RemoveListener(m_ShownHandle);
    ClearUnlockConditions();
    ClearPopupDisplayConditions();
}

void CrossPromotionInterstitialHandler::Initialize()
{
    if (!CrossPromotionSchedule::TypeActive(INTERSTITIAL))
        return;
    QSDK::JSONNode logic = Logic();
    // Missing or malformed logic becomes an invalid node, which counts as zero steps: Arm then
    // returns no timer and the handler stays idle.
    QSDK::JSONNode steps =
        logic.IsValid() && logic.IsObject() && logic.HasKey(UnlockConditions<>::UNLOCK_CONDITIONS)
            ? logic.Get(UnlockConditions<>::UNLOCK_CONDITIONS)
            : QSDK::JSONNode();
    ClearUnlockConditions();
    CrossPromotionSchedule::Armed armed =
        CrossPromotionSchedule::Arm(INTERSTITIAL, steps, CrossPromotionSchedule::TimesShown(INTERSTITIAL),
                                    [this](const std::string& id) { OnUnlockConditionsMet(id); });
    m_TimeTillShow = std::move(armed.Timer);
    m_UnlockConditions = std::move(armed.Pending);
    m_Wait = armed.Wait;
}

void CrossPromotionInterstitialHandler::Update()
{
    // A null unlock rule means the conditions are met or there was nothing to wait for; the timer
    // is what tells an armed step from an idle handler.
    if (m_UnlockConditions == nullptr && m_TimeTillShow != nullptr && m_TimeTillShow->Elapsed() &&
        m_PopupDisplayConditions == nullptr)
    {
        // Dropped before the request is raised, so later frames do not ask again. After a content
        // error it stays null until Initialize arms a step.
        m_TimeTillShow.reset();
        // Preparation can finish after this component is destroyed, so the callbacks hold a weak
        // reference and do nothing once it is gone.
        Engine::WeakRef<CrossPromotionInterstitialHandler> self = this;
        EventManager::Raise(GameEvents::CacheCrossPromoAd(
            true, INTERSTITIAL,
            [self]
            {
                if (CrossPromotionInterstitialHandler* handler = self.Get())
                    handler->ContentPrepareComplete();
            },
            [self](const std::string& message)
            {
                if (CrossPromotionInterstitialHandler* handler = self.Get())
                    handler->ContentErrorReceived(message);
            }));
    }
    if (m_PopupDisplayConditions != nullptr && m_CheckThrottle > 0.0f)
    {
        m_CheckThrottle -= Engine::Time::GetUnscaledDeltaTime();
        if (m_CheckThrottle <= 0.0f)
        {
            // Adding 5 instead of assigning it carries the overshoot over: -0.02 becomes about
            // 4.98. The refill comes before Check, because Check may run
            // OnPopupDisplayConditionsMet, whose throttle of 0 has to stand; at 0 this block no
            // longer runs.
            m_CheckThrottle += 5.0f;
            m_PopupDisplayConditions->Check();
        }
    }
}

void CrossPromotionInterstitialHandler::ContentPrepareComplete()
{
    MakeDisplayConditions();
}

void CrossPromotionInterstitialHandler::ContentErrorReceived(const std::string& message)
{
    Engine::Debug::LogError("Failed to cache content: " + message);
}

void CrossPromotionInterstitialHandler::MakeDisplayConditions()
{
    ClearPopupDisplayConditions();
    QSDK::JSONNode logic = Logic();
    QSDK::JSONNode conditions = logic.IsValid() && logic.IsObject() && logic.HasKey(POPUP_DISPLAY_CONDITIONS)
                                    ? logic.Get(POPUP_DISPLAY_CONDITIONS)
                                    : QSDK::JSONNode();
    // Kept in a local until the check returns, because the callback clears the member. A true
    // result means there is nothing left to wait for, so the rule is discarded with the local.
    std::unique_ptr<UnlockConditions<std::string>> rule;
    if (!UnlockConditions<std::string>::CheckConditions(
            INTERSTITIAL, conditions, [this](const std::string& id) { OnPopupDisplayConditionsMet(id); },
            rule))
        m_PopupDisplayConditions = std::move(rule);
}

void CrossPromotionInterstitialHandler::OnUnlockConditionsMet(const std::string&)
{
    ClearUnlockConditions();
}

void CrossPromotionInterstitialHandler::OnPopupDisplayConditionsMet(const std::string&)
{
    m_CheckThrottle = 0.0f;
    ClearPopupDisplayConditions();
    // Records the showing and also returns the promotion data that the screen will display, so it
    // has to come before the show event.
    const QSDK::JSONNode data =
        QSDK::Plugin::CallQSDKFunction(COMMAND_CROSS_PROMOTION_SHOW_USER, INTERSTITIAL).GetJSONNode();
    // Set before the event is raised: an answer that arrives during Raise would otherwise be
    // ignored by OnAcceptAction.
    m_AwaitingAnswer = true;
    Engine::WeakRef<CrossPromotionInterstitialHandler> self = this;
    EventManager::Raise(GameEvents::ShowCrossPromoAd(
        true, INTERSTITIAL,
        [self](bool accept)
        {
            if (CrossPromotionInterstitialHandler* handler = self.Get())
                handler->OnAcceptAction(accept);
        },
        data));
}

void CrossPromotionInterstitialHandler::OnAcceptAction(bool accept)
{
    // One answer per showing: a second call for the same showing changes nothing.
    if (!m_AwaitingAnswer)
        return;
    m_AwaitingAnswer = false;
    if (accept)
    {
        const QSDK::JSONNode answer =
            QSDK::Plugin::CallQSDKFunction(COMMAND_CROSS_PROMOTION_CONVERT_USER, INTERSTITIAL,
                                           CrossPromotionSchedule::PLATFORM)
                .GetJSONNode();
        const QSDK::JSONNode url =
            answer != nullptr && answer.IsValid() && answer.IsObject() && answer.HasKey(URL)
                ? answer.Get(URL)
                : QSDK::JSONNode();
        // The conversion is reported to analytics only when the link was really opened; a missing,
        // blank or refused link reports nothing, but the cycle below goes on.
        if (CrossPromotionLinks::OpenPromotedLink(url, "interstitial cross promotion"))
            AnalyticsManager::CrossPromotionInterstitialConverted(INTERSTITIAL);
    }
    // Raised for a refusal as well as an acceptance. OnCrossPromotionShown listens to this event
    // too and clears the schedule if the type has become inactive, in which case Initialize
    // returns at its first check. Otherwise Initialize reads the showings again and arms the next
    // step.
    EventManager::Raise(GameEvents::CrossPromotionShown());
    Initialize();
}

void CrossPromotionInterstitialHandler::OnCrossPromotionShown(const GameEvents::CrossPromotionShown&)
{
    // While the type is still active, the armed step is left as it is.
    if (CrossPromotionSchedule::TypeActive(INTERSTITIAL))
        return;
    m_TimeTillShow.reset();
    ClearUnlockConditions();
    ClearPopupDisplayConditions();
}

void CrossPromotionInterstitialHandler::ClearUnlockConditions()
{
    CrossPromotionSchedule::Drop(m_UnlockConditions);
}

void CrossPromotionInterstitialHandler::ClearPopupDisplayConditions()
{
    CrossPromotionSchedule::Drop(m_PopupDisplayConditions);
}

void CrossPromotionInterstitialHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionInterstitialHandler>(
        "CrossPromotionInterstitialHandler");
}
