// The way into a live event, as a player meets it on the game-screen fixture: the HUD's events button,
// the events entry of the menu, the events list with its cards, and the event start popup. The schedule
// is EventSchedule.json (absolute times from the fixture's start second T0):
//   ev_b     leaderboard event (hidden while leaderboards are locked), coming soon 50, 100 .. 1000
//   ev_d     coming soon 60, runs 100 .. 900, no milestones
//   ev_c     coming soon 150, runs 200 .. 600, one unique milestone (index 1), a title and a quote
//   ev_late  coming soon 50, runs 300 .. 1000
// The server clock is moved with MoveServerTime; taps go through the hit test.

#include "support/GameScreenWorld.h"

#include "events/EventDisplayTemplate.h"
#include "events/EventStartPopup.h"
#include "events/EventsButton.h"
#include "events/EventsDisplayButton.h"
#include "events/EventsListScreen.h"
#include "events/EventsManager.h"

#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/ServerTime.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "qsdk/JSONNode.h"
#include "ui/AnimatedButton.h"
#include "ui/CyclicStickyScroll.h"
#include "ui/HorizontalList.h"
#include "ui/LocalizationManager.h"
#include "ui/ToolTipButton.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The schedule file holds absolute times counted from this value, so the two have to change
// together. A test's At(250) stands for 1'700'000'250.
constexpr std::int64_t T0 = 1'700'000'000;

// Expected countdowns are formatted by TimerUtils instead of being spelled out, so a test fixes
// the seconds left and not the wording. At 250, ev_c ending at 600 is expected as Countdown(350).
std::string Countdown(std::int64_t seconds)
{
    return TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(seconds), false);
}

std::string Loc(const std::string& id)
{
    return LocalizationManager::Get(id);
}

// A lost reference yields a marker text, so the comparison fails with a readable message instead
// of a null dereference.
std::string TextOf(const Engine::WeakRef<Engine::UI::Text>& text)
{
    return text.Get() != nullptr ? text.Get()->GetText() : std::string("<no text>");
}

// The hierarchy state is asked, so a picture under an inactive parent counts as hidden even if its
// own object is switched on.
bool ShownObject(const Engine::WeakRef<Engine::UI::Image>& image)
{
    return image.Get() != nullptr && image.Get()->GetGameObject()->GetActiveInHierarchy();
}

// Tests set the clock with At, then call Unlock, and open screens after that. EventsManager and
// the MapLoader services are reached statically and outlive a single test, so SetUp and TearDown
// reset them on both sides of the base fixture.
class EventsWayInTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        // The overlay is added to those of the base fixture, which stay in force.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/events/EventScheduleMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        // The manager is emptied before the base class builds the game screen, so that nothing
        // read by an earlier test in the same process reaches the new HUD.
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // copy_file without an overwrite option throws when the target exists, so the old file
        // goes first. Removing a file that is not there is no error.
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventSchedule.json", file);
        // Tuning is retrieved after the schedule file has been swapped. Called before the copy, it
        // would run with the previous file still in place.
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // The counts and records read by the tests below concern these three types, so a test that
        // counts another type has to add it here.
        Bus().Record<GameEvents::PostOfflineEarnings>();
        Bus().Record<GameEvents::ShowEventStartedPresentation>();
        Bus().Record<GameEvents::EventTimerUp>();
    }
    void TearDown() override
    {
        // The services can hold lambdas that capture a test's locals or the fixture itself, so
        // they are dropped before the rest is torn down.
        MapLoader::ResetServices();
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    void At(std::int64_t second)
    {
        // MoveServerTime takes a difference, so the target is turned into a step from the present
        // time: going from second 50 to second 60 moves the clock by 10.
        MoveServerTime(T0 + second - ServerTime::GetCurrentTime());
        // A failed ASSERT in a helper leaves the helper alone; the calling test runs on.
        ASSERT_EQ(ServerTime::GetCurrentTime(), T0 + second);
    }
    // The schedule read and live events unlocked (the overlay's rules unlock at once), as the boot does.
    void Unlock()
    {
        // The order matters: the manager reads the schedule first, then the record makes the HUD
        // button check again, then two frames let it settle. Tests call this again after moving
        // the clock when they want a fresh check.
        EventsManager::Initialize();
        ASSERT_TRUE(EventsManager::IsEventsEnabled());
        EventManager::Raise(GameEvents::EventStateChanged());
        RunFrames(2);
    }
    static EventsButton* HudButton()
    {
        // The search includes inactive objects, because a hidden button still has to be found and
        // asked about its state. EXPECT is used since ASSERT cannot stand in a function that
        // returns a value; callers can therefore receive null.
        EventsButton* button = Engine::FindObjectOfType<EventsButton>(true);
        EXPECT_NE(button, nullptr);
        return button;
    }
    static bool HudButtonShown()
    {
        // Being shown is judged by the object in m_EventInfoButton and not by the component, which
        // is found and questioned while the button is hidden.
        EventsButton* button = HudButton();
        return button != nullptr && button->m_EventInfoButton.Get() != nullptr &&
               button->m_EventInfoButton.Get()->GetActiveInHierarchy();
    }
    static std::string HudText() { return HudButton() != nullptr ? TextOf(HudButton()->m_TimerText) : ""; }
    // The mark that stands in front of the countdown of an event that has not started; a running
    // event's text is the bare countdown.
    static std::string Lock() { return "<sprite name=\"Lock\">"; }
    EventsListScreen* OpenList()
    {
        // The result is null when the opened screen is no EventsListScreen. The 40 frames let the
        // opening run out, and give a list without entries the time to close itself.
        auto* list = dynamic_cast<EventsListScreen*>(OpenScreen("EventsList", {}, true));
        RunFrames(40);
        return list;
    }
    // The completed events' answer replaced by the script source's body of "GetCompletedEventsForDisplay".
    static void CompletedAnswer(const std::string& body)
    {
        // Defining the function again under the same name replaces the answer. The body is put
        // behind a single indent, so it has to be a one-line statement, and the call has to come
        // before the list is opened.
        RunScript("import qsdk\n@qsdk.function\ndef GetCompletedEventsForDisplay():\n    " + body + "\n");
    }
    void Join(const std::string& key)
    {
        // The event's own schedule node is stored as its registration. The setdefault calls keep
        // registrations that are already there, so several events can be joined in turn.
        RunCommand("from features import events\n"
                   "team.setdefault('Events', {}).setdefault('Registered', {})['" +
                   key + "'] = events.schedule(team)['" + key + "']\n");
        // The manager has to read the team again to know of the registration. No record is raised
        // here, so a test that looks at the HUD button afterwards raises EventStateChanged itself.
        EventsManager::Initialize();
    }
};

