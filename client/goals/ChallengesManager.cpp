/*
 * Starts, swaps, leaves and completes challenge runs by sending commands to the script and then
 * switching maps. Leaving the run on the current map goes through an exit command, while a run on
 * another map is closed through CompleteChallenge. Completion subscribes to the claim event, and
 * that claim, raised here at once when there are no rewards, takes the player back to the last
 * ordinary map. All state is static, and the challenge-mode flag is refreshed at initialisation,
 * warm boot and map change.
 */
#include "goals/ChallengesManager.h"

#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "tutorials/TutorialManager.h"
#include "world/MapLoader.h"

#include "Engine/Coroutine.h"
#include "Engine/Runtime.h"

namespace
{
// A free function that touches only static members, so the instance is needed just to run the
// coroutine.
Engine::Coroutine OfferNextFrame()
{
    co_await Engine::NextFrame{};
    ChallengesManager::ShowNewChallengeOffer(false);
}
} // namespace

// A replacement switch is used if one is set, otherwise the map loader. With neither, the request
// ends in a log line and the map stays as it is.
void ChallengesManager::SwitchToChallenge(const std::string& mapID, const std::string& challengeID)
{
    if (s_MapSwitch.ToChallenge)
        s_MapSwitch.ToChallenge(mapID, challengeID);
    else if (MapLoader* loader = MapLoader::Instance())
        loader->SwitchToChallenge(mapID, challengeID);
    else
        GameDebug::LogWarning("ChallengesManager: no map loader to start " + challengeID + " on " + mapID);
}

void ChallengesManager::SwitchToMap(const std::string& dataKey)
{
    if (s_MapSwitch.ToMap)
        s_MapSwitch.ToMap(dataKey);
    else if (MapLoader* loader = MapLoader::Instance())
        loader->SwitchToMap(dataKey);
    else
        GameDebug::LogWarning("ChallengesManager: no map loader to take the player to " + dataKey);
}

void ChallengesManager::Initialize()
{
    ++s_InitializeCount;
    if (Engine::Runtime::GetCurrent() != nullptr)
        Instance();
    InitializeChallenges();
    // The optional handle doubles as the "already subscribed" mark, so repeated calls add no
    // second listener. Clean resets it, which lets a later Initialize subscribe again.
    if (!s_WarmBootHandle)
        s_WarmBootHandle = EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
            EventManager::EventDelegate<GameEvents::WarmBootCompleteEvent>(
                &ChallengesManager::OnWarmBootComplete));
    if (!s_MapChangedHandle)
        s_MapChangedHandle = EventManager::AddListener<GameEvents::MapChangedEvent>(
            EventManager::EventDelegate<GameEvents::MapChangedEvent>(&ChallengesManager::OnMapChanged));
}

// IsInChallengeMode returns this stored value, not a fresh look at the current map, so it is only
// as recent as the last refresh.
void ChallengesManager::InitializeChallenges()
{
    m_IsInChallengeMode = MapsTuning::CurrentMapInChallengeMode();
}

// Ends the subscriptions and clears both mode flags. The run count and a replacement map switch
// set through SetMapSwitch survive.
void ChallengesManager::Clean()
{
    RemoveClaimHandle();
    if (s_WarmBootHandle)
        s_WarmBootHandle->Remove();
    if (s_MapChangedHandle)
        s_MapChangedHandle->Remove();
    s_WarmBootHandle.reset();
    s_MapChangedHandle.reset();
    m_IsInChallengeMode = false;
    m_IsLoadingNewChallenge = false;
}

void ChallengesManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    InitializeChallenges();
}

void ChallengesManager::OnMapChanged(const GameEvents::MapChangedEvent&)
{
    InitializeChallenges();
}

bool ChallengesManager::CanShowChallenges(const std::string& mapID)
{
    return QSDK::Plugin::CallQSDKFunction("CanDisplayChallenges", mapID).GetBool();
}

