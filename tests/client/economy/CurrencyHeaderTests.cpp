// The currency header of the main scene's HUD, on the game-screen fixture: it follows every currency
// and rate event, abbreviates big numbers, links its balances to the store by taps and slides out for
// screens that hide it.

#include "support/GameScreenWorld.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "qsdk/JSONNode.h"
#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"
#include "events/EventsManager.h"
#include "simulation/CustomerType.h"
#include "tuning/MapsTuning.h"
#include "ui/CurrencyDisplayNew.h"
#include "ui/ScreenBase.h"
#include "ui/UIAnimator.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/Behaviour.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Sends currency, rate and map events to the live header and reads back what its labels, counters
// and buttons show. The base fixture finds the header once in SetUp and shares the pointer with
// its tests; the goal-map fixture adds a way to change the kind of map through the script. Labels
// are mostly read after a frame has run, while the hidden-counter test checks right after each
// event. Map changes are announced only after the script's answers are replaced, because the
// header takes up new answers on that event.
constexpr const char* BALANCE = "CurrencyHeader/Balance/Label";
constexpr const char* RATE = "CurrencyHeader/Rate/Label";
constexpr const char* PREMIUM = "CurrencyHeader/Premium/Label";

class CurrencyHeaderTest : public ParkTest::GameScreenWorld
{
protected:
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before the scene is used. The two frames let the scene start before the header is looked up.
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RunFrames(2);
        m_Header = Engine::FindObjectOfType<CurrencyDisplayNew>();
        ASSERT_NE(m_Header, nullptr) << ViewText();
    }

    // Takes the record as JSON text, so a test can leave fields out or give them a wrong type.
    static void RaiseRate(const std::string& json)
    {
        EventManager::Raise(GameEvents::CurrencyRateUpdated(QSDK::JSONNode::ParseJSON(json)));
    }

    // Points into the scene, which owns the header; the fixture never deletes it.
    CurrencyDisplayNew* m_Header = nullptr;
};

TEST_F(CurrencyHeaderTest, BalancesShowEveryCurrencyEventWithBigNumbersAbbreviated)
{
    // Raise sends the event, Path is the label to read and Shown the exact text expected there.
    struct Case
    {
        const char* Name;
        std::function<void()> Raise;
        const char* Path;
        std::string Shown;
    };
    // The two premium rows sit on either side of the limit: 999,999 is still written out and
    // 1,000,000 is abbreviated. The rate without a map figure comes after the 2.50 row, so 0.00
    // shows that the record replaced the old rate and was not ignored.
    const Case cases[] = {
        {"cash with two decimals", [] { EventManager::Raise(GameEvents::CurrencyUpdated(12.5)); }, BALANCE,
         "12.50"},
        {"cash abbreviated", [] { EventManager::Raise(GameEvents::CurrencyUpdated(2500000.0)); }, BALANCE,
         "2.500M"},
        {"premium whole with separators", [] { EventManager::Raise(GameEvents::PremiumUpdated(999999.0)); },
         PREMIUM, "999,999"},
        {"premium abbreviated", [] { EventManager::Raise(GameEvents::PremiumUpdated(1000000.0)); }, PREMIUM,
         "1.000M"},
        {"rate", [] { RaiseRate(R"({"map": 2.5})"); }, RATE, "2.50"},
        {"rate without map", [] { RaiseRate(R"({"capacity_per_sec": 1.0})"); }, RATE, "0.00"},
    };
    // Nothing is reset between rows; each event overwrites the label that its row reads.
    for (const Case& c : cases)
    {
        c.Raise();
        RunFrames(1);
        EXPECT_EQ(TextAt(c.Path), c.Shown) << c.Name;
    }
}

TEST_F(CurrencyHeaderTest, TheCashBalanceFreezesBetweenDisableAndEnableAndAnInvalidRateKeepsTheLastOne)
{
    EventManager::Raise(GameEvents::CurrencyUpdated(40.0));
    EventManager::Raise(GameEvents::CurrencyDisableUpdates());
    EventManager::Raise(GameEvents::CurrencyUpdated(90.0));
    EventManager::Raise(GameEvents::CurrencyZeroOut());
    RunFrames(1);
    EXPECT_EQ(TextAt(BALANCE), "40.00") << "frozen: neither the new balance nor zero";
    EventManager::Raise(GameEvents::CurrencyEnableUpdates());
    RunFrames(1);
    // The 40 and 90 existed only in the events. On enabling, the header reads the real balance, so
    // the expected text is built from that and not from the last event.
    EXPECT_EQ(TextAt(BALANCE), BigNumber(Currency::GetCurrency("Regular")).ToString())
        << "enabled again, it shows the balance as it is";

    RaiseRate(R"({"map": 3.0})");
    // A negative rate and a rate given as text are both rejected. The good 3.0 goes first so that
    // there is a value to keep.
    RaiseRate(R"({"map": -1.0})");
    RaiseRate(R"({"map": "fast"})");
    RunFrames(1);
    EXPECT_EQ(TextAt(RATE), "3.00") << "a bad record leaves the last good rate";
}

