// The station upgrade screen on the game-screen fixture: opened by a tap on the station in the world,
// then used by taps on its upgrade buttons and its price button. The test map's stand lists its
// upgrades as "Sign" (two levels: cash with a premium conversion price, then premium only), "Ghost"
// (no upgrade of the stand) and "Counters" (one cash level); its kiosk's "Awning" needs 2 of the
// map's 3 acts.

#include "support/GameScreenWorld.h"

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "hud/StationCompleteToaster.h"
#include "hud/StationDisplay.h"
#include "hud/UpgradeButton.h"
#include "hud/UpgradeStat.h"
#include "simulation/ParticlePools.h"
#include "stations/Station.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/ScreenIDObject.h"
#include "ui/UpgradePoof.h"
#include "world/ObjectPool.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::string StationScreenMapFolder()
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap";
}

// The fixture keeps three records of what a tap causes: the script calls, the events by type, and
// the order in which four kinds of event were announced. The last is needed because records kept
// by type cannot tell which of two types came first. Tests usually set the balance in the script,
// open a screen, tap, run some frames, and then compare these records with the texts in the view.
class StationScreenTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(StationScreenMapFolder());
        options.m_Scene = "StationScreenMap";
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it is asked
        // for here before listeners are added to a world that did not come up.
        if (HasFatalFailure())
            return;
        // Listening starts after the base SetUp, so messages logged while the world was being set
        // up are not in m_Log.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        Script().Record({"CanUpgradeStation", "CommandUpgradeStation", "GetUpgradeLocksWithActs"});
        Bus().Record<GameEvents::UpgradeSelectedEvent>();
        Bus().Record<GameEvents::UpdateStationEvent>();
        // The order in which a purchase is announced, across kinds.
        m_Order.push_back(EventManager::AddListener<GameEvents::CurrencyUpdated>(
            EventManager::EventDelegate<GameEvents::CurrencyUpdated>(
                [this](const GameEvents::CurrencyUpdated&) { m_Announced.push_back("cash"); })));
        m_Order.push_back(EventManager::AddListener<GameEvents::PremiumUpdated>(
            EventManager::EventDelegate<GameEvents::PremiumUpdated>([this](const GameEvents::PremiumUpdated&)
                                                                    { m_Announced.push_back("premium"); })));
        m_Order.push_back(EventManager::AddListener<GameEvents::CurrencyRateUpdated>(
            EventManager::EventDelegate<GameEvents::CurrencyRateUpdated>(
                [this](const GameEvents::CurrencyRateUpdated&) { m_Announced.push_back("rate"); })));
        m_Order.push_back(EventManager::AddListener<GameEvents::UpdateStationEvent>(
            EventManager::EventDelegate<GameEvents::UpdateStationEvent>(
                [this](const GameEvents::UpdateStationEvent&) { m_Announced.push_back("station"); })));
    }

    void TearDown() override
    {
        // These listeners capture the fixture, so they must be gone before it is destroyed. The
        // handles were kept for this, since removal takes the handle and not the delegate.
        for (const EventManager::EventListenerHandle& handle : m_Order)
            EventManager::RemoveListener(handle);
        GameScreenWorld::TearDown();
        // The log listener goes last, so messages logged while the world is torn down still reach
        // m_Log, which lives as long as the fixture.
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    void SetBalance(double regular, double premium)
    {
        // This writes straight into the script's team data and raises no event. A test that
        // changes the balance under an open screen must raise CurrencyUpdated and PremiumUpdated
        // itself if the screen is to follow. The setdefault call creates the currency table for a
        // team that has none yet.
        RunCommand("team.setdefault('Currencies', {})['Regular'] = " + std::to_string(regular) +
                   "\nteam['Currencies']['Premium'] = " + std::to_string(premium));
    }

    // A tap on the stand in the world opens its screen.
    void OpenStand(const std::string& object = "TestStand")
    {
        ASSERT_TRUE(TapWorld(Find(object)));
        ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
        // Whatever was announced while the screen opened is dropped, so a test can compare the
        // whole list after a purchase. The records of the bus are kept, and the selection event
        // raised on opening can still be read from them.
        m_Announced.clear();
    }

    static StationDisplay* Screen()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/StationDisplay");
        return id != nullptr ? id->GetScreen<StationDisplay>() : nullptr;
    }

    bool Logged(const std::string& part) const
    {
        // The search covers everything logged since SetUp and matches part of a line, so callers
        // can leave out the variable parts of a message.
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // A level bought through the bar's price button (or the conversion button at that path).
    void Buy(const std::string& upgrade, const std::string& button = "")
    {
        ASSERT_TRUE(
            TapRegistered("StationDisplay/Bar/Buy/" + (button.empty() ? "TestStand/" + upgrade : button)));
        // The tap is followed by two frames so that work left for the next frame is done before
        // the caller reads the view.
        RunFrames(2);
    }

    // Holds "cash", "premium", "rate" and "station" in the order the events were raised.
    std::vector<std::string> m_Announced;
    std::vector<EventManager::EventListenerHandle> m_Order;
    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

// Here a price that cash cannot pay is offered directly in premium on the price button. In the
// base fixture the same situation shows the indirect button, which leads to the more-cash screen.
// The overlay is appended after the one of the station map.
class DirectConversionTest : public StationScreenTest
{
protected:
    Options GetOptions() const override
    {
        Options options = StationScreenTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/DirectConversion");
        return options;
    }
};

// The same stand and the same purchases as in the base fixture, but completing the station brings
// up no presentation.
class NoCompletePresentationTest : public StationScreenTest
{
protected:
    Options GetOptions() const override
    {
        Options options = StationScreenTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/hud/NoCompletePresentation");
        return options;
    }
};

// The stand's "Sign" has 19 levels (with "Counters", 20 in all) and the kiosk's "Awning" 22.
class CompletionRingTest : public StationScreenTest
{
protected:
    Options GetOptions() const override
    {
        Options options = StationScreenTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/CompletionRing");
        return options;
    }
};

// Buys every level of the stand: Sign twice (cash, then premium), then Counters, as a player taps:
// more than the double-tap guard apart.
void BuyEveryLevel(StationScreenTest& test, const std::function<bool(const std::string&)>& tap,
                   const std::function<void(int)>& run)
{
    (void)test;
    // Sign is the upgrade selected on opening, so its price button is there at once. Its first
    // level takes 50 cash and its second 12 premium, which means the caller must have set both
    // balances beforehand.
    ASSERT_TRUE(tap("StationDisplay/Bar/Buy/TestStand/Sign"));
    run(30);
    ASSERT_TRUE(tap("StationDisplay/Bar/Buy/TestStand/Sign"));
    run(30);
    // The registered path of the price button names the selected upgrade, so Counters has to be
    // selected before its own price button can be tapped.
    ASSERT_TRUE(tap("StationDisplay/Upgrade/TestStand/Counters"));
    run(30);
    ASSERT_TRUE(tap("StationDisplay/Bar/Buy/TestStand/Counters"));
    run(30);
}

int Bursts(Engine::GameObject* station)
{
    int count = 0;
    // Particle systems are counted, not effects: a nested system whose name also contains the text
    // would add to the number. Matching part of the name allows for anything added before or after
    // it.
    for (Engine::ParticleSystem* system : station->GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (system->GetGameObject()->GetName().find("StationBurst") != std::string::npos)
            ++count;
    return count;
}

TEST_F(StationScreenTest, TheLastLevelShowsTheCompletionPresentationThenReturnsToTheStationScreen)
{
    // The three levels cost 50 cash, 12 premium and 100 cash, so 500 and 20 cover them with 350
    // cash and 8 premium left.
    SetBalance(500, 20);
    OpenStand();
    BuyEveryLevel(
        *this, [this](const std::string& path) { return TapRegistered(path); },
        [this](int frames) { RunFrames(frames); });
    // One update per level shows that the three purchases went through, so a presentation that
    // fails to appear below cannot be blamed on a missed tap.
    EXPECT_EQ(Bus().Records<GameEvents::UpdateStationEvent>().size(), 3u);
    ASSERT_TRUE(UntilShown("StationCompletePresentation")) << ViewText();
    EXPECT_FALSE(ScreenShown("StationDisplay"));
    ASSERT_TRUE(
        FramesUntil([] { return Engine::FindObjectOfType<StationCompleteToaster>() != nullptr; }, 120));
    EXPECT_EQ(Bursts(Find("TestStand")), 1);
    // After the hold it closes and the station screen of the same stand is back.
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    EXPECT_EQ(Screen()->StationID(), "TestStand");
    EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), "100%");
    EXPECT_TRUE(
        FramesUntil([] { return Engine::FindObjectOfType<StationCompleteToaster>() == nullptr; }, 300))
        << "the toast destroys itself";
}