// ---- the HUD button ---------------------------------------------------------------------------------

TEST_F(EventsWayInTest, TheButtonIsHiddenAndFollowsNothingWhileEventsAreLocked)
{
    At(250); // two events run
    // The manager is reset and not initialized again, so events count as locked. Since ev_d and
    // ev_c run at 250, a hidden button can then come from the lock alone and not from an empty
    // schedule.
    EventsManager::ResetForTests();
    EventManager::Raise(GameEvents::EventStateChanged());
    RunFrames(5);
    EXPECT_FALSE(HudButtonShown());
    // Locked means no key at all. This differs from the state after all events have ended, where a
    // key is present but empty.
    EXPECT_FALSE(HudButton()->TimerEventKey().has_value());
    EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("HUD/EventsButton").Pressable);
}

// What the button follows and shows, by the moment of the schedule.
TEST_F(EventsWayInTest, TheButtonFollowsTheSoonestRunningEventElseTheSoonestComingOneElseWaits)
{
    // An empty key stands for a button that waits for no event. The text is compared for shown
    // rows and is left empty in hidden ones.
    struct Case
    {
        const char* name;
        std::int64_t second;
        bool shown, comingSoon, waiting;
        const char* key;
        std::string text;
    };
    // The rows share one fixture and run in rising order of time. At 60, ev_d starts in 100 - 60 =
    // 40 s and ev_late in 240 s, so ev_d wins. At 250, ev_c has 600 - 250 = 350 s left and ev_d
    // 650 s, so ev_c wins. At 1000, ev_late is over, since the end second itself no longer counts
    // as running.
    const Case cases[] = {
        // ev_late and ev_b become coming soon at 50 (ev_b is a locked leaderboard event): hidden, waiting.
        {"before any coming soon", 0, false, true, true, "ev_late", ""},
        // ev_d and ev_late are coming; ev_d starts first.
        {"two coming", 60, true, true, false, "ev_d", Lock() + Countdown(40)},
        // ev_d (ends 900) and ev_c (ends 600) run; ev_c ends sooner, and no lock is shown.
        {"two running", 250, true, false, false, "ev_c", Countdown(350)},
        // Everything has ended: hidden, waiting for nothing.
        {"all ended", 1000, false, false, true, "", ""},
    };
    for (const Case& c : cases)
    {
        At(c.second);
        // Repeated for each row so that the button chooses anew for the moment just set.
        Unlock();
        EventsButton* button = HudButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(HudButtonShown(), c.shown) << c.name;
        EXPECT_EQ(button->IsComingSoon(), c.comingSoon) << c.name;
        EXPECT_EQ(button->IsWaiting(), c.waiting) << c.name;
        // A key must be present even in the row where it is empty; the assertion also guards the
        // dereference below.
        ASSERT_TRUE(button->TimerEventKey().has_value()) << c.name;
        EXPECT_EQ(*button->TimerEventKey(), c.key) << c.name;
        if (c.shown)
        {
            EXPECT_EQ(HudText(), c.text) << c.name;
        }
    }
}

TEST_F(EventsWayInTest, AJoinedRunningEventGivesWayToAnActiveOneThatEndsSooner)
{
    At(250);
    Unlock();
    Join("ev_d"); // ends at 900; ev_c, not joined, ends at 600
    ASSERT_EQ(EventsManager::GetAllParticipatingEventKeys(), (std::vector<std::string>{"ev_d"}));
    // Join has refreshed the manager but not the button, which checks again on this record.
    EventManager::Raise(GameEvents::EventStateChanged());
    // Having joined ev_d gives it no precedence: the end at 600 comes before the end at 900.
    EXPECT_EQ(*HudButton()->TimerEventKey(), "ev_c");
    EXPECT_FALSE(HudButton()->IsComingSoon());
    EXPECT_EQ(HudText(), Countdown(350));
}

