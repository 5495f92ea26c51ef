// The milestones screen and its rows, on the game-screen fixture with the schedule EventHeader.json and
// the catalog items of EventMilestonesMap. The screen is opened as the player opens it, from the event
// header's milestones button, and its rows are tapped. The header's own claims are paused (as the
// reward screen pauses them) so that the rows' claims are the only ones.

#include "support/GameScreenWorld.h"

#include "events/EventMilestonePopup.h"
#include "events/EventRewardInfoType.h"
#include "events/EventsManager.h"
#include "events/MilestonePanel.h"
#include "events/MilestonePanelUnique.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "managers/ManagerInfo.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/Resources.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Start second handed to the fixture's options; the schedule copied in SetUp is played against a
// clock that begins here.
constexpr std::int64_t T0 = 1'700'000'000;

// The on-screen tests follow one path: Enter joins an event, SetSaveState sets progress, Open
// returns the popup, and then its rows, the recorded script calls and the recorded bus events are
// read. Progress set before Open is picked up while opening. Progress set afterwards needs a
// nudge, such as raising CurrencyUpdated or calling CheckCompletion, because SetSaveState itself
// raises no event.
class EventMilestonePopupTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        // Starts from the base fixture's options and appends, so that the base overlays stay in
        // place beneath this one.
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestonesMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        // EventsManager is used through static calls, so its state would carry over from test to
        // test. It is reset before the world starts and again in TearDown.
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the steps below would run on a world that did not come up.
        if (HasFatalFailure())
            return;
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // copy_file without an overwrite option reports an error when the target exists, so the
        // packaged schedule has to go first. Removing a file that is not there is no error.
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventHeader.json", file);
        // The base SetUp has already run by the time the schedule is swapped on disk, so the
        // tuning and then the views are retrieved again after the copy.
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // Recording starts before any event is entered, so the counts that the tests compare cover
        // the whole test, including the calls made while the screen opens.
        Script().Record({"CommandClaimEventMilestone", "GetEventMilestoneBackingData",
                         "GetEventDummyMilestoneBackingData"});
        Bus().Record<GameEvents::EventRewardInfoEvent>();
        Bus().Record<GameEvents::GachaPresentationEvent>();
    }
    void TearDown() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // The order matters: the script's current event is set first, then the client takes its
    // current map from it, then the events manager initializes on that map, and only then are the
    // listeners told of the change and given two frames to react.
    void Enter(const std::string& key)
    {
        Call("CommandSetCurrentEvent", {key});
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
        EventManager::Raise(GameEvents::MapChangedEvent());
        RunFrames(2);
        // Raised last, once the map change has been handled. This is the pause of the header's
        // claims; without it the exact counts from Claims() could include claims that no row made.
        EventManager::Raise(GameEvents::CurrencyCustomersDisableUpdates());
    }
    void SetSaveState(const std::string& key, const std::string& counter, std::int64_t value)
    {
        // Builds a script assignment such as team['ev_earn']['SaveState']['TotalEarnings'] = 50.
        // The event's SaveState must already exist for it to land, so the tests call this after
        // Enter. Key and counter are pasted in unescaped and must not contain quotes.
        RunCommand("team['" + key + "']['SaveState']['" + counter + "'] = " + std::to_string(value));
    }
    EventMilestonePopup* Open()
    {
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. A failed opening therefore runs on to the return, and callers check the pointer
        // themselves.
        EXPECT_TRUE(Tap("EventHeader/Content/Milestones")) << ViewText();
        EXPECT_TRUE(UntilShown("EventMilestones")) << ViewText();
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/EventMilestones");
        // Null when the id asset does not load, when it refers to no screen, or when the screen is
        // of another type.
        return id != nullptr ? dynamic_cast<EventMilestonePopup*>(id->Reference()) : nullptr;
    }
    static float LocalY(const Engine::GameObject* object) { return object->GetTransform()->GetLocalPosition().y; }
    // Counts from SetUp on; nothing here clears the record, so a later count in the same test
    // includes the earlier claims.
    std::size_t Claims() { return Script().Calls("CommandClaimEventMilestone").size(); }
};