TEST_F(NoCompletePresentationTest, WithThePresentationOffTheLastLevelLeavesTheStationScreenOpen)
{
    SetBalance(500, 20);
    OpenStand();
    BuyEveryLevel(
        *this, [this](const std::string& path) { return TapRegistered(path); },
        [this](int frames) { RunFrames(frames); });
    EXPECT_EQ(Bus().Records<GameEvents::UpdateStationEvent>().size(), 3u);
    // Something that should not appear needs time in which it could. These frames stand in for the
    // wait that the test with the presentation uses.
    RunFrames(120);
    EXPECT_TRUE(ScreenShown("StationDisplay"));
    EXPECT_FALSE(ScreenShown("StationCompletePresentation"));
    EXPECT_EQ(Bursts(Find("TestStand")), 0);
    EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), "100%");
}

TEST_F(StationScreenTest, AWorldTapOpensTheStationWithItsFirstUpgradeSelectedAndPreviewed)
{
    OpenStand();
    StationDisplay* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->StationID(), "TestStand");
    EXPECT_EQ(screen->StationIndex(), 0);
    // The upgrade order of the station visuals, not the map's order of upgrades; a name that is not an
    // upgrade of the station takes no button.
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0"));
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade1"));
    // The stand names three upgrades but fills two buttons. The unknown "Ghost" leaves no gap
    // between them: "Counters" moves up into the second slot.
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade2"));
    ASSERT_NE(screen->SelectedUpgrade(), nullptr);
    EXPECT_EQ(screen->SelectedUpgrade()->UpgradeID(), "Sign");
    const auto& selected = Bus().Records<GameEvents::UpgradeSelectedEvent>();
    // Calling back() on an empty vector is undefined, so an empty record has to end the test here.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().m_StationId, "TestStand");
    EXPECT_EQ(selected.back().m_Upgrade, "Sign");
    // The bar shows the selection's next level: its value increase and its cash price.
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "0");
    EXPECT_EQ(TextAt("StationDisplay/Bar/Properties/Value"), "+1.00");
    EXPECT_FALSE(Shown("StationDisplay/Bar/Properties/Capacity"));
    EXPECT_TRUE(Shown("StationDisplay/Bar/Buy"));
    EXPECT_FALSE(Shown("StationDisplay/Bar/Maxed"));
    // The selected button does not take presses; the other one does.
    EXPECT_FALSE(Driver().CheckRegistered("StationDisplay/Upgrade/TestStand/Sign").Pressable);
    EXPECT_TRUE(Driver().CheckRegistered("StationDisplay/Upgrade/TestStand/Counters").Pressable);
}