TEST_F(EventsWayInTest, AHiddenButtonWaitsUntilAnEventIsComingSoonThenShowsItsLockedCountdown)
{
    At(40);
    Unlock();
    ASSERT_FALSE(HudButtonShown());
    // Hidden and waiting together tell this state from the locked one, in which the button follows
    // no key.
    ASSERT_TRUE(HudButton()->IsWaiting());
    At(45);
    RunFrames(3);
    EXPECT_FALSE(HudButtonShown()) << "still 5 s before ev_late is coming soon";
    // Neither Unlock nor a record follows here: the waiting button has to notice the moment by
    // itself within the next frames.
    At(50);
    RunFrames(2);
    EXPECT_TRUE(HudButtonShown()) << ViewText();
    EXPECT_EQ(*HudButton()->TimerEventKey(), "ev_late");
    // ev_late starts at 300, so 250 s are left at second 50.
    EXPECT_EQ(HudText(), Lock() + Countdown(250));
    // A coming event's own countdown reaching its start raises the timer record and re-checks.
    At(60);
    // Without this check the button would still be following ev_late from the step before.
    Unlock(); // ev_d is coming too and starts first
    At(100);
    RunFrames(2);
    // The count covers the whole test, so it also shows that the end of the waiting at second 50
    // raised no such record.
    EXPECT_EQ(Bus().Count<GameEvents::EventTimerUp>(), 1u);
    // The key stays the same while its meaning changes: ev_d was followed up to its start at 100
    // and is now followed as the running event.
    EXPECT_EQ(*HudButton()->TimerEventKey(), "ev_d");
    EXPECT_FALSE(HudButton()->IsComingSoon()) << "ev_d has started";
}

TEST_F(EventsWayInTest, PressingTheButtonOfAComingEventOpensTheEventsList)
{
    // At 60 no event that players can see is running, so the press has no start popup to offer.
    At(60);
    Unlock();
    ASSERT_TRUE(TapRegistered("HUD/EventsButton"));
    EXPECT_TRUE(UntilShown("EventsList")) << ViewText();
    EXPECT_EQ(Bus().Count<GameEvents::ShowEventStartedPresentation>(), 0u);
}

TEST_F(EventsWayInTest, PressingTheButtonOfARunningEventOpensItsStartPopup)
{
    At(250);
    Unlock();
    ASSERT_TRUE(TapRegistered("HUD/EventsButton"));
    ASSERT_EQ(Bus().Count<GameEvents::ShowEventStartedPresentation>(), 1u);
    // The count asserted above makes the first record safe to read. ev_c is named because it ends
    // before ev_d and is the one the button follows.
    EXPECT_EQ(Bus().Records<GameEvents::ShowEventStartedPresentation>()[0].m_eventKey, "ev_c");
    ASSERT_TRUE(UntilShown("EventStartPopup")) << ViewText();
    EXPECT_EQ(TextAt("EventStartPopup/Name"), Loc("EVENT_GRAND_OPENING_TITLE"));
    EXPECT_EQ(TextAt("EventStartPopup/Timer"), StringExtension::FormatSafe(Loc("ENDS_IN"), Countdown(350)));
}

TEST_F(EventsWayInTest, ARunningEventsCountdownReachingZeroRunsThePostLoadChainOnce)
{
    int chains = 0;
    // The service serves as a probe: the chain asks it when it runs, so counting the calls counts
    // the runs.
    MapLoader::GetServices().ShowEventToJoin = [&chains]
    {
        ++chains;
        return false;
    };
    // No joined events are reported to the chain, whatever the manager holds.
    MapLoader::GetServices().GetAllParticipatingEventKeys = [] { return std::vector<std::string>{}; };
    // The loader that runs the chain is created by hand, after its services have been replaced.
    Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    // Ten seconds before ev_c ends, so that the button is already counting down when the clock
    // jumps to the end.
    At(590);
    Unlock();
    ASSERT_EQ(*HudButton()->TimerEventKey(), "ev_c");
    At(600);
    // Many more frames than the end itself needs, so that a countdown resting at zero and starting
    // the chain again in each frame would show up in the count.
    RunFrames(30);
    EXPECT_EQ(chains, 1);
    // The re-check follows the event that still runs.
    EXPECT_EQ(*HudButton()->TimerEventKey(), "ev_d");
    EXPECT_TRUE(HudButtonShown());
}

TEST_F(EventsWayInTest, TheCountdownReportIsSentOncePerShowing)
{
    At(250);
    Unlock();
    EXPECT_TRUE(HudButton()->AnalyticEventSent());
    // A later check of the same showing keeps it sent; switching the button off makes the next showing
    // report again.
    EventManager::Raise(GameEvents::EventStateChanged());
    EXPECT_TRUE(HudButton()->AnalyticEventSent());
    // Switching the object off ends the showing and clears the flag at once, before any frame has
    // run.
    HudButton()->GetGameObject()->SetActive(false);
    EXPECT_FALSE(HudButton()->AnalyticEventSent());
    HudButton()->GetGameObject()->SetActive(true);
    EventManager::Raise(GameEvents::EventStateChanged());
    EXPECT_TRUE(HudButton()->AnalyticEventSent());
}

