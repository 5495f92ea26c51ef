// The scripted player's challenge run, once the first map is complete: from the map it arrived on it opens
// map selection through the global menu and goes back to the completed map; there the goals screen opens
// on the map's challenges, and the player taps the first challenge whose play button takes a tap and
// confirms. It plays the run (the header shows while it lasts); at the run's end it claims from the
// confirm the header shows, watches the summary and the reward screen, and sees itself back on the map it
// started the run from ("challenge runs claimed"). Then it returns to the map it had arrived on the same
// way, so the rest of its play goes on there.

#include "ScriptedPlayer.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* MAP_SELECTION = "GlobalMenu/Theatres";              // registry path
constexpr const char* CHALLENGE_PLAY = "GoalsDisplay/Challenges/Primary/"; // registry path prefix
constexpr const char* CONFIRM_START = "ChallengeConfirm/Primary";         // registry path
constexpr const char* CONFIRM_CLAIM = "ChallengeConfirm/Single";          // registry path
constexpr const char* SUMMARY = "ChallengeSummary";                       // registry path
constexpr const char* HEADER = "ChallengeHeader/Content";                 // view path
constexpr const char* LOADING = "LoadingCanvas";                          // view path
// A run lasts the challenge's time limit (a few minutes of game time): the claim may take this many
// of the player's usual waits to come.
constexpr int RUN_WAITS = 10;
} // namespace