TEST_F(StationScreenTest, SelectingAnUpgradeShowsItInTheBarAndPreviewsItAtTheStation)
{
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Upgrade/TestStand/Counters"));
    RunFrames(2);
    ASSERT_NE(Screen()->SelectedUpgrade(), nullptr);
    EXPECT_EQ(Screen()->SelectedUpgrade()->UpgradeID(), "Counters");
    // Opening the screen already raised a selection event for "Sign", so it is the last record
    // that counts.
    EXPECT_EQ(Bus().Records<GameEvents::UpgradeSelectedEvent>().back().m_Upgrade, "Counters");
    EXPECT_TRUE(Shown("StationDisplay/Bar/Properties/Capacity") == false);
    EXPECT_TRUE(Driver().CheckRegistered("StationDisplay/Upgrade/TestStand/Sign").Pressable);
    EXPECT_TRUE(Shown("StationDisplay/Bar/Buy"));
}

TEST_F(StationScreenTest, BuyingAtTheCashPriceAnnouncesBalancesRateThenTheStationAndShowsTheLevel)
{
    SetBalance(500, 0);
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestStand/Sign"));
    RunFrames(2);
    // Premium is announced although the price was paid in cash alone and the premium balance
    // stayed at 0. The station comes last, so its listeners run after the new balances and the new
    // rate have been announced.
    EXPECT_EQ(m_Announced, (std::vector<std::string>{"cash", "premium", "rate", "station"}));
    const auto& updates = Bus().Records<GameEvents::UpdateStationEvent>();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].m_StationId, "TestStand");
    EXPECT_EQ(updates[0].m_StationIndex, 0);
    EXPECT_EQ(updates[0].m_Upgrade, "Sign");
    ASSERT_NE(updates[0].m_Cost, nullptr);
    EXPECT_EQ(updates[0].m_Cost->GetValue("Regular"), 50.0);
    EXPECT_FALSE(updates[0].m_usedConversion);
    // The price of 50 is taken once from the 500.
    EXPECT_EQ(Call("get_currency_by_type", {"Regular"}).GetDouble(), 450.0);
    // The station applies the level; the screen shows it without reopening.
    EXPECT_TRUE(Find("TestStand/Visuals/SignBig")->GetActiveSelf());
    // A count of 1 shows that the level was applied to the visuals once; applying it again on a
    // refresh would play the poof a second time.
    EXPECT_EQ(Find("TestStand/Visuals/SignBig/Poof")->GetComponent<UpgradePoof>()->GetPlayCount(), 1);
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "1");
    EXPECT_EQ(TextAt("StationDisplay/Upgrades/Content/Upgrade0/Level/Label"), "1");
    // The stand has three levels in all, two of Sign and one of Counters. One of three is 33.3
    // percent, shown without its fraction.
    EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), "33%");
}

TEST_F(StationScreenTest, AStatLabelIsFittedToEachNewTextAndAgainOnceItsWidthWasChangedElsewhere)
{
    SetBalance(500, 0);
    OpenStand();
    UpgradeStat* value = Screen()->m_ValueLabel.Get();
    ASSERT_NE(value, nullptr);
    Engine::UI::Text* label = value->m_Label.Get();
    ASSERT_NE(label, nullptr);
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(label);
    ASSERT_NE(rect, nullptr);
    // The preferred width along axis 0, the horizontal one, is measured anew at each call, so it
    // belongs to the text the label holds at that moment.
    const auto fitted = [&] { return Engine::UI::LayoutUtility::GetPreferredSize(rect, 0); };
    const std::string before = label->GetText();
    // The label must already fit on opening. Otherwise a match after the purchase would not show
    // that a changed text keeps it fitted.
    ASSERT_FLOAT_EQ(rect->GetRect().width, fitted());

    // The purchase raises the value per customer: the label takes the new text at its new width.
    Buy("Sign");
    EXPECT_NE(label->GetText(), before);
    EXPECT_EQ(TextAt("StationDisplay/Stats/Value"), label->GetText());
    EXPECT_FLOAT_EQ(rect->GetRect().width, fitted());
    // The next step forces the width to 1. If the fitted width were 1 as well, that would change
    // nothing and the last check could not fail.
    EXPECT_NE(fitted(), 1.0f);

    // The same text again after something else resized the label fits it again.
    rect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, 1.0f);
    // The text is the one already shown, so a shortcut that compares texts alone would leave the
    // width at 1. The width has to be part of the decision to fit again.
    value->Initialize(label->GetText());
    EXPECT_FLOAT_EQ(rect->GetRect().width, fitted());
}