TEST_F(EventMilestonePopupTest, NMilestonesGiveNPlusOneRowsAndDividersFromTheFinalDownToTheFiller)
{
    Enter("ev_earn");
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::vector<MilestonePanel*> rows = popup->Rows();
    const std::vector<Engine::GameObject*> dividers = popup->Dividers();
    // ev_earn has four milestones, at 100, 200, 300 and 400; the filler makes the fifth row and
    // the fifth divider.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(dividers.size(), 5u);
    // The final milestone (a manager) on top, large; the plain milestones below; the filler last.
    EXPECT_NE(dynamic_cast<MilestonePanelUnique*>(rows[0]), nullptr);
    // Indices are zero-based in schedule order while rows run from the top, so the last of four
    // milestones has index 3 in row 0.
    EXPECT_EQ(rows[0]->Index(), 3);
    for (int j = 1; j <= 3; ++j)
    {
        EXPECT_EQ(dynamic_cast<MilestonePanelUnique*>(rows[j]), nullptr) << j;
        // Row 1 holds index 2, row 2 index 1 and row 3 index 0.
        EXPECT_EQ(rows[j]->Index(), 3 - j);
    }
    EXPECT_TRUE(rows[4]->IsFiller());
    // A divider carries its own row's threshold, written with two decimals as earnings are; the
    // filler stands for 0.
    const std::vector<std::string> labels = {"400.00", "300.00", "200.00", "100.00", "0.00"};
    for (std::size_t j = 0; j < dividers.size(); ++j)
        EXPECT_EQ(dividers[j]->GetComponentInChildren<Engine::UI::Text>(true)->GetText(), labels[j]) << j;
    EXPECT_EQ(TextAt("EventMilestonePopup/Title"), "EV_EARN_TITLE");
    EXPECT_EQ(TextAt("EventMilestonePopup/TimerBacking/Timer"), "2hr 46m");
    // Every milestone row asked its backing art; the filler the event's.
    EXPECT_EQ(Script().Calls("GetEventMilestoneBackingData").size(), 3u) << "the plain rows";
    EXPECT_EQ(Script().Calls("GetEventDummyMilestoneBackingData").size(), 1u);
}

TEST_F(EventMilestonePopupTest, TheFillStartsAtTheFillerAndGrowsTowardsTheNextDivider)
{
    Enter("ev_earn");
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::vector<Engine::GameObject*> dividers = popup->Dividers();
    EXPECT_EQ(popup->CompletedPanel(), dividers[4]) << "nothing reached: the filler's divider";
    // The height is taken as a baseline and only the growth is compared, so the test does not
    // depend on how tall the fill is at zero progress.
    const float atStart = popup->FillHeight();
    SetSaveState("ev_earn", "TotalEarnings", 50);
    // The popup recomputes its fill inside this call: no frame is run before the height is read.
    EventManager::Raise(GameEvents::CurrencyUpdated());
    const float halfWay = popup->FillHeight();
    // The first milestone is at 100, so 50 is half of the way from the filler's divider to the one
    // above it. The absolute value keeps the check independent of the direction in which the rows
    // are laid out.
    EXPECT_NEAR(halfWay - atStart, 0.5f * std::fabs(LocalY(dividers[3]) - LocalY(dividers[4])), 0.01f);
    EXPECT_EQ(TextAt("EventMilestonePopup/Value"), "50.00");
}

TEST_F(EventMilestonePopupTest, AValuePastTheNextThresholdWhileTheCountLagsKeepsTheFill)
{
    Enter("ev_lb");
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const float before = popup->FillHeight();
    // The park counted past the first threshold; the script's count has not moved.
    MapsTuning::CurrentMap()->SetCustomersServed(15);
    // Only the map's own counter was changed, not the script's SaveState, so value and reached
    // count disagree when the popup handles this event.
    EventManager::Raise(GameEvents::CustomersServedUpdatedEvent());
    RunFrames(1);
    EXPECT_EQ(popup->CurMilestonesAchieved(), 0);
    // With nothing reached, the completed divider is the filler's, the last in the list. Index 2
    // means three dividers, hence two milestones in ev_lb.
    EXPECT_EQ(popup->CompletedPanel(), popup->Dividers()[2]);
    // The value 15 lies beyond the segment that starts at the filler. Drawing it there would push
    // the fill past the next divider while the count still says 0.
    EXPECT_FLOAT_EQ(popup->FillHeight(), before) << "at the last reached milestone's divider";
    EXPECT_FALSE(popup->IsWaitingForPopups()) << "the screen does not wait for itself";
}