QSDK::JSONNode ChallengesManager::GetChallengeDataForMap(const std::string& mapID)
{
    QSDK::JSONNode data =
        QSDK::Plugin::CallQSDKFunction("HasChallengeDataForMap", mapID, std::string()).GetJSONNode();
    if (data == nullptr || !data.IsValid() || !data.IsObject())
    {
        GameDebug::LogWarning("ChallengesManager: no challenge data for " + mapID);
        return QSDK::JSONNode::ParseJSON(R"({"active": false, "challenge_id": "", "data": null})");
    }
    return data;
}

long long ChallengesManager::TimeUntilEnd(const std::string& challengeMapID)
{
    return QSDK::Plugin::CallQSDKFunction("GetTimeRemainingForChallenge", challengeMapID).GetLong();
}

void ChallengesManager::StartChallengeMode(const std::string& mapID, const std::string& challengeID)
{
    // Set before the switch so that code running during the load can see it. In this class it is
    // cleared by ShowNewChallengeOffer, once past its tutorial check, and by Clean.
    m_IsLoadingNewChallenge = true;
    AnalyticsManager::ChallengeAttemptEvent(challengeID, mapID);
    SwitchToChallenge(mapID, challengeID);
}

// Drops the run kept under challengeMapID, then starts challengeID on mapID. The old run is closed
// first in both branches.
void ChallengesManager::SwitchActiveChallenge(const std::string& challengeMapID, const std::string& mapID,
                                              const std::string& challengeID)
{
    // The player is inside the run being dropped: the exit command ends it without a claim
    // subscription, and no return to the ordinary map is made because the new run loads next.
    if (challengeMapID == MapsTuning::CurrentMapDataID())
    {
        const QSDK::JSONNode answer =
            QSDK::Plugin::CallQSDKFunction("CommandExitActiveChallenge", challengeMapID).GetJSONNode();
        AnalyticsManager::ChallengeCancelledEvent(challengeMapID, answer);
        EventManager::Raise(GameEvents::ChallengeActionTakenEvent());
    }
    else
    {
        // A reward screen of the dropped run would close inside the new one: the claim of a run
        // dropped from outside must not take the player out of the run that replaces it.
        s_SuppressReturn = true;
        // Without rewards, CompleteChallenge raises the claim event inside this call, which is
        // when the suppress flag counts. With rewards the claim would come later, and removing the
        // handle below keeps it from being acted on.
        CompleteChallenge(challengeMapID, true);
        s_SuppressReturn = false;
        RemoveClaimHandle();
    }
    StartChallengeMode(mapID, challengeID);
}

// Leaves a run without starting another. Only a run on the current map switches maps directly
// here; for any other, CompleteChallenge with cancelled set does the work.
void ChallengesManager::ExitChallenge(const std::string& challengeMapID)
{
    if (challengeMapID != MapsTuning::CurrentMapDataID())
    {
        CompleteChallenge(challengeMapID, true);
        return;
    }
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction("CommandExitActiveChallenge", challengeMapID).GetJSONNode();
    AnalyticsManager::ChallengeCancelledEvent(challengeMapID, answer);
    SwitchToMap(MapsTuning::LastNonEventMapDataID());
    EventManager::Raise(GameEvents::ChallengeActionTakenEvent());
}