TEST_F(StationScreenTest, AnUpgradeButtonsLookFollowsItsLevelItsPriceAndTheBalance)
{
    // The stand's "Sign" (the first button): level 0 costs 50 cash, level 1 costs 12 premium, 2 is the top.
    struct Case
    {
        const char* Name;
        int Level;
        double Regular;
        double Premium;
        // The marks that must be shown. Those of the four that are not listed must be hidden, so
        // an empty list stands for a button with no mark.
        std::vector<const char*> Shown;
    };
    const Case cases[] = {
        {"locked, too dear", 0, 10, 0, {"UnlockUnaffordable"}},
        {"locked, affordable", 0, 500, 0, {"UnlockAffordable"}},
        {"bought, premium next, too dear", 1, 500, 0, {"UpgradeUnaffordable"}},
        {"bought, premium next, affordable", 1, 500, 20, {"UpgradeAffordable"}},
        {"at the top", 2, 500, 20, {}},
    };
    const char* parts[] = {"UnlockUnaffordable", "UnlockAffordable", "UpgradeUnaffordable",
                           "UpgradeAffordable"};
    // Levels bought in one case are still held in the next, so this counter runs on across the
    // cases. Their levels must therefore not go down from one row of the table to the next.
    int level = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The levels are bought as a player buys them.
        while (level < c.Level)
        {
            // This balance pays either kind of price, 50 cash for the first level or 12 premium
            // for the second. The balance under test is set afterwards, before the screen is
            // opened again.
            SetBalance(500, 20);
            OpenStand();
            Buy("Sign");
            ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
            // The closing screen needs these frames to leave. A station under a screen does not
            // receive a tap, and the next step taps the stand in the world.
            RunFrames(60);
            ++level;
        }
        SetBalance(c.Regular, c.Premium);
        OpenStand();
        for (const char* part : parts)
        {
            // The names are compared as strings because comparing two const char pointers would
            // compare addresses.
            const bool expected =
                std::find_if(c.Shown.begin(), c.Shown.end(),
                             [&](const char* shown) { return std::string(shown) == part; }) != c.Shown.end();
            EXPECT_EQ(Shown(std::string("StationDisplay/Upgrades/Content/Upgrade0/") + part), expected)
                << part;
        }
        ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
        RunFrames(60);
    }
}

TEST_F(StationScreenTest, ABalanceChangeWhileTheScreenIsOpenChangesTheButtonsMarkInTheNextFrame)
{
    SetBalance(10, 0);
    OpenStand();
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UnlockUnaffordable"));
    SetBalance(500, 0);
    // SetBalance changed the script's data without telling anyone. The two events are what make
    // the buttons look again, and the refresh is expected one frame later.
    EventManager::Raise(GameEvents::CurrencyUpdated(500.0));
    EventManager::Raise(GameEvents::PremiumUpdated(0.0));
    RunFrames(1);
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UnlockAffordable"));
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UnlockUnaffordable"));
}

// The buttons a balance change leaves waiting are refreshed together: one affordability question for
// every listed button's next price, whether the balance changed alone or by a purchase.
TEST_F(StationScreenTest, TheUpgradeButtonsAskTheAffordabilityOfTheirPricesInOneQuestion)
{
    SetBalance(10, 0);
    OpenStand();
    // Recording starts with the screen already open, so the questions asked while it opened are
    // not counted.
    Script().Record({"has_currency_each"});
    SetBalance(60, 0);
    EventManager::Raise(GameEvents::CurrencyUpdated(60.0));
    EventManager::Raise(GameEvents::PremiumUpdated(0.0));
    RunFrames(2);
    const std::vector<ParkTest::ScriptCallRecorder::Call> asked = Script().Calls("has_currency_each");
    // Two balance events were raised, yet one question is expected: the events mark the buttons as
    // waiting, and the refresh in the next frame serves both.
    ASSERT_EQ(asked.size(), 1u);
    // "Sign" at level 0 and "Counters" at level 0, both cash.
    ASSERT_EQ(asked[0].m_Args.size(), 2u);
    // One semicolon separates two entries, so the prices of both listed buttons travel in the same
    // argument.
    EXPECT_EQ(std::count(asked[0].m_Args[0].begin(), asked[0].m_Args[0].end(), ';'), 1) << asked[0].m_Args[0];
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UnlockAffordable"));
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UnlockUnaffordable"));

    // A purchase refreshes them in the click, with one question, and the frames after ask nothing.
    SetBalance(500, 0);
    Script().Clear();
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestStand/Sign"));
    // No frame has run since the tap, so a refresh put off to the next frame would leave this
    // count at 0.
    EXPECT_EQ(Script().Calls("has_currency_each").size(), 1u);
    RunFrames(3);
    EXPECT_EQ(Script().Calls("has_currency_each").size(), 1u);
    EXPECT_EQ(Script().Calls("CommandUpgradeStation").size(), 1u);
    // Sign's next level is premium only, with no premium held.
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UpgradeUnaffordable"));
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade0/UpgradeAffordable"));
}

