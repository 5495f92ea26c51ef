// The scripted player on a live-event map, once it has entered one: it plays on (the park earns, the
// other watches keep claiming what the park offers) and reads the event header's countdown and
// "value/next" text. Each milestone the header claims opens the reward-opening screen, whose cards the
// player taps through, or for a boost the reward-info popup, which it closes (`milestone <i> of <key>
// presented (<reward ids>)`, "event milestones claimed").
// Once every milestone is claimed, or none came for a few minutes of play, it goes back to its normal
// map through the global menu's map selection. On a leaderboard event's map it plays on for its board
// until the event's end takes the game back by itself.

#include "ScriptedPlayer.h"

#include "events/EventHeader.h"
#include "events/EventsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* EVENT_HEADER = "EventHeader/Content";                   // view path
constexpr const char* EVENT_TIMER = "EventHeader/Content/TimerBacking/Timer"; // view path
constexpr const char* EVENT_PROGRESS = "EventHeader/Content/ProgressText";    // view path
constexpr const char* MAP_SELECTION = "GlobalMenu/Theatres";                  // registry path
// Without a new milestone for this many of the player's waits, it stops playing the event.
constexpr int EVENT_WAITS = 4;

const EventHeader* Header()
{
    return Engine::FindObjectOfType<EventHeader>(true);
}

std::string RewardIds(const std::string& key, int index)
{
    const QSDK::JSONNode rewards =
        QSDK::Plugin::CallQSDKFunction("GetEventMilestoneRewards", key, static_cast<std::int64_t>(index)).GetJSONNode();
    std::string ids;
    for (int i = 0; rewards != nullptr && rewards.IsArray() && i < rewards.GetChildCount(); ++i)
        if (rewards.Get(i).IsString())
            ids += (ids.empty() ? "" : ", ") + rewards.Get(i).GetString();
    return ids;
}
} // namespace