namespace
{
// Counts the times the object it sits on is switched on.
class EnableCount final : public Engine::Behaviour
{
public:
    // Only ever counts up; the test compares it with an earlier reading.
    int m_Enables = 0;

protected:
    void OnEnable() override { ++m_Enables; }
};
} // namespace

// On an ordinary map the customers counter is hidden but follows the rate: a rate that changes its
// figure is shown and fitted there; once the counter is fitted to the figure it reads, a rate that
// leaves the figure so leaves the counter alone, without switching it on and off (which would have
// the canvas walk its draw list again).
TEST_F(CurrencyHeaderTest, AHiddenCounterFollowsItsFigureAndIsLeftAloneOnceFittedToIt)
{
    // The counter is reached through the header's transform, and its parts are then read directly,
    // because it stays hidden throughout this test.
    Engine::Transform* counter = m_Header->GetGameObject()->GetTransform()->Find("CustomersServed");
    ASSERT_NE(counter, nullptr);
    Engine::Transform* labelTransform = counter->Find("Label");
    ASSERT_NE(labelTransform, nullptr);
    auto* label = labelTransform->GetGameObject()->GetComponent<Engine::UI::Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(counter->GetGameObject()->GetActiveSelf()) << "an ordinary map hides the counter";
    auto* enables = counter->GetGameObject()->AddComponent<EnableCount>();
    // Compares the counter's own width with its label's width, exactly. It reads both anew on each
    // call, so it can be asked again after every rate.
    const auto fitted = [&]
    {
        return Engine::UI::RectTransform::Of(counter)->GetSizeDelta().x ==
               Engine::UI::RectTransform::Of(label)->GetRect().width;
    };

    // The same record is sent three times because the fit may take more than one; the test only
    // asks that it is reached by the third. No frames run, so the work happens while the event is
    // handled.
    for (int i = 0; i < 3; ++i)
        RaiseRate(R"({"map": 1.0, "capacity_per_sec": 1.0})");
    EXPECT_EQ(label->GetText(), "3,600");
    EXPECT_TRUE(fitted());
    // How often the counter was switched on up to here is left open, beyond at least once; later
    // checks count from this value.
    const int switched = enables->m_Enables;
    EXPECT_GE(switched, 1) << "made active for its layout";

    // Only the cash rate changes. The customers figure is still 1.0 times 3600, so there is
    // nothing to lay out again.
    RaiseRate(R"({"map": 2.0, "capacity_per_sec": 1.0})");
    EXPECT_EQ(enables->m_Enables, switched) << "the same figure, fitted: the counter is not switched on";
    EXPECT_EQ(label->GetText(), "3,600");
    EXPECT_TRUE(fitted());

    // 30 customers per second times 3600 gives 108,000, a wider text that needs a new fit and
    // therefore one more switch-on.
    RaiseRate(R"({"map": 2.0, "capacity_per_sec": 30.0})");
    EXPECT_EQ(label->GetText(), "108,000") << "a changed figure is shown";
    EXPECT_EQ(enables->m_Enables, switched + 1);
    EXPECT_FALSE(counter->GetGameObject()->GetActiveSelf()) << "and the counter is hidden again";
    // The fit to the new figure is checked only after a second record with the same figure, so it
    // need not be complete after the first.
    RaiseRate(R"({"map": 2.0, "capacity_per_sec": 30.0})");
    EXPECT_TRUE(fitted()) << "fitted to the new figure";
}

