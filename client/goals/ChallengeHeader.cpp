/*
 * Turns game events into progress on the current challenge run. SetData loads the run from the
 * script and has SubscribeGoal pick one listener for the goal's kind; that listener leads to
 * SetProgress, which takes its numbers from GoalValues. A frame after each set-up RefreshData
 * reads the next tier's amount, and until then SetProgress can write the text but not report a
 * tier. A reported tier runs SetData again, so the cycle restarts on the following tier. OnFrame
 * watches the end of the run separately. m_ChallengeOverSwitchingMap is the shared brake:
 * OnActionTaken and OpenConfirm set it, and only SetData clears it.
 */
#include "goals/ChallengeHeader.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "goals/ChallengesManager.h"
#include "goals/GameStatsManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
// Wraps the callable in the delegate type of event E. The returned handle is the means to
// unsubscribe, so the caller has to keep it.
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}

// True for an empty text too, since all_of holds on an empty range. The lambda takes unsigned char
// because isspace is undefined for negative char values.
bool Blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A missing, invalid or non-array node counts as 0 entries, so callers can loop or compare without
// checking the node first.
int CountOf(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsArray() ? static_cast<int>(node.GetChildCount()) : 0;
}

// Asks the manager for any active screen, whereas NoScreenOnPopups looks at the popup layer alone.
// Having no manager counts as no screen.
bool NoScreenShown()
{
    ScreenManager* screens = ScreenManager::Instance();
    return screens == nullptr || screens->ActiveScreen() == nullptr;
}
} // namespace

// Before the boot flow is complete nothing is set up here; the two boot events subscribed in
// AddHandles run CheckIsChallenge later.
void ChallengeHeader::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_LastTierRegistered = -1;
    CheckIsChallenge();
    AddHandles();
}

// On a repeated enable AddHandles returns at once, so SetProgress is what brings the text up to
// date with changes made meanwhile.
void ChallengeHeader::OnEnable()
{
    AddHandles();
    SetProgress();
}

// The listeners capture a bare this, so each handle must be removed before the object goes away.
// The goal listener is kept apart from m_Handles and needs its own Remove.
void ChallengeHeader::OnDestroy()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    m_ThresholdTypeHandles.Remove();
    m_HasThresholdHandle = false;
}

void ChallengeHeader::AddHandles()
{
    // Awake and OnEnable both come here; a filled list means the listeners are already in place,
    // and a second pass would run every reaction twice.
    if (!m_Handles.empty())
        return;
    m_Handles.push_back(Listen<GameEvents::PostColdBootCompleteEvent>(
        [this](const GameEvents::PostColdBootCompleteEvent&) { CheckIsChallenge(); }));
    m_Handles.push_back(Listen<GameEvents::WarmBootCompleteEvent>(
        [this](const GameEvents::WarmBootCompleteEvent&) { CheckIsChallenge(); }));
    m_Handles.push_back(Listen<GameEvents::MapChangedEvent>(
        [this](const GameEvents::MapChangedEvent&)
        {
            // Tier numbers start again in a new run. If tier 0 was the last one reported in the
            // old run, keeping that 0 would stop tier 0 of the new run from being reported.
            m_LastTierRegistered = -1;
            // A disable signal received on the previous map must not keep progress switched off on
            // the new one.
            m_EnableUpdates = true;
            CheckIsChallenge();
        }));
    m_Handles.push_back(Listen<GameEvents::PostOfflineEarnings>([this](const GameEvents::PostOfflineEarnings&)
                                                                { CheckIsChallenge(); }));
    m_Handles.push_back(Listen<GameEvents::ChallengeActionTakenEvent>(
        [this](const GameEvents::ChallengeActionTakenEvent&) { OnActionTaken(); }));
    m_Handles.push_back(Listen<GameEvents::CurrencyCustomersEnableUpdates>(
        [this](const GameEvents::CurrencyCustomersEnableUpdates&)
        {
            // Signals that came while updates were off were dropped by SetProgress, so it runs
            // once here to catch up.
            m_EnableUpdates = true;
            SetProgress();
        }));
    m_Handles.push_back(Listen<GameEvents::CurrencyCustomersDisableUpdates>(
        [this](const GameEvents::CurrencyCustomersDisableUpdates&) { m_EnableUpdates = false; }));
    // Drops any goal listener left from before; SetData subscribes a fresh one when a run is
    // active.
    m_ThresholdTypeHandles.Remove();
    m_HasThresholdHandle = false;
    SetData();
}