// ---- the menu entry ------------------------------------------------------------------------------------

TEST_F(EventsWayInTest, TheMenuEntryIsGreyedWithTheLockedTipUntilEventsUnlock)
{
    // The menu is reached by taps in two steps; the frames between them let the first panel open
    // before its entry is hit.
    ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
    ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
    auto* entry = Engine::FindObjectOfType<EventsDisplayButton>(true);
    ASSERT_NE(entry, nullptr);
    // The lock is set up explicitly while the menu is open, and the entry takes it over on the
    // record raised next.
    EventsManager::ResetForTests();
    EventManager::Raise(GameEvents::ActsRefreshedEvent());
    EXPECT_FALSE(entry->IsUnlocked());
    EXPECT_FALSE(entry->m_Button.Get()->Interactive());
    EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("GlobalMenu/Events").Pressable);
    ASSERT_NE(entry->m_TooltipButton.Get(), nullptr);
    // The tip button takes the place of the greyed entry: it is active while events are locked and
    // inactive once they unlock.
    EXPECT_TRUE(entry->m_TooltipButton.Get()->GetGameObject()->GetActiveInHierarchy());
    EXPECT_EQ(entry->m_TooltipButton.Get()->ToolTipID(), "EVENT_LOCKED");

    // Unlock is not used here because the entry is refreshed by ActsRefreshedEvent, whereas Unlock
    // raises EventStateChanged.
    EventsManager::Initialize();
    EventManager::Raise(GameEvents::ActsRefreshedEvent());
    EXPECT_TRUE(entry->IsUnlocked());
    EXPECT_TRUE(entry->m_Button.Get()->Interactive());
    EXPECT_FALSE(entry->m_TooltipButton.Get()->GetGameObject()->GetActiveInHierarchy());
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("GlobalMenu/Events"));
    EXPECT_TRUE(UntilShown("EventsList")) << ViewText();
}

// ---- the list ------------------------------------------------------------------------------------------

TEST_F(EventsWayInTest, ThreeEntriesWrapAroundTheMiddleCardWithOneMarkedDotEach)
{
    // At 250, ev_d and ev_c run and ev_late is coming (50 to 300). ev_b would be running too, but
    // is left out as a locked leaderboard event.
    At(250);
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ScreenShown("EventsList")) << ViewText();
    // Running events come before coming ones. The first entry fills the middle card, and its
    // neighbours are found by wrapping around the list.
    ASSERT_EQ(list->Events().size(), 3u);
    EXPECT_EQ(list->Events()[0].key, "ev_d");
    EXPECT_EQ(list->Events()[0].type, "active");
    EXPECT_EQ(list->Events()[1].key, "ev_c");
    EXPECT_EQ(list->Events()[2].key, "ev_late");
    EXPECT_EQ(list->Events()[2].type, "coming");
    EXPECT_EQ(list->EventInfoPanel()->EventKey(), "ev_d");
    EXPECT_EQ(list->PrevEventInfoPanel()->EventKey(), "ev_late");
    EXPECT_EQ(list->NextEventInfoPanel()->EventKey(), "ev_c");
    // An index is wrapped over the number of entries: with three of them, -1 becomes 2 and 3
    // becomes 0.
    EXPECT_EQ(list->GetEventIndex(-1), 2);
    EXPECT_EQ(list->GetEventIndex(3), 0);
    EXPECT_TRUE(list->m_ScrollRect.Get()->GetEnabled());
    // Each dot carries its mark as its first child, so exactly one of these children is active,
    // the one of the middle card.
    Engine::Transform* dots = list->m_PageDotsList.Get()->GetTransform();
    ASSERT_EQ(dots->GetChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dots->GetChild(i)->GetChild(0)->GetGameObject()->GetActiveInHierarchy(), i == 0) << i;
    // The carousel settling on the next page refills the three cards around it and moves the mark.
    list->m_CyclicStickyScroll.Get()->OnClamp.Invoke(1);
    // With index 1 in the middle, the neighbours are 0 and 2, so no wrapping is needed this time.
    EXPECT_EQ(list->EventInfoPanel()->EventKey(), "ev_c");
    EXPECT_EQ(list->PrevEventInfoPanel()->EventKey(), "ev_d");
    EXPECT_EQ(list->NextEventInfoPanel()->EventKey(), "ev_late");
    EXPECT_TRUE(dots->GetChild(1)->GetChild(0)->GetGameObject()->GetActiveInHierarchy());
    EXPECT_FALSE(dots->GetChild(0)->GetChild(0)->GetGameObject()->GetActiveInHierarchy());
    // A second push starts over on the first entry, with one set of dots.
    ASSERT_TRUE(TapRegistered("EventsList/Close"));
    // The closing has to run out before the same screen is pushed again.
    RunFrames(60);
    list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->EventInfoPanel()->EventKey(), "ev_d");
    RunFrames(2);
    // Dots left over from the first showing would make this six.
    EXPECT_EQ(list->m_PageDotsList.Get()->GetTransform()->GetChildCount(), 3);
}