TEST_F(StationScreenTest, APurchaseAsksThePriceButtonAboutItsNewBalancesOnceAndLaterBalancesAgain)
{
    // The questions about one price ("has_currency" of its amounts); other widgets ask about theirs.
    const auto asked = [this](const std::string& amount)
    {
        const std::vector<ParkTest::ScriptCallRecorder::Call> calls = Script().Calls("has_currency");
        return std::count_if(calls.begin(), calls.end(),
                             [&](const ParkTest::ScriptCallRecorder::Call& call)
                             {
                                 // The script receives the amount as a string and the recorder
                                 // keeps the quotes, which is why they are part of the comparison.
                                 // Comparing the whole argument list keeps an amount of 50 from
                                 // matching one of 500.
                                 return call.m_Args == std::vector<std::string>{"\"Regular\"", "\"" + amount + "\""};
                             });
    };
    SetBalance(500, 0);
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Upgrade/TestStand/Counters"));
    RunFrames(2);
    // Recording begins after Counters has been selected, so the price check made for the selection
    // is not part of the count.
    Script().Record({"has_currency", "CommandUpgradeStation"});
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestStand/Counters"));
    EXPECT_EQ(Script().Calls("CommandUpgradeStation").size(), 1u);
    // The click's own check, then one look for both balances the answer raised.
    EXPECT_EQ(asked("100"), 2);
    RunFrames(2);
    // Counters has a single level, so after this purchase there is no further price to ask about.
    EXPECT_TRUE(Shown("StationDisplay/Bar/Maxed"));

    // Outside a purchase, the price button follows each balance again.
    ASSERT_TRUE(TapRegistered("StationDisplay/Upgrade/TestStand/Sign"));
    RunFrames(2);
    Script().Clear();
    EventManager::Raise(GameEvents::CurrencyUpdated(400.0));
    // How many questions one look takes is measured here and not assumed. The count runs on from
    // Clear, so a second event that causes the same look brings it to twice this number.
    const auto perLook = asked("50");
    // Without this the comparison below would also hold when nothing was asked, since twice 0 is
    // 0.
    EXPECT_GT(perLook, 0);
    EventManager::Raise(GameEvents::PremiumUpdated(0.0));
    EXPECT_EQ(asked("50"), 2 * perLook);
}

TEST_F(StationScreenTest, AGoalAskingForMoreLevelsShowsItsBadgeUntilTheLevelIsReached)
{
    SetBalance(500, 0);
    const MapsTuning::Station* stand = MapsTuning::CurrentMap()->GetStation("TestStand");
    const std::unique_ptr<MapsTuning::Upgrade>* sign = stand->Upgrades().Find("Sign");
    ASSERT_NE(sign, nullptr);
    // The goal asks for level 1 while the stand holds level 0, so the badge shows until one
    // purchase is made. The raw pointer is borrowed: the upgrade stays owned by the map's tuning.
    StationDisplay::GoalLevels goals{{sign->get(), 1}};
    // Keys and values alternate in this list. The goal levels are handed over when the screen is
    // opened, since a tap in the world would not supply them.
    OpenScreen("StationDisplay",
               {std::string("StationID"), std::string("TestStand"), std::string("StationIndex"),
                std::int32_t{0}, std::string("GoalUpgrades"), goals});
    ASSERT_TRUE(UntilShown("StationDisplay"));
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0/Goal"));
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade1/Goal"));
    Buy("Sign");
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade0/Goal"));
}

TEST_F(StationScreenTest, ATapOnAStationCoveredByAScreenDoesNotReachIt)
{
    OpenScreen("MarketingBoost");
    ASSERT_TRUE(UntilShown("MarketingBoost"));
    // The hit test is asked first, without pressing anything. The tap that follows goes to the
    // same object's point on the screen, so the answer is confirmed by an actual press.
    EXPECT_FALSE(Driver().CheckWorld(Find("TestKiosk")).Pressable);
    Engine::Vector2 point;
    ASSERT_TRUE(Marquee::Player::TapDriver::ScreenPointOf(Find("TestKiosk"), point));
    Driver().TapAt(point);
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("StationDisplay"));
}

TEST_F(StationScreenTest, ADoubleTapOnThePriceButtonBuysOneLevel)
{
    // The premium makes the second level affordable as well. If the quick second tap got through,
    // it would buy, so it is the guard and not the balance that is tested.
    SetBalance(500, 20);
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestStand/Sign"));
    RunFrames(6); // a tenth of a second
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestStand/Sign"));
    RunFrames(2);
    // The second tap did land on the button, as its assertion shows, but no second command was
    // sent.
    EXPECT_EQ(Script().Calls("CommandUpgradeStation").size(), 1u);
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "1");
    // A later tap buys the next level.
    RunSeconds(0.5f);
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestStand/Sign"));
    RunFrames(2);
    EXPECT_EQ(Script().Calls("CommandUpgradeStation").size(), 2u);
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "2");
}

TEST_F(StationScreenTest, APurchaseOnASecondInstanceShowsThatInstancesLevels)
{
    // The first stand holds nothing; the second holds "Sign" at level 1, whose next level costs premium.
    SetBalance(0, 20);
    // The script stores a level less one, so 0 means that Sign is held at level 1. Appending makes
    // this the second instance, at index 1.
    RunCommand("from features import maps\nmaps.map_data(team)['Stations']['TestStand'].append({'Sign': 0})");
    // As the stats screen's rows open it.
    OpenScreen("StationDisplay", {std::string("StationID"), std::string("TestStand"),
                                  std::string("StationIndex"), std::int32_t{1}});
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "1");
    EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), "33%");
    Buy("Sign");
    // The second level costs 12 premium, which leaves 8 of the 20.
    EXPECT_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), 8.0);
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "2");
    EXPECT_EQ(TextAt("StationDisplay/Upgrades/Content/Upgrade0/Level/Label"), "2");
    // Two of the three levels are 66.6 percent, shown as 66. The levels are those of the opened
    // instance; the first stand would still give 0.
    EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), "66%");
    EXPECT_TRUE(Shown("StationDisplay/Bar/Maxed"));
    const MapsTuning::Upgrade* sign = Screen()->SelectedUpgrade()->Upgrade();
    // The argument is the index of the instance. A purchase credited to index 0 in place of 1
    // would show up here.
    EXPECT_EQ(sign->GetCurrentLevel(0), 0) << "the first stand keeps its levels";
}