void ChallengeHeader::CheckIsChallenge()
{
    if (Engine::GameObject* content = m_Content.Get())
        content->SetActive(ChallengesManager::IsInChallengeMode());
    SetData();
}

// Stops the header at once, then checks a frame later whether the run goes on. Outside a run or on
// an inactive object no check starts, and the next SetData lifts the stop.
void ChallengeHeader::OnActionTaken()
{
    m_ChallengeOverSwitchingMap = true;
    if (!m_ChallengeMapId.empty() && GetGameObject()->GetActiveInHierarchy())
        StartCoroutine(ResumeWhenStillInRun());
}

Engine::Coroutine ChallengeHeader::ResumeWhenStillInRun()
{
    co_await Engine::NextFrame{};
    // An action that switched no map and left the run going (Continue on the row of the run the
    // player is in) is no end: the header goes on counting.
    const MapLoader* loader = MapLoader::Instance();
    const bool switching = loader != nullptr && loader->IsBusy();
    // A cleared flag means SetData has already run during the waited frame, so there is nothing
    // left to resume.
    if (!m_ChallengeOverSwitchingMap || switching || m_ChallengeMapId.empty() ||
        m_ChallengeMapId != MapsTuning::CurrentMapDataID() || !MapsTuning::CurrentMapInChallengeMode())
        co_return;
    // The map can still be current while the script no longer holds tuning for the run; the header
    // then stays stopped.
    const QSDK::JSONNode run =
        QSDK::Plugin::CallQSDKFunction("GetChallengeTuningAndData", m_ChallengeMapId).GetJSONNode();
    if (run == nullptr || !run.IsValid() || !run.HasKey("tuning"))
        co_return;
    SetData();
}

// Rebuilds the state from the script's answer. It runs on boot, map change, offline earnings,
// resume and after each reported tier, so it must stay correct when repeated within the same run.
void ChallengeHeader::SetData()
{
    m_ChallengeOverSwitchingMap = false;
    m_ProgressUnformattedString.clear();
    if (!ChallengesManager::IsInChallengeMode())
    {
        // The empty run id is what idles the header: OnFrame and SetProgress both return on it,
        // even though the goal listener may still be subscribed.
        m_MapId.clear();
        m_ChallengeMapId.clear();
        m_ChallengeId.clear();
        m_ChallengeConditionType.clear();
        m_ChallengeTuning = QSDK::JSONNode();
        return;
    }
    m_ChallengeMapId = MapsTuning::CurrentMapDataID();
    const long long t = ChallengesManager::TimeUntilEnd(m_ChallengeMapId);
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction("GetChallengeTuningAndData", m_ChallengeMapId).GetJSONNode();
    if (answer == nullptr || !answer.IsValid() || !answer.IsObject() || !answer.HasKey("tuning") ||
        !answer.Get("tuning").IsObject())
    {
        GameDebug::LogWarning("ChallengeHeader: no challenge tuning for the run " + m_ChallengeMapId);
        return;
    }
    m_ChallengeTuning = answer.Get("tuning");
    m_ChallengeId = answer.Get("challenge_id").GetString();
    m_MapId = answer.Get("map_id").GetString();
    // The stored value plus one serves both as the number of tiers reached and as the index of the
    // next one in "conditions". A stored 1 gives 2: two tiers are done and conditions[2] comes
    // next.
    m_NumTiersReached = static_cast<int>(answer.Get({"team_doc_data", "tiers_completed"}).GetLong()) + 1;

    // A negative time left is shown as zero here; ending the run is left to OnFrame. The prefix is
    // missing from this text, so OnFrame sees a difference and writes the full one.
    m_ShownTimer = TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(std::max(0LL, t)), false);
    if (Engine::UI::Text* timer = m_ChallengeTimer.Get())
        timer->SetText(m_ShownTimer);
    m_TimerPrefix = LocalizationManager::Get("ENDS_IN_LABEL");
    const std::string name = LocalizationManager::Get(m_ChallengeId + "_TITLE");
    if (Engine::UI::Text* text = m_ChallengeName.Get())
        text->SetText(name);
    if (Engine::UI::Text* text = m_ChallengeNameShadow.Get())
        text->SetText(name);

    m_ProgressUnformattedString =
        LocalizationManager::Get(m_ChallengeTuning.Get("progress_description").GetString());
    const QSDK::JSONNode conditions = m_ChallengeTuning.Get("conditions");
    m_TotalTierCount = CountOf(conditions);
    if (m_TotalTierCount == 0)
        GameDebug::LogWarning("ChallengeHeader: the challenge " + m_ChallengeId +
                              " has no \"conditions\"; no tier can be reached");
    // The last entry's count is taken as the goal of the whole challenge, which the progress text
    // counts down to.
    m_FinalTierAmount = m_TotalTierCount > 0
                            ? static_cast<int>(conditions.Get(m_TotalTierCount - 1).Get("count").GetLong())
                            : 0;
    // Until the one-frame refresh, no tier amount is known: nothing is reported as reached before it.
    m_NextTierAmount = 0;
    m_HasNextTier = false;
    if (GetGameObject()->GetActiveInHierarchy())
        StartCoroutine(RefreshNextFrame());

    m_ChallengeConditionType = m_ChallengeTuning.Get("condition_type").GetString();
    m_ChallengeStationID.clear();
    m_UpgradeKeys.clear();
    // Must come after the tier counts and the condition type are set: SubscribeGoal branches on
    // the type, and CalculateUpgradeLevelCount indexes "conditions" with the counts.
    SubscribeGoal();
}