TEST_F(EventsWayInTest, OneEntryShowsNoDotsAndDoesNotScroll)
{
    // ev_c ended at 600 and ev_d at 900. ev_b runs until 1000 but is hidden by the leaderboard
    // lock.
    At(950); // only ev_late runs
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Events().size(), 1u);
    EXPECT_EQ(list->EventInfoPanel()->EventKey(), "ev_late");
    // With a single entry, the wrapping leads from index 0 back to index 0, so the side card shows
    // the same event as the middle one.
    EXPECT_EQ(list->PrevEventInfoPanel()->EventKey(), "ev_late");
    EXPECT_EQ(list->m_PageDotsList.Get()->GetTransform()->GetChildCount(), 0);
    EXPECT_FALSE(list->m_ScrollRect.Get()->GetEnabled());
}

TEST_F(EventsWayInTest, AnEmptyListClosesTheScreen)
{
    // The last end in the schedule is 1000, and nothing is joined or completed that could be
    // listed as ended.
    At(1000);
    Unlock();
    OpenList();
    EXPECT_FALSE(ScreenShown("EventsList")) << ViewText();
}

TEST_F(EventsWayInTest, ACompletedEventThatIsAlsoJoinedIsListedOnce)
{
    At(250);
    Unlock();
    // ev_c now has two grounds to be listed, as a running event and as a completed one. It is the
    // completed answer that decides its type, although ev_c runs until 600.
    Join("ev_c");
    CompletedAnswer(
        "return {'ev_c': {'title': 'EVENT_GRAND_OPENING_TITLE', 'threshold_type': 'TotalEarnings', "
        "'earnings': 1500}}");
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Key and type are joined into one string per entry, so a single comparison checks the order,
    // the types and the absence of duplicates.
    std::vector<std::string> keys;
    for (const EventsListScreen::EventData& entry : list->Events())
        keys.push_back(entry.key + ":" + entry.type);
    // Ended entries come first, then running ones, then coming ones. Without the completed answer
    // ev_c would stand second, as active.
    EXPECT_EQ(keys, (std::vector<std::string>{"ev_c:ended", "ev_d:active", "ev_late:coming"}));
}

TEST_F(EventsWayInTest, AJoinedEventPastItsEndIsListedEndedWithoutEndedData)
{
    At(650); // ev_c ended at 600 and is not completed yet
    Unlock();
    Join("ev_c");
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->Events().empty());
    // The registration keeps ev_c in the list past its end at 600; an event that was not joined
    // drops out, as ev_c does in the test at 950.
    EXPECT_EQ(list->Events()[0].key, "ev_c");
    EXPECT_EQ(list->Events()[0].type, "ended");
    EventDisplayTemplate* card = list->EventInfoPanel();
    EXPECT_EQ(card->DisplayType(), EventDisplayTemplate::EventDisplayType::EventEnded);
    EXPECT_EQ(TextOf(card->m_ButtonText), Loc("RECENTLY_ENDED"));
    // The subtitle's id is the threshold type followed by "_Event_SubTitle". With no data the type
    // is empty and the bare ending remains.
    EXPECT_EQ(TextOf(card->m_EventSubTitle), Loc("_Event_SubTitle"))
        << "no ended data: every key reads empty";
}

TEST_F(EventsWayInTest, ACompletedAnswerThatIsNoObjectAddsNoEndedCards)
{
    At(250);
    Unlock();
    // A list instead of an object keyed by event. It names ev_c, so a reader that took its
    // elements for keys would produce an ended card.
    CompletedAnswer("return ['ev_c']");
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The same three entries as without any completed event at this moment.
    ASSERT_EQ(list->Events().size(), 3u);
    for (const EventsListScreen::EventData& entry : list->Events())
        EXPECT_NE(entry.type, "ended") << entry.key;
}

// The script's own answer: the team's completed events with their totals, and a leaderboard event's
// final place.
TEST_F(EventsWayInTest, TheCompletedEventsAnswerComesFromTheTeamsCompletedEvents)
{
    At(1100);
    // The whole registration is replaced, not extended, so the team holds just these two events.
    // The nodes come from the schedule, and the completed list names the same keys.
    RunCommand("from features import events\n"
               "s = events.schedule(team)\n"
               "team.setdefault('Events', {})['Registered'] = {'ev_c': s['ev_c'], 'ev_b': s['ev_b']}\n"
               "team['Events']['Completed'] = ['ev_c', 'ev_b']\n");
    const QSDK::JSONNode answer = Call("GetCompletedEventsForDisplay").GetJSONNode();
    ASSERT_TRUE(answer.IsObject());
    EXPECT_EQ(answer.GetKeys(), (std::vector<std::string>{"ev_c", "ev_b"}));
    EXPECT_EQ(answer.Get("ev_c").Get("threshold_type").GetString(), "TotalEarnings");
    EXPECT_EQ(answer.Get("ev_c").Get("title").GetString(), "EVENT_GRAND_OPENING_TITLE");
    // The type alone is checked, since the total depends on the team's state.
    EXPECT_TRUE(answer.Get("ev_c").Get("earnings").IsNumber());
    EXPECT_FALSE(answer.Get("ev_c").HasKey("leaderboard_rank")) << "not a leaderboard event";
    // Asserted before the number is read below. The rank counts from 0, so the first place is 0.
    ASSERT_TRUE(answer.Get("ev_b").Get("leaderboard_rank").IsNumber());
    EXPECT_GE(answer.Get("ev_b").Get("leaderboard_rank").GetLong(), 0);
}