TEST_F(StationScreenTest, LevelsAListenerOfThePurchaseChangesShowInTheRefreshedScreen)
{
    // Something that takes up the purchase gives the stand its "Counters" too: the screen shows the
    // levels as they are once every listener has taken the purchase up.
    SetBalance(500, 0);
    OpenStand();
    const EventManager::EventListenerHandle gift = EventManager::AddListener<
        GameEvents::UpdateStationEvent>(EventManager::EventDelegate<GameEvents::UpdateStationEvent>(
        [this](const GameEvents::UpdateStationEvent&)
        {
            // The stored 0 stands for level 1. It is written while the purchase event is still
            // being delivered, so a screen that took its levels before the event would miss it.
            RunCommand(
                "from features import maps\nmaps.map_data(team)['Stations']['TestStand'][0]['Counters'] = 0");
        }));
    Buy("Sign");
    EventManager::RemoveListener(gift);
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "1");
    EXPECT_EQ(TextAt("StationDisplay/Upgrades/Content/Upgrade0/Level/Label"), "1");
    EXPECT_EQ(TextAt("StationDisplay/Upgrades/Content/Upgrade1/Level/Label"), "1");
    // Sign and Counters at one level each make two of three levels. With the bought level alone it
    // would read "33%".
    EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), "66%");
}

TEST_F(DirectConversionTest, BuyingAtTheConversionPriceReportsThatPriceAndTheFlag)
{
    SetBalance(10, 20);
    OpenStand();
    // Cash cannot pay 50; the direct conversion offers the premium price in its place.
    ASSERT_TRUE(Shown("StationDisplay/Bar/Buy/Direct")) << ViewText();
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/Direct"));
    RunFrames(2);
    EXPECT_EQ(m_Announced, (std::vector<std::string>{"cash", "premium", "rate", "station"}));
    const auto& updates = Bus().Records<GameEvents::UpdateStationEvent>();
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_NE(updates[0].m_Cost, nullptr);
    // The reported cost is the one that was paid, 5 premium, and not the 50 cash the level lists
    // first. The balances agree: premium falls from 20 to 15 and cash stays at 10.
    EXPECT_EQ(updates[0].m_Cost->GetValue("Premium"), 5.0);
    EXPECT_EQ(updates[0].m_Cost->GetValue("Regular"), 0.0);
    EXPECT_TRUE(updates[0].m_usedConversion);
    EXPECT_EQ(Call("get_currency_by_type", {"Premium"}).GetDouble(), 15.0);
    EXPECT_EQ(Call("get_currency_by_type", {"Regular"}).GetDouble(), 10.0);
    EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "1");
}

TEST_F(StationScreenTest, AnUnaffordablePriceOffersMoreCashOrThePremiumStoreAndBuysNothing)
{
    SetBalance(10, 0);
    OpenStand();
    // The indirect conversion (the bundled tuning) opens the more-cash screen for the upgrade.
    ASSERT_TRUE(Shown("StationDisplay/Bar/Buy/Indirect")) << ViewText();
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/Indirect"));
    EXPECT_TRUE(UntilShown("MoreCash")) << ViewText();
    // The tap opens another screen and must not send the command as well, so both the script calls
    // and the events have to stay empty.
    EXPECT_TRUE(Script().Calls("CommandUpgradeStation").empty());
    EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
}

TEST_F(StationScreenTest, AnUpgradeLockedBehindActsShowsTheCountAndCannotBeBought)
{
    SetBalance(500, 0);
    OpenStand("TestKiosk");
    EXPECT_TRUE(Shown("StationDisplay/Upgrades/Content/Upgrade0/ActLocked"));
    // Searching for the digit alone checks the number of acts without tying the test to the
    // wording of the label.
    EXPECT_NE(TextAt("StationDisplay/Upgrades/Content/Upgrade0/ActLocked/Label").find('2'),
              std::string::npos);
    // The bar's price is there, but the script refuses the level: nothing is sent, nothing raised.
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestKiosk/Awning"));
    RunFrames(2);
    EXPECT_TRUE(Script().Calls("CommandUpgradeStation").empty());
    EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
    // The script's own answer is no as well, so the tap was turned down for the same reason the
    // script gives.
    EXPECT_FALSE(
        Call("CanUpgradeStation", {"TestKiosk", 0, "Awning"}).GetJSONNode().Get("CanAfford").GetBool());

    // One act done: one still to go. Two: the upgrade is open and can be bought.
    RunCommand("team.setdefault('Acts', {})['Map_StationTest'] = {'completed': {'Act_Opening': 1}}");
    // The value is the number of acts still to go: 2 needed less 1 completed. Once the second is
    // done the upgrade drops out of the answer and is not listed with 0.
    EXPECT_EQ(Call("GetUpgradeLocksWithActs", {"TestKiosk", 0}).GetJSONNode().Get("Awning").GetLong(), 1);
    RunCommand("team['Acts']['Map_StationTest']['completed']['Act_Crowds'] = 2");
    EXPECT_FALSE(Call("GetUpgradeLocksWithActs", {"TestKiosk", 0}).GetJSONNode().HasKey("Awning"));
    // The acts were changed in the script's data with no event raised, so the screen is closed and
    // opened again to read the locks anew.
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    RunFrames(60);
    OpenStand("TestKiosk");
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade0/ActLocked"));
    ASSERT_TRUE(TapRegistered("StationDisplay/Bar/Buy/TestKiosk/Awning"));
    RunFrames(2);
    // The balance has not been changed since the refused tap, so the act lock and not the price
    // was what stopped it.
    EXPECT_EQ(Bus().Records<GameEvents::UpdateStationEvent>().size(), 1u);
}

