// The scripted player at a live event's leaderboard and at its end:
// - the leaderboard that opens by itself after the event's first milestone: once it holds a board, the
//   player reads its pinned own row (`leaderboard rank <n> of <m>`) and closes it;
// - the end screen the post-load chain opens once the event's time has run out and the header has
//   taken the game back to its normal map: the player taps its button (claim, or close without
//   rewards), taps through the reward-opening screen, and the screen closes
//   (`event <key> completed, <place text>, <n> rewards`, "events completed").

#include "ScriptedPlayer.h"

#include "events/EventEndedDisplay.h"
#include "events/LeaderboardDisplay.h"
#include "ui/LeaderboardEntryPooledList.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* LEADERBOARD_SCREEN = "Screens/LeaderboardDisplay";                          // view path
constexpr const char* LEADERBOARD_BOARD = "LeaderboardDisplay/Panels/Board";                      // view path
constexpr const char* LEADERBOARD_FAILED = "LeaderboardDisplay/Panels/Failed";                    // view path
constexpr const char* LEADERBOARD_OWN_RANK = "LeaderboardDisplay/Panels/Pinned/RankBacking/Rank"; // view path
constexpr const char* LEADERBOARD_CLOSE = "LeaderboardDisplay/Close";                             // registry path
constexpr const char* END_SCREEN = "Screens/EventEndedDisplay";                                   // view path
constexpr const char* END_PLACE = "EventEndedDisplay/Rank";                                       // view path
constexpr const char* END_BUTTON = "EventEndedDisplay/Claim";                                     // registry path

template <class T> T* ScreenOf(const char* id)
{
    auto* screenID = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
    return screenID != nullptr ? dynamic_cast<T*>(screenID->Reference()) : nullptr;
}
} // namespace

bool ScriptedPlayer::WatchEventEnd()
{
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
    const auto wait = [this](const std::string& waitingFor)
    {
        if (++m_EventEndWaited > m_WaitFrames)
            Fail(waitingFor);
        return true;
    };

    switch (m_EventEndState)
    {
    case EventEndState::Watching:
        if (TapDriver::Shown(LEADERBOARD_SCREEN))
        {
            const bool board = TapDriver::Shown(LEADERBOARD_BOARD);
            if (!board && !TapDriver::Shown(LEADERBOARD_FAILED))
                return wait("the leaderboard to show its board");
            if (!pressable(LEADERBOARD_CLOSE))
            {
                // The board opens with the first milestone, whose reward screen comes over it half a
                // second later: the event map's watch taps that through first.
                if (TapDriver::Shown(REWARDS_SCREEN))
                    return false;
                return wait("the leaderboard's close button");
            }
            const LeaderboardDisplay* display = ScreenOf<LeaderboardDisplay>("LeaderboardDisplay");
            const LeaderboardEntryPooledList* rows = display != nullptr ? display->Entries() : nullptr;
            if (board)
                Print("leaderboard rank " + PlainText(TapDriver::TextAt(LEADERBOARD_OWN_RANK)) + " of " +
                      std::to_string(rows != nullptr ? rows->InitializerCount() : 0));
            else
                Print("the leaderboard could not be loaded");
            if (tap(LEADERBOARD_CLOSE))
                m_EventEndWaited = 0;
            return true;
        }
        if (!TapDriver::Shown(END_SCREEN))
        {
            m_EventEndWaited = 0;
            return false;
        }
        // A boost milestone reached as the event ended shows its reward info over the end screen.
        if (TapDriver::Shown(REWARD_INFO_SCREEN))
        {
            if (!pressable(REWARD_INFO_CLOSE))
                return wait("the reward info over the end screen to take a tap");
            const std::string boost = PlainText(TapDriver::TextAt(REWARD_INFO_NAME));
            if (tap(REWARD_INFO_CLOSE))
            {
                Print("closed the reward info of " + boost + " over the end screen");
                m_EventEndWaited = 0;
            }
            return true;
        }
        // The button takes taps once the completion has come back (the loading mask is gone).
        if (!pressable(END_BUTTON))
            return wait("the end screen's button");
        if (const EventEndedDisplay* display = ScreenOf<EventEndedDisplay>("EventEndedDisplay"))
        {
            m_EndedEvent = display->EventKey();
            m_EndedRewards = static_cast<int>(display->RewardItems().size());
        }
        m_EndedPlace = PlainText(TapDriver::TextAt(END_PLACE));
        if (tap(END_BUTTON))
        {
            m_EventEndState = EventEndState::Claiming;
            m_EventEndWaited = 0;
        }
        return true;
    case EventEndState::Claiming:
        if (TapDriver::Shown(REWARDS_SCREEN))
        {
            for (const char* path : {REWARDS_MANAGER_CLOSE, REWARDS_COLLECT, REWARDS_CLOSE})
                if (pressable(path))
                {
                    tap(path);
                    m_EventEndWaited = 0;
                    return true;
                }
            return wait("the end screen's reward screen to take a tap");
        }
        if (TapDriver::Shown(END_SCREEN))
            return wait("the end screen of " + m_EndedEvent + " to close");
        ++m_Counts[EVENTS_COMPLETED];
        Print("event " + m_EndedEvent + " completed, " + m_EndedPlace + ", " + std::to_string(m_EndedRewards) +
              " rewards");
        m_EventEndState = EventEndState::Watching;
        m_EventEndWaited = 0;
        return true;
    }
    return false;
}
} // namespace Marquee::Player