TEST_F(EventMilestonePopupTest, WithEveryMilestoneReachedBothDividersAreTheTopOne)
{
    Enter("ev_earn");
    // Set before Open, so the popup finds the progress while it is being built and needs no event.
    SetSaveState("ev_earn", "TotalEarnings", 1000);
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurMilestonesAchieved(), 4);
    // With 4 of 4 reached there is no divider above to grow towards, so the top one serves as both
    // ends of the segment.
    EXPECT_EQ(popup->CompletedPanel(), popup->Dividers()[0]);
    // Reached, unclaimed plain rows offer their claim; the header claims the others.
    const MilestonePanel* first = popup->Rows()[3];
    ASSERT_EQ(first->Index(), 0);
    EXPECT_TRUE(first->Completed());
    EXPECT_TRUE(Find("Milestone_0/Claim")->GetActiveSelf());
    EXPECT_FALSE(Find("Milestone_0/Glow")->GetActiveSelf());
}

TEST_F(EventMilestonePopupTest, TheRarityAndLimitationTextsFollowTheirTables)
{
    struct Rarity
    {
        const char* rarity;
        bool poster;
        const char* id;
    };
    // Rare is tried both ways to show that the poster flag alone changes the text. Epic has no
    // text of its own here and gets the common one.
    for (const Rarity& r : {Rarity{"Mythic", true, "MYTHIC_POSTER"}, Rarity{"Legendary", false, "LEGENDARY_GU"},
                            Rarity{"Rare", true, "RARE_POSTER"}, Rarity{"Rare", false, "RARE_GU"},
                            Rarity{"Epic", true, "COMMON_POSTER"}, Rarity{"Common", false, "COMMON_GU"}})
        EXPECT_EQ(MilestonePanelUnique::RarityTextID(r.rarity, r.poster), r.id) << r.rarity << r.poster;

    struct Limitation
    {
        const char* type;
        const char* id;
        std::string number;
    };
    // The four counting types print whole numbers, 1500 as 1,500. TotalEarnings is formatted as
    // currency, 1,500.00, and uses the text without a suffix.
    for (const Limitation& l : {Limitation{"UpgradesPurchased", "LIMITATION_TEXT_UPGRADES", "1,500"},
                                Limitation{"StationsOwned", "LIMITATION_TEXT_STATIONS", "1,500"},
                                Limitation{"ManagersOwned", "LIMITATION_TEXT_MANAGERS", "1,500"},
                                Limitation{"CustomersServed", "LIMITATION_TEXT_CUSTOMERS", "1,500"},
                                Limitation{"TotalEarnings", "LIMITATION_TEXT", "1,500.00"}})
    {
        const std::string text = MilestonePanel::LimitationText(l.type, 1500);
        // A lookup that hands back the id itself is taken as a missing text, so a result that
        // differs from the id shows the text is bundled.
        EXPECT_NE(LocalizationManager::Get(l.id), l.id) << "bundled text " << l.id;
        EXPECT_NE(text.find(l.number), std::string::npos) << l.type << ": " << text;
    }
}