TEST_F(StationScreenTest, ARefusedOrUnreadableCommandRaisesNothingAndShowsNoLevel)
{
    struct Case
    {
        const char* Name;
        const char* Script;
    };
    // Both scripts replace the upgrade command. One raises an error, the other answers with a rate
    // but no balances, and the screen has to treat the two alike: no announcement and no new
    // level.
    const Case cases[] = {
        {"refused after CanAfford true", "import qsdk\n@qsdk.command\ndef CommandUpgradeStation(s, i, u):\n"
                                         "    raise ValueError('refused')\n"},
        {"an answer without balances", "import qsdk\n@qsdk.command\ndef CommandUpgradeStation(s, i, u):\n"
                                       "    return {'ProductionRateData': {'map': 1.0}}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // With 500 cash the price of 50 can be paid, so the tap gets past the affordability check
        // and the replaced command is the one to refuse.
        SetBalance(500, 0);
        RunScript(c.Script);
        Script().Record({"CommandUpgradeStation"});
        OpenStand();
        Buy("Sign");
        EXPECT_TRUE(m_Announced.empty());
        EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
        EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "0");
        EXPECT_TRUE(Logged("was refused or answered")) << ::testing::PrintToString(m_Log);
        ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
        RunFrames(60);
    }
}

TEST_F(StationScreenTest, BadInitInfoIsLoggedAndTheScreenStaysUsable)
{
    // An upgrade id that names no button: the first upgrade is selected.
    OpenScreen("StationDisplay",
               {std::string("StationID"), std::string("TestStand"), std::string("StationIndex"),
                std::int32_t{0}, std::string("UpgradeID"), std::string("Nowhere")});
    ASSERT_TRUE(UntilShown("StationDisplay"));
    EXPECT_TRUE(Logged("Upgrade not found in station list: Nowhere"));
    ASSERT_NE(Screen()->SelectedUpgrade(), nullptr);
    EXPECT_EQ(Screen()->SelectedUpgrade()->UpgradeID(), "Sign");
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    RunFrames(60);

    // A known upgrade id is selected.
    OpenScreen("StationDisplay",
               {std::string("StationID"), std::string("TestStand"), std::string("StationIndex"),
                std::int32_t{0}, std::string("UpgradeID"), std::string("Counters")});
    ASSERT_TRUE(UntilShown("StationDisplay"));
    EXPECT_EQ(Screen()->SelectedUpgrade()->UpgradeID(), "Counters");
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    RunFrames(60);

    // A station that is not on the map: logged, nothing to buy, and the screen closes by its button.
    OpenScreen("StationDisplay", {std::string("StationID"), std::string("Nowhere"),
                                  std::string("StationIndex"), std::int32_t{0}});
    ASSERT_TRUE(UntilShown("StationDisplay"));
    EXPECT_TRUE(Logged("Station not on the current map: \"Nowhere\""));
    // With no station to show, the bar and the upgrade buttons stay hidden, but the close button
    // must still work or the player could not leave the screen.
    EXPECT_FALSE(Shown("StationDisplay/Bar"));
    EXPECT_FALSE(Shown("StationDisplay/Upgrades/Content/Upgrade0"));
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationDisplay"); }, 120));
}

TEST_F(StationScreenTest, AReturnScreenIsShownOnCloseOnlyForThePushThatNamedIt)
{
    auto* returnScreen = Engine::Resources::Load<ScreenIDObject>("ui/ids/MarketingBoost");
    ASSERT_NE(returnScreen, nullptr);
    OpenScreen("StationDisplay",
               {std::string("StationID"), std::string("TestStand"), std::string("StationIndex"),
                std::int32_t{0}, std::string("ReturnScreen"), returnScreen});
    ASSERT_TRUE(UntilShown("StationDisplay"));
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    EXPECT_TRUE(UntilShown("MarketingBoost")) << ViewText();
    // This screen has to go before the next step, because while it covers the stand a tap in the
    // world would not reach it.
    returnScreen->Reference()->Close();
    RunFrames(60);

    // A tap in the world names no return screen. The one given to the earlier opening must have
    // been forgotten, or closing would bring it up again.
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    RunFrames(120);
    EXPECT_FALSE(ScreenShown("MarketingBoost"));
}

TEST_F(StationScreenTest, PoppingTheScreenClearsThePreviewOfTheLastSelection)
{
    OpenStand();
    ASSERT_TRUE(TapRegistered("StationDisplay/Upgrade/TestStand/Counters"));
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("StationDisplay"); }, 120));
    RunFrames(30);
    const auto& selected = Bus().Records<GameEvents::UpgradeSelectedEvent>();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().m_StationId, "TestStand");
    EXPECT_EQ(selected.back().m_Upgrade, "");
}

TEST_F(StationScreenTest, APoofHoldsOneEffectUntilItsParticlesStopAndASecondPlayGivesTheFirstBack)
{
    // The part of the bought level is shown, and its poof with it.
    Find("TestStand/Visuals/SignBig")->SetActive(true);
    auto* poof = Find("TestStand/Visuals/SignBig/Poof")->GetComponent<UpgradePoof>();
    ObjectPool* pool = ParticlePools::Instance()->m_UpgradePoofEffects.Get();
    ASSERT_NE(pool, nullptr);
    // The number of available effects is read before the first play and used as the base, so the
    // test does not depend on how large the pool is.
    const int free = pool->GetNumberAvailable();
    poof->Play();
    Engine::GameObject* first = poof->HeldEffect();
    ASSERT_NE(first, nullptr);
    // While it is held, the effect hangs under the poof and so appears at the part that was
    // bought.
    EXPECT_EQ(first->GetTransform()->GetParent(), poof->GetTransform());
    poof->Play();
    EXPECT_NE(poof->HeldEffect(), nullptr);
    // Two plays have taken an effect each, so the pool would be two short if the second play had
    // not returned the first one.
    EXPECT_EQ(pool->GetNumberAvailable(), free - 1) << "the first effect is back in the pool";
    // The particles stop after their duration and lifetime: the effect goes back.
    RunSeconds(2.0f);
    EXPECT_EQ(poof->HeldEffect(), nullptr);
    EXPECT_EQ(pool->GetNumberAvailable(), free);
}