bool ScriptedPlayer::WatchEventMap()
{
    const auto next = [this](EventMapState state)
    {
        m_EventMapState = state;
        m_EventWaited = 0;
    };
    const auto wait = [this](const std::string& waitingFor)
    {
        if (++m_EventWaited > m_WaitFrames)
            Fail(waitingFor);
        return true;
    };
    const auto pressable = [](const std::string& registryPath)
    { return TapDriver::CheckRegistered(registryPath).Pressable; };
    const auto tap = [this](const std::string& registryPath)
    {
        if (const TapOutcome outcome = m_Driver.TapRegistered(registryPath); !outcome)
        {
            m_Failure = outcome.Reason;
            Print("gave up: " + m_Failure);
            return false;
        }
        return true;
    };
    const bool onEventMap = TapDriver::Shown(EVENT_HEADER);
    const EventHeader* header = Header();
    switch (m_EventMapState)
    {
    case EventMapState::Idle:
        if (!onEventMap || header == nullptr || header->EventKey().empty())
            return false;
        m_EventKey = header->EventKey();
        m_EventHome = MapsTuning::LastNonEventMapDataID();
        m_EventMilestonesSeen = header->NumMilestonesReached();
        m_EventIdleFrames = 0;
        m_EventHasBoard = EventsManager::IsInEventLeaderboard(EventsManager::GetEventTuningNode(m_EventKey));
        Print("plays on the event map of " + m_EventKey + ": ends in " + PlainText(TapDriver::TextAt(EVENT_TIMER)) +
              ", progress " + PlainText(TapDriver::TextAt(EVENT_PROGRESS)) +
              (m_EventHasBoard ? ", on a leaderboard" : ""));
        next(EventMapState::Playing);
        return false;
    case EventMapState::Playing:
    {
        if (!onEventMap)
        {
            // The event's end took the game back to a normal map by itself.
            Print("left the event map of " + m_EventKey + " at its end");
            next(EventMapState::Back);
            return true;
        }
        const int reached = header != nullptr ? header->NumMilestonesReached() : m_EventMilestonesSeen;
        if ((TapDriver::Shown(REWARDS_SCREEN) || TapDriver::Shown(REWARD_INFO_SCREEN)) &&
            reached > m_EventMilestonesSeen)
        {
            m_EventMilestonesSeen = reached;
            ++m_Counts[EVENT_MILESTONES];
            m_EventIdleFrames = 0;
            Print("milestone " + std::to_string(reached - 1) + " of " + m_EventKey + " presented (" +
                  RewardIds(m_EventKey, reached - 1) + "); the header reads " +
                  PlainText(TapDriver::TextAt(EVENT_PROGRESS)));
            next(EventMapState::Presenting);
            return true;
        }
        // A leaderboard event is played for its board until its end takes the game back.
        if (m_EventHasBoard)
            return false;
        const bool allClaimed = header != nullptr && header->TotalMilestoneCount() > 0 &&
                                m_EventMilestonesSeen >= header->TotalMilestoneCount();
        if (!allClaimed && ++m_EventIdleFrames < m_WaitFrames * EVENT_WAITS)
            return false;
        // Only once no screen is left over the map.
        if (TapDriver::Shown(REWARDS_SCREEN) || TapDriver::Shown(REWARD_INFO_SCREEN))
            return false;
        Print(allClaimed ? "claimed every milestone of " + m_EventKey
                         : "claimed the milestones of " + m_EventKey + " it could reach (" +
                               PlainText(TapDriver::TextAt(EVENT_PROGRESS)) + ")");
        next(EventMapState::OpeningMenu);
        return true;
    }
    case EventMapState::Presenting:
        if (TapDriver::Shown(REWARD_INFO_SCREEN))
        {
            // A boost milestone shows what the boost does; the player reads it and closes it.
            if (!pressable(REWARD_INFO_CLOSE))
                return wait("the reward info of " + m_EventKey + " to take a tap");
            const std::string boost = PlainText(TapDriver::TextAt(REWARD_INFO_NAME));
            if (tap(REWARD_INFO_CLOSE))
            {
                Print("closed the reward info of " + boost);
                m_EventWaited = 0;
            }
            return true;
        }
        if (!TapDriver::Shown(REWARDS_SCREEN))
        {
            next(EventMapState::Playing);
            return true;
        }
        // One card a tap, by what the card shown offers.
        for (const char* path : {REWARDS_MANAGER_CLOSE, REWARDS_COLLECT, REWARDS_CLOSE})
            if (pressable(path))
            {
                tap(path);
                m_EventWaited = 0;
                return true;
            }
        return wait("the milestone reward screen of " + m_EventKey + " to take a tap");
    case EventMapState::OpeningMenu:
        if (pressable(MENU_BUTTON))
        {
            if (tap(MENU_BUTTON))
                next(EventMapState::OpeningSelection);
            return true;
        }
        if (pressable(HAMBURGER))
        {
            tap(HAMBURGER);
            return true;
        }
        return wait("the HUD's menu on the event map to open the global menu");
    case EventMapState::OpeningSelection:
        if (!pressable(MAP_SELECTION))
            return wait("the global menu's map selection button on the event map");
        if (tap(MAP_SELECTION))
            next(EventMapState::Choosing);
        return true;
    case EventMapState::Choosing:
    {
        const std::string path = std::string(MAP_BUTTONS) + m_EventHome;
        if (!pressable(path))
            return wait("the button of " + m_EventHome + " in map selection to take a tap");
        if (tap(path))
        {
            Print("went back to " + m_EventHome + " in map selection from the event map of " + m_EventKey);
            next(EventMapState::Back);
        }
        return true;
    }
    case EventMapState::Back:
        // The global menu map selection was opened from stays open over the map: the player closes it.
        if (pressable(MENU_CLOSE))
        {
            tap(MENU_CLOSE);
            return true;
        }
        // The switch has ended on the home map and its HUD takes taps.
        if (const MapLoader* loader = MapLoader::Instance();
            onEventMap || (loader != nullptr && loader->IsBusy()) ||
            MapsTuning::CurrentMapDataID() != m_EventHome || !pressable(GOALS_BUTTON))
            return wait("the return from the event map to " + m_EventHome);
        Print("is back on " + m_EventHome + " after the event " + m_EventKey);
        // A later entry into an event map is played again.
        next(EventMapState::Idle);
        return true;
    }
    return false;
}
} // namespace Marquee::Player