// Keeps one goal listener at a time by removing the old one first. The kinds handled here must
// match those in GoalValues: a kind known only here would get its signals but always count 0.
void ChallengeHeader::SubscribeGoal()
{
    m_ThresholdTypeHandles.Remove();
    m_HasThresholdHandle = true;
    const std::string& kind = m_ChallengeConditionType;
    const std::string station = m_ChallengeTuning.HasKey("station_id")
                                    ? m_ChallengeTuning.Get("station_id").GetString()
                                    : std::string();
    if (kind == "UpgradesPurchased" || kind == "StationsOwned")
    {
        m_ThresholdTypeHandles = Listen<GameEvents::UpdateStationEvent>(
            [this](const GameEvents::UpdateStationEvent&) { SetProgress(); });
    }
    else if (kind == "UpgradeLevel")
    {
        m_ChallengeStationID = station;
        const QSDK::JSONNode keys = m_ChallengeTuning.Get("upgrade_keys");
        for (int i = 0; i < CountOf(keys); ++i)
            if (keys.Get(i).IsString())
                m_UpgradeKeys.push_back(keys.Get(i).GetString());
        // Counts once now, because GoalValues only returns the stored totals for this kind and the
        // first event may come much later.
        CalculateUpgradeLevelCount();
        m_ThresholdTypeHandles = Listen<GameEvents::UpdateStationEvent>(
            [this](const GameEvents::UpdateStationEvent&)
            {
                // The totals must be fresh before SetProgress reads them. SetProgress stays last
                // because it can reach SetData and replace this very listener while it runs.
                CalculateUpgradeLevelCount();
                SetProgress();
            });
    }
    else if (kind == "ActivateManagerPower")
    {
        m_ThresholdTypeHandles = Listen<GameEvents::ManagersDataChanged>(
            [this](const GameEvents::ManagersDataChanged&) { SetProgress(); });
    }
    else if (kind == "ManagersOwned" || kind == "ManagerLevel")
    {
        m_ThresholdTypeHandles = Listen<GameEvents::ManagerAvailabilityChanged>(
            [this](const GameEvents::ManagerAvailabilityChanged&) { SetProgress(); });
    }
    else if (kind == "CustomersServed")
    {
        m_ChallengeStationID = station;
        // No station and "All" both mean every customer. "Special" has its own event, and any
        // other value is taken as a station id.
        if (station.empty() || station == "All")
            m_ThresholdTypeHandles = Listen<GameEvents::CustomersServedUpdatedEvent>(
                [this](const GameEvents::CustomersServedUpdatedEvent&) { DelayedCheck(); });
        else if (station == "Special")
            m_ThresholdTypeHandles = Listen<GameEvents::SpecialCustomersServedUpdatedEvent>(
                [this](const GameEvents::SpecialCustomersServedUpdatedEvent&) { DelayedCheck(); });
        else
            m_ThresholdTypeHandles = Listen<GameEvents::CustomersInStationUpdatedEvent>(
                [this](const GameEvents::CustomersInStationUpdatedEvent& e)
                {
                    if (e.station_id == m_ChallengeStationID)
                        DelayedCheck();
                });
    }
    else if (kind == "MoviesShown")
    {
        m_ChallengeStationID = station;
        m_ThresholdTypeHandles = Listen<GameEvents::MoviesShownUpdatedEvent>(
            [this](const GameEvents::MoviesShownUpdatedEvent& e)
            {
                // An empty station id accepts showings from any station; GoalValues then reads the
                // "All" entry.
                if (m_ChallengeStationID.empty() || e.station_id == m_ChallengeStationID)
                    DelayedCheck();
            });
    }
    else
    {
        // "CurrencyRegular" is the one expected kind in this branch. An unknown kind also listens
        // to currency, but GoalValues returns 0 for it.
        if (kind != "CurrencyRegular")
            GameDebug::LogWarning("ChallengeHeader: the challenge " + m_ChallengeId +
                                  " counts an unknown goal \"" + kind + "\"; its progress stays 0");
        m_ThresholdTypeHandles = Listen<GameEvents::CurrencyUpdated>(
            [this](const GameEvents::CurrencyUpdated&) { SetProgress(); });
    }
}