TEST_F(CurrencyHeaderTest, AHeaderEnabledAgainFollowsTheEventsAgain)
{
    Engine::GameObject* header = m_Header->GetGameObject();
    header->SetActive(false);
    // Switching the header off drops every subscription. Any left over would be doubled when it is
    // enabled again.
    EXPECT_EQ(m_Header->SubscriptionCount(), 0u);
    header->SetActive(true);
    RunFrames(1);
    EventManager::Raise(GameEvents::CurrencyUpdated(77.0));
    RunFrames(1);
    EXPECT_EQ(TextAt(BALANCE), "77.00");
}

TEST_F(CurrencyHeaderTest, TheBalancesLinkToTheirStoreSectionsByTaps)
{
    Bus().Record<GameEvents::GoToStoreLink>();
    ASSERT_TRUE(Tap("CurrencyHeader/Premium"));
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
    ASSERT_TRUE(UntilShown("Store")) << "the link opens the store";
    // The recorded event only proves the request; this reads the section the store really opened
    // on.
    EXPECT_EQ(Engine::Resources::Load<ScreenIDObject>("ui/ids/Store")->GetScreen<NewStore>()->Section(),
              Store::EStoreSection::Premium);
    ASSERT_TRUE(Tap("NewStore/Close"));
    // Gives the store time to close, so that the header can take the next tap.
    RunFrames(60);
    EXPECT_FALSE(Driver().Check("CurrencyHeader/AdPassTokens").Pressable) << "hidden until asked for";

    // The bundled catalog sells cash advances for cash: the add-cash button takes taps.
    ASSERT_TRUE(Tap("CurrencyHeader/Rate/AddCash"));
    // The recording is not cleared between the taps, so the count grows to 2 and the second link
    // has index 1.
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 2u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[1].storeSection,
              Store::EStoreSection::CashAdvancePacks);
    ASSERT_TRUE(UntilShown("Store"));
    ASSERT_TRUE(Tap("NewStore/Close"));
    RunFrames(60);

    RunScript(R"(
@qsdk.function("are_hourly_earnings_offers_active")
def _no_offers():
    return False
)");
    // The changed script answer takes effect on a map change, so one is announced without the map
    // really changing.
    EventManager::Raise(GameEvents::MapChangedEvent());
    RunFrames(1);
    EXPECT_FALSE(Driver().Check("CurrencyHeader/Rate/AddCash").Pressable)
        << "no add-cash button while the hourly-earnings offers are off";
}

// The header keeps a list of the screens that hide it. A screen opened twice must be listed once,
// or a single close would leave an entry behind and the header would stay out.
TEST_F(CurrencyHeaderTest, AHidingScreenPushedTwiceKeepsTheHeaderOutUntilItIsPopped)
{
    // This first opening only serves to get the screen object. The hide flag is set after the
    // screen is fully closed, so the next opening is the first that the header sees with it.
    ScreenBase* screen = OpenScreen("MarketingBoost");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(UntilShown("MarketingBoost"));
    ASSERT_TRUE(Tap("MarketingBoost/Close"));
    ASSERT_TRUE(FramesUntil([&] { return !screen->IsPushed() && !screen->IsTransitioning(); }));
    screen->SetHideHeader(true);

    OpenScreen("MarketingBoost");
    ASSERT_TRUE(UntilShown("MarketingBoost"));
    OpenScreen("MarketingBoost");
    RunFrames(30);
    // Two openings, one entry: the close below then empties the list.
    ASSERT_EQ(m_Header->HideScreens().size(), 1u);
    EXPECT_FALSE(Shown("CurrencyHeader/Balance/Label")) << "the header is out over its hiding screen";
    ASSERT_TRUE(UntilShown("MarketingBoost"));
    ASSERT_TRUE(Tap("MarketingBoost/Close"));
    RunFrames(60);
    EXPECT_TRUE(m_Header->HideScreens().empty());
    EXPECT_TRUE(Shown("CurrencyHeader/Balance/Label"));
}
} // namespace