// ---- the cards -----------------------------------------------------------------------------------------

TEST_F(EventsWayInTest, ACardHidesTheRewardPicturesPastItsUniqueMilestones)
{
    At(250);
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    // ev_c has one unique milestone, whose reward has no picture: the first picture stays as the card
    // had it, the second is hidden.
    EventDisplayTemplate* card = list->NextEventInfoPanel();
    // The list at 250 is ev_d, ev_c, ev_late with ev_d in the middle, which makes ev_c the next
    // card. The checks below rest on this.
    ASSERT_EQ(card->EventKey(), "ev_c");
    EXPECT_TRUE(ShownObject(card->m_RewardImages[0]));
    EXPECT_TRUE(ShownObject(card->m_RewardImageOutlines[0]));
    EXPECT_FALSE(ShownObject(card->m_RewardImages[1]));
    EXPECT_FALSE(ShownObject(card->m_RewardImageOutlines[1]));
    EXPECT_EQ(TextOf(card->m_EventName), Loc("EVENT_GRAND_OPENING_TITLE"));
    EXPECT_EQ(TextOf(card->m_EventQuote), Loc("EVENT_GRAND_OPENING_QUOTE"));
    EXPECT_EQ(TextOf(card->m_EventSubTitle), Loc("TotalEarnings_Event_SubTitle"));
    EXPECT_EQ(TextOf(card->m_ButtonText), Loc("PLAY_LABEL"));
    EXPECT_TRUE(card->m_Button.Get()->Interactive());
    // ev_d has none: both are hidden.
    card->Initialize("ev_d", "active", QSDK::JSONNode(), nullptr);
    // The card was showing ev_c's first picture a moment ago, so this also shows that filling a
    // card again hides what the former event left visible.
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(ShownObject(card->m_RewardImages[i])) << i;
        EXPECT_FALSE(ShownObject(card->m_RewardImageOutlines[i])) << i;
    }
}

TEST_F(EventsWayInTest, ACardOfAnEventWithoutANodeReadsEveryKeyAsEmpty)
{
    At(250);
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    EventDisplayTemplate* card = list->NextEventInfoPanel(); // ev_c: its first reward picture shows
    // Remembered before the card is filled again, to prove that an unknown event leaves the
    // picture alone.
    Engine::UI::Sprite* map = card->m_MapImage.Get()->GetSprite();
    card->Initialize("ev_unknown", "active", QSDK::JSONNode(), nullptr);
    EXPECT_EQ(TextOf(card->m_EventName), Loc(""));
    EXPECT_EQ(TextOf(card->m_EventSubTitle), Loc("_Event_SubTitle"));
    EXPECT_EQ(TextOf(card->m_EventQuote), Loc(""));
    EXPECT_EQ(card->m_MapImage.Get()->GetSprite(), map) << "the map picture stays as it was";
    // The first picture was visible for ev_c, so it has to be switched off here and not merely
    // left as it was.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(ShownObject(card->m_RewardImages[i])) << i;
    RunFrames(3); // its countdown reads 0 and moves the card on, without a crash
    EXPECT_EQ(card->DisplayType(), EventDisplayTemplate::EventDisplayType::EventEnded);
}

TEST_F(EventsWayInTest, AnEndedCardShowsThePlaceByTheLastDigitOrTheSubtitleWithoutARank)
{
    At(250);
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The card can show ev_b although the list does not hold it, because an ended card is filled
    // from the node handed to Initialize.
    EventDisplayTemplate* card = list->EventInfoPanel();
    struct Case
    {
        // The rank is kept as text so that a row can also stand for a node without the key.
        const char* rank; // the node's "leaderboard_rank" as JSON, "" for none
        std::string subtitle;
    };
    // The rank counts from 0 and the text shows rank + 1. Rank 0 gives place 1 with the "st" text;
    // rank 10 gives place 11, which ends in 1 but takes the general text; rank 3 gives place 4. A
    // rank of -1 and a missing rank both fall back to the subtitle.
    const Case cases[] = {
        {"0", StringExtension::FormatSafe(Loc("YOU_FINISHED_ST"), 1)},
        // Places ending in 11, 12 and 13 read "th" (the place text shared with the end screen).
        {"10", StringExtension::FormatSafe(Loc("YOU_FINISHED"), 11)},
        {"3", StringExtension::FormatSafe(Loc("YOU_FINISHED"), 4)},
        {"-1", Loc("CustomersServed_Event_SubTitle")},
        {"", Loc("CustomersServed_Event_SubTitle")},
    };
    for (const Case& c : cases)
    {
        // The fragment starts with its own comma because it is appended after the last fixed key.
        // For rank 0 the node ends in "earnings": 1234, "leaderboard_rank": 0}.
        const std::string rank = *c.rank != '\0' ? std::string(", \"leaderboard_rank\": ") + c.rank : "";
        // One card is used for all rows, so each call has to overwrite the subtitle of the row
        // before.
        card->Initialize(
            "ev_b", "ended",
            QSDK::JSONNode::ParseJSON("{\"title\": \"EVENT_MIDWEEK_RUSH_TITLE\", \"threshold_type\": "
                                      "\"CustomersServed\", \"earnings\": 1234" +
                                      rank + "}"),
            nullptr);
        EXPECT_EQ(card->DisplayType(), EventDisplayTemplate::EventDisplayType::EventEnded) << c.rank;
        EXPECT_EQ(TextOf(card->m_EventSubTitle), c.subtitle) << c.rank;
        EXPECT_EQ(TextOf(card->m_EventName), Loc("EVENT_MIDWEEK_RUSH_TITLE")) << c.rank;
        EXPECT_EQ(TextOf(card->m_ButtonText), Loc("RECENTLY_ENDED")) << c.rank;
        EXPECT_FALSE(card->m_Button.Get()->Interactive()) << c.rank;
        EXPECT_TRUE(card->m_ClosedBanner.Get()->GetActiveInHierarchy()) << c.rank;
        EXPECT_FALSE(card->m_EventTimerContainer.Get()->GetActiveInHierarchy()) << c.rank;
    }
}