bool ChallengeHeader::NoScreenOnPopups()
{
    ScreenManager* screens = ScreenManager::Instance();
    const IScreenHandler* popups = screens != nullptr ? screens->Popups() : nullptr;
    return popups == nullptr || popups->ActiveScreen() == nullptr;
}

// Puts the check off while a popup is open, so that a tier is not reported behind it. Several
// signals may each start a wait; m_LastTierRegistered keeps the tier from being reported more than
// once.
void ChallengeHeader::DelayedCheck()
{
    if (NoScreenOnPopups())
    {
        SetProgress();
        return;
    }
    if (GetGameObject()->GetActiveInHierarchy())
        StartCoroutine(CheckWhenNoPopup());
}

Engine::Coroutine ChallengeHeader::CheckWhenNoPopup()
{
    while (!NoScreenOnPopups())
        co_await Engine::NextFrame{};
    // The run may have ended or been stopped during the wait; SetProgress tests for that itself.
    SetProgress();
}

Engine::Coroutine ChallengeHeader::RefreshNextFrame()
{
    co_await Engine::NextFrame{};
    RefreshData();
}

void ChallengeHeader::RefreshData()
{
    // An action may have been taken in the frame between SetData and this call; the amounts then
    // stay unread until the next set-up.
    if (m_ChallengeOverSwitchingMap || m_ChallengeTuning == nullptr || !m_ChallengeTuning.IsValid())
        return;
    const QSDK::JSONNode conditions = m_ChallengeTuning.Get("conditions");
    m_NextTierAmount = 0;
    if (m_NumTiersReached < m_TotalTierCount)
    {
        m_NextTierAmount = static_cast<int>(conditions.Get(m_NumTiersReached).Get("count").GetLong());
        m_HasNextTier = true;
        // Reports at once if this tier is already reached, so tiers passed together are reported
        // one after another. With counts 10, 20, 30 and a value of 25, tier 0 is reported, then
        // tier 1 after the next refresh, and it stops at 30.
        SetProgress();
    }
    else if (m_TotalTierCount > 0)
    {
        // With every tier reached the last amount stays as the next one. No report is left to
        // make; OnFrame opens the claim.
        m_NextTierAmount = static_cast<int>(conditions.Get(m_TotalTierCount - 1).Get("count").GetLong());
        m_HasNextTier = true;
    }
}