// Event and challenge maps whose goal counts customers or movies show a per-hour counter in place of
// the rate; the threshold type of an event map is forgotten on the next map that is not one.
class CurrencyHeaderGoalMapTest : public CurrencyHeaderTest
{
protected:
    // The first two arguments must be the Python words "True" or "False", since they are pasted in
    // unquoted. The threshold type is registered even when the map is no event map, which lets a
    // test check that it is then ignored.
    void MakeMap(const char* event, const char* challenge, const char* threshold, const char* condition)
    {
        RunScript(
            std::string("@qsdk.function(\"IsActiveMapInEvent\")\ndef _in_event():\n    return ") + event +
            "\n@qsdk.function(\"IsActiveMapInChallengeMode\")\ndef _in_challenge():\n    return " +
            challenge +
            "\n@qsdk.function(\"GetChallengeTuningAndData\")\ndef _challenge(key):\n    return {\"tuning\": "
            "{\"condition_type\": \"" +
            condition + "\"}}\n");
        RunCommand("team.setdefault('Events', {}).setdefault('Registered', {})['" +
                   MapsTuning::CurrentMapDataID() + "'] = {'threshold_type': '" + threshold + "'}");
        EventManager::Raise(GameEvents::MapChangedEvent());
        // Sent after the map change so that the counters have figures to show. The rates differ so
        // that the hourly text tells its source: 1.0 gives 3,600, 0.5 gives 1,800 and 0.25 gives
        // 900.
        RaiseRate(
            R"({"map": 1.0, "capacity_per_sec": 1.0, "special_capacity_per_sec": 0.5, "MoviesShown": {"All": 0.25}})");
        RunFrames(1);
    }
};

TEST_F(CurrencyHeaderGoalMapTest, CustomersOrMoviesPerHourReplaceTheRateOnGoalMaps)
{
    MakeMap("True", "False", "SpecialCustomersServed", "");
    EXPECT_TRUE(Shown("CurrencyHeader/CustomersServed/Label"));
    // 0.5 special customers per second times 3600.
    EXPECT_EQ(TextAt("CurrencyHeader/CustomersServed/Label"), "1,800") << "special customers, per hour";
    EXPECT_FALSE(Shown(RATE));

    // The special threshold stays registered while the map is now a challenge, so 3,600 instead of
    // 1,800 shows that the challenge's condition decides.
    MakeMap("False", "True", "SpecialCustomersServed", "CustomersServed");
    EXPECT_EQ(m_Header->EventThresholdType(), "") << "forgotten off the event map";
    EXPECT_EQ(TextAt("CurrencyHeader/CustomersServed/Label"), "3,600")
        << "all customers on the challenge map";
    EXPECT_FALSE(Shown(RATE));

    MakeMap("False", "True", "", "MoviesShown");
    EXPECT_TRUE(Shown("CurrencyHeader/MoviesPerHour/Label"));
    // 0.25 movies per second times 3600.
    EXPECT_EQ(TextAt("CurrencyHeader/MoviesPerHour/Label"), "900");
    EXPECT_FALSE(Shown("CurrencyHeader/CustomersServed/Label"));

    // Follows the goal maps on purpose: the rate has to come back after counters have replaced it.
    MakeMap("False", "False", "", "");
    EXPECT_TRUE(Shown(RATE)) << "an ordinary map shows the rate";
    EXPECT_EQ(TextAt(RATE), "1.00");
}

// The special customer of an event map comes from the event spawn data of the map's tuning. The
// fixture serves no asset bundles, so its icon cannot load here: the counter keeps the icon placed in
// the scene.
TEST_F(CurrencyHeaderGoalMapTest,
       TheEventMapsSpecialCustomerComesFromItsSpawnDataAndAnUnloadedIconStaysAsPlaced)
{
    auto* icon = m_Header->GetGameObject()
                     ->GetTransform()
                     ->Find("CustomersServed/Icon")
                     ->GetGameObject()
                     ->GetComponent<Engine::UI::Image>();
    ASSERT_NE(icon, nullptr);
    // Remembered before anything changes, for the comparison of the same sprite pointer at the
    // end.
    Engine::Sprite* placed = icon->GetSprite();
    EXPECT_EQ(EventsManager::GetSpecialCustomerType(), CustomerType::Normal)
        << "the test map has no event spawn data";
    // The bundled event spawn data of the first map: normal customers by car, aliens at the teleporters.
    RunCommand("team['ActiveMapData']['Tuning'] = 'Map_001'");
    // No map change has been announced yet, so the type follows the active map's tuning at the
    // moment it is asked for.
    EXPECT_EQ(EventsManager::GetSpecialCustomerType(), CustomerType::Alien)
        << "the first type that is not Normal";

    MakeMap("True", "False", "SpecialCustomersServed", "");
    // Gives the attempt to load the icon a few frames to finish before the sprite is compared.
    RunFrames(5);
    EXPECT_TRUE(Shown("CurrencyHeader/CustomersServed/Label"));
    EXPECT_EQ(icon->GetSprite(), placed) << "a sprite that does not load leaves the icon as placed";
}