TEST_F(EventMilestonePopupTest, AManagerRowClaimsWhenReachedAndShowsItsInformation)
{
    Enter("ev_earn");
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Unreached: the information without the reward, with the limitation text.
    ASSERT_TRUE(Tap("Milestone_3/Default")) << ViewText();
    ASSERT_TRUE(UntilShown("ManagerInfo")) << ViewText();
    // The same ManagerInfo object serves both openings; the pointer taken here is read again after
    // the claim.
    auto* info = dynamic_cast<ManagerInfo*>(
        Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerInfo")->Reference());
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->EventRewardReceived());
    // value_or turns an absent limitation into an empty string, so the comparison fails instead of
    // reading an empty optional. 400 is the final milestone's threshold.
    EXPECT_EQ(info->EventMilestoneLimitation().value_or(""), MilestonePanel::LimitationText("TotalEarnings", 400));
    EXPECT_EQ(Claims(), 0u);
    info->Close();
    // The first information popup must be gone before the row is tapped again; otherwise the later
    // UntilShown could be satisfied by the old showing.
    ASSERT_TRUE(FramesUntil([] { return ScreenManager::Instance()->NewPopups()->ActiveScreen() == nullptr; }));
    RunFrames(30);

    // Reached and unclaimed: the tap claims, then the information shows the reward received.
    SetSaveState("ev_earn", "TotalEarnings", 450);
    // SetSaveState raises nothing, so the open popup is told to look again. 450 is past 400, which
    // makes the manager's row claimable.
    popup->CheckCompletion();
    ASSERT_TRUE(Tap("Milestone_3/Default")) << ViewText();
    EXPECT_EQ(Claims(), 1u);
    // Arguments are recorded as text: the event key comes first, the milestone index second.
    EXPECT_EQ(Script().Calls("CommandClaimEventMilestone")[0].m_Args.at(1), "3");
    ASSERT_TRUE(UntilShown("ManagerInfo")) << ViewText();
    EXPECT_TRUE(info->EventRewardReceived());
    EXPECT_TRUE(popup->Rows()[0]->HasClaimed());
}

TEST_F(EventMilestonePopupTest, ABoostRowRaisesItsRewardInfo)
{
    Enter("ev_boost");
    // 150 is past the first threshold of 100, so Milestone_0 can be claimed as soon as the screen
    // opens.
    SetSaveState("ev_boost", "TotalEarnings", 150);
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap("Milestone_0/Claim")) << ViewText();
    EXPECT_EQ(Claims(), 1u);
    ASSERT_GE(Bus().Count<GameEvents::EventRewardInfoEvent>(), 1u);
    const auto& shown = Bus().Records<GameEvents::EventRewardInfoEvent>().back();
    EXPECT_EQ(shown.m_RewardID, "earnings_2x");
    EXPECT_EQ(shown.m_RewardInfoType, EventRewardInfoType::EventReward_Received);
    EXPECT_EQ(shown.m_Threshold, 100);
    EXPECT_FALSE(Shown("Milestone_0/Claim")) << "claimed";
    // The record opens the reward information above the screen; once it is closed, a second press
    // claims nothing more and shows the information again.
    ASSERT_TRUE(UntilShown("EventRewardInfo")) << ViewText();
    ASSERT_TRUE(Tap("EventRewardInfo/Close")) << ViewText();
    const ScreenBase* info = Engine::Resources::Load<ScreenIDObject>("ui/ids/EventRewardInfo")->Reference();
    // Hidden is not enough: the closing transition must have ended too, within 300 frames, before
    // the row beneath is tapped. A missing screen object counts as closed.
    ASSERT_TRUE(FramesUntil([&] { return info == nullptr || (!Shown("EventRewardInfo") && !info->IsTransitioning()); },
                            300))
        << ViewText();
    // Counted anew after the popup has closed, so that the +1 below measures the second press
    // alone.
    const std::size_t records = Bus().Count<GameEvents::EventRewardInfoEvent>();
    // The claim button disappeared with the claim, so the second press goes to the row's platform.
    ASSERT_TRUE(Tap("Milestone_0/Platform")) << ViewText();
    EXPECT_EQ(Claims(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::EventRewardInfoEvent>(), records + 1);
}

TEST_F(EventMilestonePopupTest, ATooltipStopsTheScrolling)
{
    Enter("ev_earn");
    ASSERT_NE(Open(), nullptr);
    auto* scroll = Engine::FindObjectOfType<EventMilestonePopup>(true)
                       ->GetGameObject()
                       ->GetTransform()
                       ->Find("Scroll")
                       ->GetGameObject()
                       ->GetComponent<Engine::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // No frame runs between this and the check, so the velocity cannot have decayed by itself; the
    // zero must come from the tooltip event.
    scroll->SetVelocity({0.0f, 900.0f});
    EventManager::Raise(GameEvents::ShowToolTip());
    EXPECT_EQ(scroll->GetVelocity().y, 0.0f);
}