bool ScriptedPlayer::WatchChallenge()
{
    if (m_ChallengeState == ChallengeState::Idle)
    {
        // Once, after the first map is complete and the player has arrived on the next one.
        if (m_ChallengeTried || m_MapsCompleted < 1 || m_MapsState != MapsState::Idle ||
            m_GoalsState != GoalsState::Watching)
            return false;
        m_ChallengeTried = true;
        m_ChallengeHome = m_CurrentMap;
        m_ChallengeMap.clear();
        m_ChallengeState = ChallengeState::OpeningMenu;
        m_ChallengeWaited = 0;
    }
    const auto next = [this](ChallengeState state)
    {
        m_ChallengeState = state;
        m_ChallengeWaited = 0;
    };
    const auto wait = [this](const std::string& waitingFor, int bound)
    {
        if (++m_ChallengeWaited > bound)
            Fail(waitingFor);
        return true;
    };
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
    const auto pressable = [](const std::string& registryPath)
    { return TapDriver::CheckRegistered(registryPath).Pressable; };
    // The switch to the map chosen in map selection starts once the selection has closed: until its
    // loading screen has shown and gone, the HUD is still the last map's.
    const auto switched = [&](const std::string& map)
    {
        if (m_ChallengeLoading == 2)
            return true;
        if (TapDriver::Shown(LOADING))
        {
            if (m_ChallengeLoading == 0)
                m_ChallengeWaited = 0;
            m_ChallengeLoading = 1;
            return !wait("the loading of " + map + " to end", m_WaitFrames * RUN_WAITS);
        }
        if (m_ChallengeLoading == 0)
            return !wait("the loading screen of the switch to " + map, m_WaitFrames);
        m_ChallengeLoading = 2;
        m_ChallengeWaited = 0;
        return true;
    };
    switch (m_ChallengeState)
    {
    case ChallengeState::Idle:
        return false;
    case ChallengeState::OpeningMenu:
    case ChallengeState::ReturningMenu:
    {
        // The global menu's button shows once the hamburger has opened the HUD's menu.
        if (pressable(MENU_BUTTON))
        {
            if (!tap(MENU_BUTTON))
                return true;
            next(m_ChallengeState == ChallengeState::OpeningMenu ? ChallengeState::OpeningSelection
                                                                 : ChallengeState::ReturningSelection);
            return true;
        }
        if (pressable(HAMBURGER))
        {
            tap(HAMBURGER);
            return true;
        }
        return wait("the HUD's menu to open the global menu", m_WaitFrames);
    }
    case ChallengeState::OpeningSelection:
    case ChallengeState::ReturningSelection:
        if (!pressable(MAP_SELECTION))
            return wait("the global menu's map selection button to take a tap", m_WaitFrames);
        if (!tap(MAP_SELECTION))
            return true;
        next(m_ChallengeState == ChallengeState::OpeningSelection ? ChallengeState::Choosing
                                                                  : ChallengeState::Returning);
        return true;
    case ChallengeState::Choosing:
    case ChallengeState::Returning:
    {
        // Going: the first map button that takes a tap other than the map played (the completed map).
        // Returning: the button of the map the player had arrived on.
        std::string path;
        if (m_ChallengeState == ChallengeState::Returning)
            path = pressable(std::string(MAP_BUTTONS) + m_ChallengeHome) ? std::string(MAP_BUTTONS) + m_ChallengeHome
                                                                          : std::string();
        else
            path = FirstMapButton(m_ChallengeHome);
        if (path.empty())
            return wait(m_ChallengeState == ChallengeState::Returning
                            ? "the button of " + m_ChallengeHome + " in map selection to take a tap"
                            : std::string("the completed map's button in map selection to take a tap"),
                        m_WaitFrames);
        const std::string map = path.substr(std::string(MAP_BUTTONS).size());
        if (!tap(path))
            return true;
        m_ChallengeLoading = 0;
        if (m_ChallengeState == ChallengeState::Returning)
        {
            Print("went back to " + map + " in map selection");
            next(ChallengeState::Home);
            return true;
        }
        m_ChallengeMap = map;
        Print("went to " + map + " in map selection for its challenges");
        next(ChallengeState::OpeningGoals);
        return true;
    }
    case ChallengeState::OpeningGoals:
        // The global menu map selection was opened from stays open over the map: the player closes it.
        if (pressable(MENU_CLOSE))
        {
            tap(MENU_CLOSE);
            return true;
        }
        if (!switched(m_ChallengeMap))
            return true;
        // The goals button takes a tap once the map has loaded and its HUD is up.
        if (!pressable(GOALS_BUTTON))
            return wait("the goals button on " + m_ChallengeMap + " to take a tap", m_WaitFrames);
        if (!tap(GOALS_BUTTON))
            return true;
        next(ChallengeState::Starting);
        return true;
    case ChallengeState::Starting:
    {
        const std::string path = FirstRegisteredPressable(CHALLENGE_PLAY);
        if (path.empty())
        {
            // A map whose goals screen offers no challenge to play: the player closes it and goes back.
            if (++m_ChallengeWaited <= m_WaitFrames)
                return true;
            if (pressable(GOALS_CLOSE))
                tap(GOALS_CLOSE);
            Print("finds no challenge to play on " + m_ChallengeMap);
            next(m_ChallengeHome.empty() || m_ChallengeHome == m_ChallengeMap ? ChallengeState::Done
                                                                              : ChallengeState::ReturningMenu);
            return true;
        }
        m_Challenge = path.substr(std::string(CHALLENGE_PLAY).size());
        if (!tap(path))
            return true;
        next(ChallengeState::Confirming);
        return true;
    }
    case ChallengeState::Confirming:
        if (!pressable(CONFIRM_START))
            return wait("the challenge confirm's start button", m_WaitFrames);
        if (!tap(CONFIRM_START))
            return true;
        Print("started the challenge " + m_Challenge + " on " + m_ChallengeMap);
        next(ChallengeState::Running);
        return true;
    case ChallengeState::Running:
        // The run: the header shows until it ends; at its end the header asks for the claim.
        if (!pressable(CONFIRM_CLAIM))
        {
            if (TapDriver::Shown(HEADER) && m_ChallengeWaited == 0)
                Print("playing the challenge run: " + PlainText(TapDriver::TextAt(HEADER)));
            return wait("the challenge run's claim", m_WaitFrames * RUN_WAITS);
        }
        if (!tap(CONFIRM_CLAIM))
            return true;
        next(ChallengeState::Summary);
        return true;
    case ChallengeState::Summary:
        if (!pressable(SUMMARY))
            return wait("the challenge summary", m_WaitFrames);
        if (!tap(SUMMARY))
            return true;
        Print("saw the challenge summary of " + m_Challenge);
        next(ChallengeState::Rewards);
        return true;
    case ChallengeState::Rewards:
        if (!pressable(REWARDS_CLOSE))
            return wait("the reward screen after the challenge summary", m_WaitFrames);
        if (!tap(REWARDS_CLOSE))
            return true;
        m_ChallengeLoading = 0;
        next(ChallengeState::Back);
        return true;
    case ChallengeState::Back:
        // The reward screen shows one card a tap, and a screen still moving refuses to close: the player
        // taps until it has gone.
        if (TapDriver::Shown(REWARDS_SCREEN))
        {
            if (m_ChallengeWaited % 30 == 0 && !RewardsTap().empty())
                (void)m_Driver.TapRegistered(RewardsTap());
            return wait("the reward screen after the challenge run to close", m_WaitFrames);
        }
        // Back on the map the run started from once its load has ended: the header has gone and the HUD
        // takes taps again.
        if (!switched(m_ChallengeMap))
            return true;
        if (TapDriver::Shown(HEADER) || !pressable(GOALS_BUTTON))
            return wait("the return from the challenge run to " + m_ChallengeMap, m_WaitFrames);
        ++m_Counts[CHALLENGES_CLAIMED];
        Print("claimed the challenge " + m_Challenge + " and is back on " + m_ChallengeMap);
        next(m_ChallengeHome.empty() || m_ChallengeHome == m_ChallengeMap ? ChallengeState::Done
                                                                          : ChallengeState::ReturningMenu);
        return true;
    case ChallengeState::Home:
        if (pressable(MENU_CLOSE))
        {
            tap(MENU_CLOSE);
            return true;
        }
        if (!switched(m_ChallengeHome))
            return true;
        if (!pressable(GOALS_BUTTON))
            return wait("the HUD of " + m_ChallengeHome + " after the return", m_WaitFrames);
        next(ChallengeState::Done);
        return true;
    case ChallengeState::Done:
        return false;
    }
    return false;
}

std::string ScriptedPlayer::FirstMapButton(const std::string& except)
{
    const Engine::UI::ViewTree view = TapDriver::View();
    const std::string prefix(MAP_BUTTONS);
    for (const Engine::UI::ViewNode& node : view.GetNodes())
        if (node.Active && node.RegistryPath.starts_with(prefix) && node.RegistryPath != prefix + except &&
            TapDriver::CheckRegistered(node.RegistryPath).Pressable)
            return node.RegistryPath;
    return {};
}

std::string ScriptedPlayer::FirstRegisteredPressable(const std::string& prefix)
{
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& node : view.GetNodes())
        if (node.Active && node.RegistryPath.starts_with(prefix) &&
            TapDriver::CheckRegistered(node.RegistryPath).Pressable)
            return node.RegistryPath;
    return {};
}
} // namespace Marquee::Player