// The first value is measured against the final tier and feeds the text, the second against the
// next tier and decides the report. They differ only for "UpgradeLevel", where each tier can ask
// for another level.
std::pair<double, double> ChallengeHeader::GoalValues() const
{
    const std::string& kind = m_ChallengeConditionType;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    double v = 0.0;
    if (kind == "UpgradesPurchased")
        v = MapsTuning::UpgradesBought();
    else if (kind == "UpgradeLevel")
        return {static_cast<double>(m_TotalUpgradeLevel), static_cast<double>(m_NextTotalUpgradeLevel)};
    else if (kind == "ActivateManagerPower")
        v = static_cast<double>(
            QSDK::Plugin::CallQSDKFunction("GetMapStats", std::string("activateManagerPower")).GetLong());
    else if (kind == "StationsOwned")
        v = MapsTuning::AllStationOwned();
    else if (kind == "ManagersOwned")
        v = map != nullptr ? static_cast<double>(map->GetAllOwnedManagerIDs().size()) : 0.0;
    else if (kind == "ManagerLevel")
    {
        const QSDK::JSONNode conditions = m_ChallengeTuning.Get("conditions");
        // Clamped to the last tier once all are reached: with 3 tiers and 3 reached, index 2 is
        // used. Without tiers the index is -1 and the required level falls back to 0.
        const int tier = std::min(m_NumTiersReached, m_TotalTierCount - 1);
        const long long level = tier >= 0 ? conditions.Get(tier).Get("level").GetLong() : 0;
        if (map != nullptr)
            for (const std::string& id : map->GetAllOwnedManagerIDs())
                if (const MapsTuning::Manager* manager = map->GetManager(id);
                    manager != nullptr && manager->GetManagerStats().Level >= level)
                    v += 1.0;
    }
    else if (kind == "CustomersServed")
    {
        if (map != nullptr)
        {
            if (m_ChallengeStationID.empty() || m_ChallengeStationID == "All")
                v = map->NumberOfCustomersServed();
            else if (m_ChallengeStationID == "Special")
                v = map->NumberOfSpecialCustomersServed();
            else if (const auto& table = map->NumberOfCustomersInStation(); table.has_value())
                if (const auto found = table->find(m_ChallengeStationID); found != table->end())
                    v = found->second;
        }
    }
    else if (kind == "MoviesShown")
    {
        if (map != nullptr)
            if (const auto& table = map->NumberOfMoviesShown(); table.has_value())
                if (const auto found =
                        table->find(m_ChallengeStationID.empty() ? "All" : m_ChallengeStationID);
                    found != table->end())
                    v = found->second;
    }
    else if (kind == "CurrencyRegular")
        v = static_cast<double>(QSDK::Plugin::CallQSDKFunction("GetCurrencyEarnedInChallenge",
                                                               m_ChallengeMapId, std::string("Regular"))
                                    .GetLong());
    return {v, v};
}

// Writes what is missing to the final tier, then reports the next tier if its amount is reached.
// With a final amount of 50 and a next one of 20, a value of 25 shows 25 and reports the tier.
void ChallengeHeader::SetProgress()
{
    if (!m_EnableUpdates || m_ChallengeOverSwitchingMap || Blank(m_ChallengeMapId))
        return;
    const auto [v, w] = GoalValues();
    // The difference is held at zero, so passing the final amount never shows a negative number.
    if (Engine::UI::Text* text = m_ProgressText.Get())
        text->SetText(StringExtension::FormatSafe(
            m_ProgressUnformattedString, BigNumber(std::max(0.0, m_FinalTierAmount - v)).ToString()));
    // A tier is reported once it is really reached: not before the refresh has read the next tier.
    if (!m_HasNextTier || m_NextTierAmount - w > 0)
        return;
    if (m_NumTiersReached < m_TotalTierCount && m_NumTiersReached != m_LastTierRegistered)
    {
        // Noted before the command runs, so that a signal raised during the call cannot report the
        // same tier again.
        m_LastTierRegistered = m_NumTiersReached;
        const QSDK::JSONNode answer =
            QSDK::Plugin::CallQSDKFunction("CommandCheckChallengeProgress", m_ChallengeMapId).GetJSONNode();
        if (answer != nullptr && answer.IsValid() && answer.IsObject())
            AnalyticsManager::ChallengeGoalCompleteEvent(m_ChallengeMapId, answer);
        if (m_ChallengeConditionType == "UpgradeLevel")
            CalculateUpgradeLevelCount();
        // Reads the tier count back from the script instead of raising it here, and closes
        // reporting until the next refresh.
        SetData();
    }
}

// Counts station and upgrade-key pairs at or above the level of the final tier and of the next
// tier. With levels 10 (final) and 5 (next), one key and two stations at 6 and 10, the totals are
// 1 and 2.
void ChallengeHeader::CalculateUpgradeLevelCount()
{
    m_TotalUpgradeLevel = 0;
    m_NextTotalUpgradeLevel = 0;
    const QSDK::JSONNode conditions = m_ChallengeTuning.Get("conditions");
    if (m_TotalTierCount <= 0)
        return;
    const long long finalLevel = conditions.Get(m_TotalTierCount - 1).Get("level").GetLong();
    // Once all tiers are reached the index is held at the last one, so both totals use the same
    // level.
    const long long nextLevel =
        conditions.Get(std::min(m_TotalTierCount - 1, m_NumTiersReached)).Get("level").GetLong();
    const int n = GameStatsManager::GetStationCount(m_ChallengeStationID);
    for (const std::string& key : m_UpgradeKeys)
        for (int i = 0; i < n; ++i)
        {
            const int level = GameStatsManager::GetStationUpgradeLevel(m_ChallengeStationID, i, key);
            if (level >= finalLevel)
                ++m_TotalUpgradeLevel;
            if (level >= nextLevel)
                ++m_NextTotalUpgradeLevel;
        }
}