// Asks the script to close the run and hands out what it returns. The cancelled flag goes to the
// script as 1 or 0.
void ChallengesManager::CompleteChallenge(const std::string& challengeMapID, bool cancelled)
{
    RemoveClaimHandle();
    // Subscribed before the command is sent, because the branch without rewards raises the claim
    // event further down in this same call. The removal just above keeps it to one subscription at
    // a time.
    m_ChallengeClaimHandle = EventManager::AddListener<GameEvents::ChallengeClaimedEvent>(
        EventManager::EventDelegate<GameEvents::ChallengeClaimedEvent>(
            &ChallengesManager::OnChallengeClaimed));

    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction("CommandCompleteChallenge", challengeMapID,
                                                                 static_cast<long long>(cancelled ? 1 : 0))
                                      .GetJSONNode();
    const bool valid = answer != nullptr && answer.IsValid() && answer.IsObject();
    const QSDK::JSONNode rewards = valid ? answer.Get("rewards") : QSDK::JSONNode();
    if (valid && rewards.IsValid() && rewards.IsArray() && rewards.GetChildCount() > 0)
    {
        // The claim event is not raised in this branch: the subscription stays open until the
        // reward screens are done.
        EventManager::Raise(GameEvents::ChallengeRewardPresentationEvent(
            rewards, answer.Get("gold_production"), answer.Get("star_count").GetLong(),
            answer.Get("stars_delta").GetLong()));
        AnalyticsManager::ChallengeCompletedEvent(answer.Get("analytics_data"), rewards);
    }
    else
    {
        if (!valid)
            GameDebug::LogWarning("ChallengesManager: no completion answer for " + challengeMapID +
                                  "; nothing to claim");
        if (valid && answer.HasKey("analytics_data"))
        {
            if (cancelled)
                AnalyticsManager::ChallengeCancelledEvent(challengeMapID, answer.Get("analytics_data"));
            else
                AnalyticsManager::ChallengeCompletedEvent(answer.Get("analytics_data"), QSDK::JSONNode());
        }
        // With nothing to show, the claim is made at once. This also runs after an unusable
        // answer, so a player standing in a run is still taken out of it.
        EventManager::Raise(GameEvents::ChallengeClaimedEvent());
    }
    EventManager::Raise(GameEvents::ChallengeActionTakenEvent());
}

void ChallengesManager::OnChallengeClaimed(const GameEvents::ChallengeClaimedEvent&)
{
    // The subscription ends with its claim wherever it is made: a reward screen closed later inside
    // another run is no claim of this completion.
    const bool inChallenge = MapsTuning::CurrentMapInChallengeMode();
    RemoveClaimHandle();
    // A claim made on an ordinary map moves nobody. The map is asked directly above instead of
    // through the stored flag, and before the handle is dropped.
    if (inChallenge && !s_SuppressReturn)
        SwitchToMap(MapsTuning::LastNonEventMapDataID());
}

// Harmless when there is no subscription, so callers need not check.
void ChallengesManager::RemoveClaimHandle()
{
    if (m_ChallengeClaimHandle)
        m_ChallengeClaimHandle->Remove();
    m_ChallengeClaimHandle.reset();
}

// Asks the script for the start offer of the current map and shows it. overrideCheck skips only
// the tutorial condition.
void ChallengesManager::ShowNewChallengeOffer(bool overrideCheck)
{
    if (!overrideCheck && !TutorialManager::Instance().IsTutorialComplete(CHALLENGES_TUTORIAL))
        return;
    // Cleared before the script is asked, so loading counts as over even when no offer comes back.
    m_IsLoadingNewChallenge = false;
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction("GetChallengeStartOffer", MapsTuning::CurrentMapDataID())
            .GetJSONNode();
    if (answer == nullptr || !answer.IsValid() || !answer.IsObject())
        return;
    const std::string offer = answer.Get("offer_id").GetString();
    const std::string context = answer.Get("context").GetString();
    SalesOffersManager::TriggerOffer(offer, context, false);
    SalesOffersManager::DisplayOffer(offer, context, nullptr, nullptr);
}

void ChallengesManager::ShowNewChallengeOfferDelayed()
{
    // Instance is asked for only when a runtime exists; without one there is no frame to wait for
    // and the offer is shown directly.
    ChallengesManager* instance = Engine::Runtime::GetCurrent() != nullptr ? Instance() : nullptr;
    if (instance != nullptr)
        instance->StartCoroutine(OfferNextFrame());
    else
        ShowNewChallengeOffer(false);
}