TEST_F(EventMilestonePopupTest, TheFillerRowNeverClaimsNorRefreshes)
{
    Enter("ev_earn");
    // Leaves milestone 0 reached and unclaimed, so there is something to claim and a filler that
    // claimed by mistake would show up.
    SetSaveState("ev_earn", "TotalEarnings", 150);
    EventMilestonePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    MilestonePanel* filler = popup->Rows().back();
    ASSERT_TRUE(filler->IsFiller());
    EXPECT_FALSE(Shown("Milestone_Filler/Claim"));
    EXPECT_FALSE(Shown("Milestone_Filler/Glow"));
    // The filler shows no claim button to tap, so both entry points are called directly, with a
    // reached count of 3 that could tempt it to refresh.
    filler->Refresh(3);
    filler->OnMilestoneClaimPressed();
    EXPECT_FALSE(Shown("Milestone_Filler/Claim"));
    EXPECT_FALSE(Shown("Milestone_Filler/Glow"));
    EXPECT_FALSE(filler->HasClaimed());
    EXPECT_EQ(Claims(), 0u);
    EXPECT_TRUE(Find("Milestone_0/Claim")->GetActiveSelf()) << "the first milestone is the one to claim";
}
} // namespace

namespace
{
// The rows' backing art comes from the schedule's milestone art; what is missing or malformed answers
// the default backing, and a malformed overlay is left out.
TEST_F(EventMilestonePopupTest, TheBackingArtComesFromTheScheduleWithTheDefaultForWhatIsMalformed)
{
    // A row gives the milestone index and the main art and overlay names expected back from the
    // script.
    struct Case
    {
        const char* name;
        std::int64_t index;
        std::string main;
        std::vector<std::string> overlays;
    };
    // The fallback works part by part: index 2 loses its main art to the default yet keeps an
    // overlay, while index 9, beyond the milestones, still answers an object with the default
    // main.
    const Case cases[] = {
        {"art and an overlay", 0, "MilestoneBacking_Gold", {"MilestoneStar"}},
        {"no art", 1, "default", {}},
        {"a main that is no key, a short position and an overlay that is no object", 2, "default",
         {"MilestoneConfetti"}},
        {"art that is no object", 3, "default", {}},
        {"an index out of range", 9, "default", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Asked of the script directly, before ev_art is entered: the art comes from the schedule
        // and needs no joined event.
        const QSDK::JSONNode data = Call("GetEventMilestoneBackingData", {"ev_art", c.index}).GetJSONNode();
        ASSERT_TRUE(data != nullptr && data.IsObject());
        EXPECT_EQ(data.Get("main").GetString(), c.main);
        std::vector<std::string> overlays;
        // An overlay is an object keyed by its art name, so its first key is the name to compare.
        for (int i = 0; i < data.Get("overlays").GetChildCount(); ++i)
            overlays.push_back(data.Get("overlays").Get(i).GetKeys().front());
        EXPECT_EQ(overlays, c.overlays);
    }
    const QSDK::JSONNode filler = Call("GetEventDummyMilestoneBackingData", {"ev_art"}).GetJSONNode();
    EXPECT_EQ(filler.Get("main").GetString(), "MilestoneBacking_Start");
    // An unknown event key also answers an object with the default main.
    EXPECT_EQ(Call("GetEventDummyMilestoneBackingData", {"nope"}).GetJSONNode().Get("main").GetString(), "default");

    // On screen: the row's backing and its overlay at the position the art gives.
    Enter("ev_art");
    ASSERT_NE(Open(), nullptr);
    const Engine::GameObject* star = Find("Milestone_0/Backing/Overlays/MilestoneStar");
    ASSERT_NE(star, nullptr) << ViewText();
    EXPECT_EQ(star->GetTransform()->GetLocalPosition().x, 10.0f);
    EXPECT_EQ(star->GetTransform()->GetLocalPosition().y, 20.0f);
}
} // namespace