TEST_F(EventsWayInTest, AComingCardWhoseStartPassesTurnsStartedButKeepsItsTextsAndDisabledButton)
{
    At(250);
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    // ev_late is last in the list and is reached as the previous card by wrapping from the first
    // entry.
    EventDisplayTemplate* card = list->PrevEventInfoPanel(); // ev_late, coming
    ASSERT_EQ(card->EventKey(), "ev_late");
    ASSERT_EQ(card->DisplayType(), EventDisplayTemplate::EventDisplayType::EventComingSoon);
    // ev_late starts at 300, which is 50 s after the present moment.
    EXPECT_EQ(TextOf(card->m_EventTimerText), StringExtension::FormatSafe(Loc("BEGINS_IN"), Countdown(50)));
    At(300);
    // The card moves on by its own countdown; neither the list nor the card is filled again.
    RunFrames(2);
    EXPECT_EQ(card->DisplayType(), EventDisplayTemplate::EventDisplayType::EventStarted);
    EXPECT_EQ(TextOf(card->m_ButtonText), Loc("COMING_SOON"));
    EXPECT_FALSE(card->m_Button.Get()->Interactive());
    At(310);
    RunFrames(2);
    // The format stays "begins in" while it counts down to the end now.
    EXPECT_EQ(TextOf(card->m_EventTimerText), StringExtension::FormatSafe(Loc("BEGINS_IN"), Countdown(690)));
}

// A switch request of the map loader is seen by the event node it asks for; the test answers one without
// a map, so that nothing is loaded.
class EventsEnterTest : public EventsWayInTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the service is replaced on top of it. Its inherited
        // TearDown drops the lambda, which holds this fixture.
        EventsWayInTest::SetUp();
        MapLoader::GetServices().GetEventTuningNode = [this](const std::string& key)
        {
            // Each switch request leaves its key here, in order, so the tests can tell both that a
            // switch was asked for and for which event.
            m_Switches.push_back(key);
            return QSDK::JSONNode::ParseJSON("{}");
        };
        // Without a loader in the scene nobody would take up the request.
        Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    }
    std::vector<std::string> m_Switches;
};

TEST_F(EventsEnterTest, EnteringFromACardRunsItsCloseActionOnceThenSwitchesUnlessOnThatEventsMap)
{
    At(250);
    Unlock();
    EventsListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    int closes = 0;
    EventDisplayTemplate* card = list->EventInfoPanel();
    // Filling the card again replaces the close action given by the list with a counter, so
    // pressing enter does not close the screen here.
    card->Initialize("ev_d", "active", QSDK::JSONNode(), [&closes] { ++closes; });
    card->EnterButtonPressed();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(m_Switches, (std::vector<std::string>{"ev_d"}));
    card->EnterButtonPressed();
    EXPECT_EQ(closes, 1) << "the close action is forgotten once run";

    // On ev_d's own map the press only runs the close action.
    RunCommand("team.setdefault('ActiveMapData', {})['Data'] = 'ev_d'\n");
    // The requests of the earlier presses are dropped, so that an empty list below speaks for the
    // last press alone.
    m_Switches.clear();
    card->Initialize("ev_d", "active", QSDK::JSONNode(), [&closes] { ++closes; });
    card->EnterButtonPressed();
    // Filling the card again armed a new close action, which takes the count from 1 to 2.
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(m_Switches.empty());
}

TEST_F(EventsEnterTest, ThePopupsEnterForgetsTheCloseActionClosesAndSwitches)
{
    At(250);
    Unlock();
    int closed = 0;
    EventManager::Raise(GameEvents::ShowEventStartedPresentation("ev_c", [&closed] { ++closed; }));
    ASSERT_TRUE(UntilShown("EventStartPopup")) << ViewText();
    // What was raised up to the showing is forgotten, so the count below belongs to the tap on
    // enter.
    Bus().Clear();
    ASSERT_TRUE(TapRegistered("EventStartPopup/Enter/ev_c"));
    EXPECT_EQ(Bus().Count<GameEvents::PostOfflineEarnings>(), 1u);
    EXPECT_EQ(m_Switches, (std::vector<std::string>{"ev_c"}));
    RunFrames(60);
    // Checked after enough frames for the closing to finish, since the close action runs late:
    // leaving by the close button would have made this 1.
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(ScreenShown("EventStartPopup"));
}