// Each of the stand's 19 "Sign" levels costs 10 cash: after a purchase the price button takes the next
// price's affordability from the balance the purchase left, asked once with the upgrade buttons.
TEST_F(CompletionRingTest, AfterAPurchaseThePriceButtonFollowsTheBalanceItLeft)
{
    struct Case
    {
        const char* Name;
        double Regular;
        bool Pressable;
    };
    const Case cases[] = {
        {"5 left: the next 10 is out of reach", 15.0, false},
        {"15 left: the next 10 is affordable", 25.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SetBalance(c.Regular, 0);
        OpenStand();
        Script().Record({"has_currency", "CommandUpgradeStation"});
        // Opening the screen asks about prices too. Clearing the calls just before the purchase
        // leaves those made from here on.
        Script().Clear();
        ASSERT_TRUE(Driver().CheckRegistered("StationDisplay/Bar/Buy/TestStand/Sign").Pressable);
        Buy("Sign");
        ASSERT_EQ(Script().Calls("CommandUpgradeStation").size(), 1u);
        EXPECT_EQ(TextAt("StationDisplay/Bar/Level"), "1");
        // With 15 cash the purchase leaves 5, short of the next 10, so the button takes no press.
        // With 25 it leaves 15 and the button stays pressable.
        EXPECT_EQ(Driver().CheckRegistered("StationDisplay/Bar/Buy/TestStand/Sign").Pressable, c.Pressable);
        // Only the click's own check asks about the price alone.
        const std::vector<ParkTest::ScriptCallRecorder::Call> asked = Script().Calls("has_currency");
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                [](const ParkTest::ScriptCallRecorder::Call& call)
                                { return call.m_Args == std::vector<std::string>{"\"Regular\"", "\"10\""}; }),
                  1);
        Screen()->Close();
        RunFrames(30);
        // Emptying the first instance's levels puts Sign back to level 0, so both cases start from
        // the same stand and expect level 1 after one purchase.
        RunCommand("from features import maps\nmaps.map_data(team)['Stations']['TestStand'][0].clear()");
    }
}

TEST_F(CompletionRingTest, TheRingShowsTheFloorOfTheCompletionAndPulsesAboveNinetyFivePercent)
{
    struct Case
    {
        const char* Name;
        const char* Station;
        // The levels held, as the script stores them (the level less one).
        const char* Levels;
        const char* Percent;
        bool RingShown;
        bool Pulses;
        float Fill;
    };
    // Both 19 of 20 and 21 of 22 read "95%", yet just the second one pulses. The pulse must
    // therefore be decided on the exact share, 95.45 percent, and not on the number shown. The
    // stored levels are one less: Sign at 17 is level 18, and with level 1 of Counters that makes
    // 19.
    const Case cases[] = {
        {"95 %: 19 of 20", "TestStand", "{'Sign': 17, 'Counters': 0}", "95%", true, false, 0.95f},
        {"95.5 %: 21 of 22", "TestKiosk", "{'Awning': 20}", "95%", true, true, 21.0f / 22.0f},
        {"100 %: 22 of 22", "TestKiosk", "{'Awning': 21}", "100%", false, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The levels are merged into the first instance, so the last case simply overwrites the 20
        // that the case before it stored for Awning.
        RunCommand(std::string("from features import maps\nmaps.map_data(team)['Stations']['") + c.Station +
                   "'][0].update(" + c.Levels + ")");
        // As the stats screen's rows open it (a tap in the world would need the camera back on the
        // station first).
        OpenScreen("StationDisplay", {std::string("StationID"), std::string(c.Station),
                                      std::string("StationIndex"), std::int32_t{0}});
        ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
        EXPECT_EQ(TextAt("StationDisplay/Completion/Percent"), c.Percent);
        EXPECT_EQ(Shown("StationDisplay/Completion/Ring"), c.RingShown);
        const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
        const Engine::UI::ViewNode* completion = view.Find("StationDisplay/Completion");
        ASSERT_NE(completion, nullptr);
        const auto state = completion->Extra.find("UIAnimator.State");
        // A widget with no animator state counts as not pulsing. The check for end() comes first
        // because an end iterator must not be dereferenced.
        EXPECT_EQ(state != completion->Extra.end() && state->second == "StationProgressPulse", c.Pulses)
            << (state != completion->Extra.end() ? state->second : std::string("no state"));
        // At 100 percent the ring is hidden, so its fill is not looked up and the value in the
        // last row of the table is not compared.
        if (c.RingShown)
        {
            const Engine::UI::ViewNode* fill = view.Find("StationDisplay/Completion/Ring/Fill");
            ASSERT_NE(fill, nullptr);
            EXPECT_NEAR(fill->FillAmount, c.Fill, 1e-5);
        }
        ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
        RunFrames(60);
    }
}
} // namespace