void ChallengeHeader::Update()
{
    OnFrame();
}

void ChallengeHeader::OnFrame()
{
    if (m_ChallengeOverSwitchingMap || m_ChallengeMapId.empty())
        return;
    const long long t = ChallengesManager::TimeUntilEnd(m_ChallengeMapId);
    // While a screen is open this is tried again each frame. OpenConfirm then sets the flag tested
    // at the top, which keeps a second confirm from opening.
    if (t <= 0)
    {
        // One reached tier is enough for a claim: time running out at 1 of 3 opens "Claim", at 0
        // of 3 "Complete".
        if (NoScreenShown())
            OpenConfirm(m_NumTiersReached > 0 ? "Claim" : "Complete");
        return;
    }
    std::string text = m_TimerPrefix;
    text += TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(t), false);
    if (text != m_ShownTimer)
    {
        m_ShownTimer = std::move(text);
        if (Engine::UI::Text* timer = m_ChallengeTimer.Get())
            timer->SetText(m_ShownTimer);
    }
    // Without the first test a challenge with no tiers would match as 0 of 0 and ask for a claim
    // at once.
    if (m_TotalTierCount > 0 && m_NumTiersReached == m_TotalTierCount && NoScreenShown())
        OpenConfirm("Claim");
}

void ChallengeHeader::OpenConfirm(const char* type)
{
    // Set before the checks below, so that a missing screen manager or popup id is logged once and
    // not on every frame.
    m_ChallengeOverSwitchingMap = true;
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || m_ActionConfirmID.Get() == nullptr)
    {
        GameDebug::LogWarning("ChallengeHeader: no confirm to open at the end of the run " +
                              m_ChallengeMapId);
        return;
    }
    // Names and values alternate, and the names must equal the constants in
    // ChallengeActionConfirm. "MapID" is the map the challenge belongs to, "ChallengeMapID" the
    // run itself.
    screens->PushNewPopup(m_ActionConfirmID.Get(),
                          {std::string("ConfirmType"), std::string(type), std::string("MapID"), m_MapId,
                           std::string("ChallengeID"), m_ChallengeId, std::string("ChallengeMapID"),
                           m_ChallengeMapId});
}

// Passes map id, challenge id and this challenge's own state, in that order. If the script gives
// no usable state, an empty node takes its place.
void ChallengeHeader::OnInfoTapped()
{
    const QSDK::JSONNode state =
        QSDK::Plugin::CallQSDKFunction("GetChallengesStateForMap", m_MapId).GetJSONNode();
    ScreenIDObject* goals = m_GoalsDisplay.Get();
    if (goals == nullptr)
        return;
    // The goals screen is shown on the layer its id names (its popup layer in this game).
    goals->Show({m_MapId, m_ChallengeId,
                 state != nullptr && state.IsValid() && state.IsObject() ? state.Get(m_ChallengeId)
                                                                         : QSDK::JSONNode()});
}

// Binds the object references and the tap handler to text names. Whatever refers to them by name
// depends on these strings, so they must change together. The run state is left out, since SetData
// rebuilds it.
void ChallengeHeader::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ChallengeHeader>("ChallengeHeader")
        .Field("m_GoalsDisplay", &ChallengeHeader::m_GoalsDisplay)
        .Field("m_ActionConfirmID", &ChallengeHeader::m_ActionConfirmID)
        .Field("m_Content", &ChallengeHeader::m_Content)
        .Field("m_ChallengeName", &ChallengeHeader::m_ChallengeName)
        .Field("m_ChallengeNameShadow", &ChallengeHeader::m_ChallengeNameShadow)
        .Field("m_ChallengeTimer", &ChallengeHeader::m_ChallengeTimer)
        .Field("m_ProgressText", &ChallengeHeader::m_ProgressText);
    Engine::UI::EventMethodRegistry::Register<ChallengeHeader>("OnInfoTapped",
                                                               &ChallengeHeader::OnInfoTapped);
}