// ---- the start popup -----------------------------------------------------------------------------------

TEST_F(EventsWayInTest, ThePopupsCloseRaisesTheChainsNextStepThenRunsTheCloseAction)
{
    At(250);
    Unlock();
    int closed = 0;
    EventManager::Raise(GameEvents::ShowEventStartedPresentation("ev_c", [&closed] { ++closed; }));
    ASSERT_TRUE(UntilShown("EventStartPopup")) << ViewText();
    // A second record while it is shown changes nothing.
    EventManager::Raise(GameEvents::ShowEventStartedPresentation("ev_d", nullptr));
    // The record for ev_d neither replaces the shown event nor takes over the close action, which
    // is still counted below.
    EXPECT_EQ(Engine::FindObjectOfType<EventStartPopup>(true)->EventKey(), "ev_c");
    Bus().Clear();
    ASSERT_TRUE(TapRegistered("EventStartPopup/Close"));
    // The chain's next step is raised by the tap itself, before any frame is run; the close action
    // follows once the popup has gone.
    EXPECT_EQ(Bus().Count<GameEvents::PostOfflineEarnings>(), 1u);
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventStartPopup"); }));
    RunFrames(60);
    EXPECT_EQ(closed, 1);
}

// The popup is shown off the event map: a manager reward's portrait comes from the event map's managers,
// and a manager found on no map of the event hides the picture.
TEST_F(EventsWayInTest, ThePopupPicturesAManagerRewardFromTheEventMapOrHidesIt)
{
    At(250);
    Unlock();
    // Every milestone is made to give a manager box, so the picture has to come from looking up a
    // manager and not from the schedule's own reward.
    RunScript("import qsdk\n@qsdk.function\ndef GetEventMilestoneRewards(key, index):\n"
              "    return ['Event_Manager_Box']\n");
    EventManager::Raise(GameEvents::ShowEventStartedPresentation("ev_c", nullptr));
    ASSERT_TRUE(UntilShown("EventStartPopup")) << ViewText();
    auto* popup = Engine::FindObjectOfType<EventStartPopup>(true);
    ASSERT_NE(popup, nullptr);
    // Asserted because the sprite is read through this reference in the next lines.
    ASSERT_TRUE(ShownObject(popup->m_RewardImages[0]));
    ASSERT_NE(popup->m_RewardImages[0].Get()->GetSprite(), nullptr);
    EXPECT_EQ(popup->m_RewardImages[0].Get()->GetSprite()->GetName(), "portrait_dee");
    EXPECT_EQ(popup->m_RewardImageOutlines[0].Get()->GetSprite(),
              popup->m_RewardImages[0].Get()->GetSprite());
    EXPECT_FALSE(ShownObject(popup->m_RewardImages[1])) << "ev_c has one unique milestone";
    // The popup has to be gone before the second showing, since a record raised while it is shown
    // is ignored.
    ASSERT_TRUE(TapRegistered("EventStartPopup/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventStartPopup"); }));
    RunFrames(30);

    // Registered with a map that tuning does not hold: no manager is found and the picture hides.
    RunCommand("from features import events\n"
               "node = dict(events.schedule(team)['ev_c'])\nnode['tuning'] = 'Map_Nowhere'\n"
               "team.setdefault('Events', {}).setdefault('Registered', {})['ev_c'] = node\n");
    // The registered node is a copy made with dict, so the changed map stays out of the schedule's
    // own node.
    EventManager::Raise(GameEvents::ShowEventStartedPresentation("ev_c", nullptr));
    ASSERT_TRUE(UntilShown("EventStartPopup")) << ViewText();
    // The popup found for the first showing is used again, and its first picture was visible then,
    // so the second showing has to hide it.
    EXPECT_FALSE(ShownObject(popup->m_RewardImages[0]));
    EXPECT_FALSE(ShownObject(popup->m_RewardImageOutlines[0]));
}

TEST_F(EventsWayInTest, TheChecksForAStartedEventOfferTheFirstUnjoinedRunningEventOnce)
{
    At(250);
    Unlock();
    EventManager::Raise(GameEvents::CheckForEventStarted());
    ASSERT_EQ(Bus().Count<GameEvents::ShowEventStartedPresentation>(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::PostOfflineEarnings>(), 0u)
        << "the popup's close goes on with the chain";
    ASSERT_TRUE(UntilShown("EventStartPopup")) << ViewText();
    // Copied into a string of its own, because the records are cleared before the key is compared
    // again. Which of the two running events is offered is left open here.
    const std::string offered = Bus().Records<GameEvents::ShowEventStartedPresentation>()[0].m_eventKey;
    EXPECT_EQ(Engine::FindObjectOfType<EventStartPopup>(true)->EventKey(), offered);
    ASSERT_TRUE(TapRegistered("EventStartPopup/Close"));
    RunFrames(60);
    Bus().Clear();
    // The next check does not offer the same event again.
    EventManager::Raise(GameEvents::CheckForEventStarted());
    // The second check may offer the other running event, so the keys are compared and not the
    // number of records.
    for (const GameEvents::ShowEventStartedPresentation& e :
         Bus().Records<GameEvents::ShowEventStartedPresentation>())
        EXPECT_NE(e.m_eventKey, offered);
}
} // namespace
