// The started-event presentation and its reward tiles on the game-screen fixture. The bundled main
// scene answers GameEvents::ShowEventStartedPresentation with the start popup, so these tests hand the
// record to the presentation's own handler, as a wiring of it would, and then only tap. The schedule
// (EventStartedMap) runs from before the fixture's start second T0 to T0 + 3600:
//   ev_plain   four milestones of repeated currency, boost, poster and manager rewards; the last one's
//              manager (mgr_dee, a manager of the event map) is the grand prize
//   ev_unique  the bundled unique items plus one missing from tuning; a mythic poster as grand prize
//   ev_car     a leaderboard event whose only milestone gives a special car
//   ev_ghost   a grand-prize manager found in no catalog and on no map
//   ev_empty   one milestone without rewards: no grand prize

#include "support/GameScreenWorld.h"

#include "events/EventStartedDisplay.h"
#include "events/EventUniqueItem.h"
#include "events/EventsManager.h"
#include "events/MilestoneReward.h"

#include "core/BigNumber.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "managers/ManagerPreferences.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "ui/LocToText.h"
#include "ui/LocalizationManager.h"
#include "world/AssetManager.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Loc(const std::string& id)
{
    return LocalizationManager::Get(id);
}

std::string TextOf(const Engine::WeakRef<Engine::UI::Text>& text)
{
    return text.Get() != nullptr ? text.Get()->GetText() : std::string("<no text>");
}

template <class T> bool ShownObject(const Engine::WeakRef<T>& component)
{
    return component.Get() != nullptr && component.Get()->GetGameObject()->GetActiveInHierarchy();
}

bool ShownObject(const Engine::WeakRef<Engine::GameObject>& object)
{
    return object.Get() != nullptr && object.Get()->GetActiveInHierarchy();
}

std::string SpriteName(const Engine::WeakRef<Engine::UI::Image>& image)
{
    return image.Get() != nullptr && image.Get()->GetSprite() != nullptr ? image.Get()->GetSprite()->GetName()
                                                                         : std::string("<none>");
}

class EventStartedTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/events/EventStartedMap");
        return options;
    }
    void SetUp() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        MapLoader::GetServices().GetEventTuningNode = [this](const std::string& key)
        {
            m_Switches.push_back(key);
            return QSDK::JSONNode::ParseJSON("{}");
        };
        Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
        Bus().Record<GameEvents::PostOfflineEarnings>();
        EventsManager::Initialize();
        RunFrames(2);
    }
    void TearDown() override
    {
        MapLoader::ResetServices();
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }

    static EventStartedDisplay* Display()
    {
        auto* display = Engine::FindObjectOfType<EventStartedDisplay>(true);
        EXPECT_NE(display, nullptr) << "the presentation is made when the popup layer wakes";
        return display;
    }
    // The record handed to the presentation's handler, then frames until it is shown.
    EventStartedDisplay* Present(const std::string& key, std::function<void()> onClose = nullptr)
    {
        EventStartedDisplay* display = Display();
        if (display == nullptr)
            return nullptr;
        display->OnShowEventStartedPresentation(
            GameEvents::ShowEventStartedPresentation(key, std::move(onClose)));
        EXPECT_TRUE(UntilShown("EventStartedDisplay")) << ViewText();
        RunFrames(2);
        return display;
    }
    bool CloseByTap()
    {
        return TapRegistered("EventStartedDisplay/Close") &&
               FramesUntil([] { return !ScreenShown("EventStartedDisplay"); });
    }
    static std::vector<std::string> TileNames(EventStartedDisplay* display)
    {
        std::vector<std::string> names;
        Engine::Transform* list = display->m_RewardsList.Get();
        for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i)
            names.push_back(list->GetChild(i)->GetGameObject()->GetName());
        return names;
    }
    template <class T> static T* Tile(EventStartedDisplay* display, const std::string& name)
    {
        Engine::Transform* list = display->m_RewardsList.Get();
        for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i)
            if (list->GetChild(i)->GetGameObject()->GetName() == name)
                return list->GetChild(i)->GetGameObject()->GetComponent<T>();
        return nullptr;
    }
    void CompleteTutorial(const std::string& id)
    {
        RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['" + id + "'] = 1\n");
    }

    std::vector<std::string> m_Switches;
};

// ---- the reward tiles ----------------------------------------------------------------------------------

TEST_F(EventStartedTest, ARepeatedRewardGrowsOneTileAndAManagerTileNeverGrows)
{
    EventStartedDisplay* display = Present("ev_plain");
    ASSERT_NE(display, nullptr);
    // The box, an id without a catalog entry and the last milestone's rewards make no tile of their own.
    EXPECT_EQ(TileNames(display),
              (std::vector<std::string>{"Event_Currency_Small", "earnings_2x", "Manager_mgr_bo",
                                        "Poster_Popcorn", "Event_Premium_Small"}));
    struct Case
    {
        const char* Tile;
        std::string Quantity;
    };
    const Case cases[] = {
        // 2,500 cash in three milestones, the last one included, in the short number form.
        {"Event_Currency_Small", "+" + BigNumber(7500.0).ToString()},
        {"earnings_2x", "+2"},
        {"Manager_mgr_bo", "+1"},
        {"Poster_Popcorn", "+2"},
        {"Event_Premium_Small", "+20"},
    };
    for (const Case& c : cases)
    {
        MilestoneReward* tile = Tile<MilestoneReward>(display, c.Tile);
        ASSERT_NE(tile, nullptr) << c.Tile;
        EXPECT_EQ(TextOf(tile->m_Quantity), c.Quantity) << c.Tile;
    }
    MilestoneReward* manager = Tile<MilestoneReward>(display, "Manager_mgr_bo");
    EXPECT_EQ(SpriteName(manager->m_BorderedIcon), "portrait_bo") << "the event map's manager";
    EXPECT_EQ(TextOf(manager->m_RewardName), Catalog::GetItem("Manager_mgr_bo")->Name());
    EXPECT_EQ(Tile<MilestoneReward>(display, "Event_Currency_Small")->ItemKey(), "Regular");
    EXPECT_EQ(TextOf(display->m_EventName), Loc("EVENT_GRAND_OPENING_TITLE"));
    EXPECT_EQ(display->m_RewardsTitle.Get()->LocID(), EventStartedDisplay::RewardsTitleKey);
}

// The tile's own rules, on tiles made from the presentation's template into its strip.
TEST_F(EventStartedTest, ATileShowsItsInfoButtonForACollectibleNotABoxAndKeepsPlusOneForNothing)
{
    EventStartedDisplay* display = Present("ev_plain");
    ASSERT_NE(display, nullptr);
    const auto make = [&](const std::string& name)
    {
        Engine::GameObject* made =
            Engine::Instantiate(display->m_RewardPrefab.Get(), display->m_RewardsList.Get());
        made->SetName(name);
        made->SetActive(true);
        return made->GetComponent<MilestoneReward>();
    };
    MilestoneReward* poster = make("poster");
    poster->Initialize("Poster_Popcorn", Catalog::GetItem("Poster_Popcorn"), "", "");
    EXPECT_TRUE(ShownObject(poster->m_InfoButton));
    EXPECT_TRUE(ShownObject(poster->m_BorderedIconContainer));

    MilestoneReward* box = make("box");
    box->Initialize("Event_Gacha_Box", Catalog::GetItem("Event_Gacha_Box"), "", "");
    EXPECT_FALSE(ShownObject(box->m_InfoButton));
    EXPECT_EQ(TextOf(box->m_Quantity), "+1");

    MilestoneReward* zero = make("zero");
    zero->Initialize(
        "Regular",
        std::make_shared<CatalogItem>(
            "Test_Zero_Cash", QSDK::JSONNode::ParseJSON(R"({"Type": "Currency", "Items": {"Regular": 0}})")),
        "", "");
    EXPECT_EQ(TextOf(zero->m_Quantity), "+1") << "an amount of 0 is not shown";
    zero->AddQuantityOtherReward("Premium", 1);
    EXPECT_EQ(TextOf(zero->m_Quantity), "+2");

    MilestoneReward* empty = make("empty");
    empty->Initialize("nothing", nullptr, "", "");
    EXPECT_EQ(TextOf(empty->m_Quantity), "+1");
    EXPECT_TRUE(empty->ItemType().empty());
    EXPECT_FALSE(ShownObject(empty->m_BorderedIconContainer));
    EXPECT_FALSE(ShownObject(empty->m_UnBorderedIcon));
}

// ---- unique items --------------------------------------------------------------------------------------

TEST_F(EventStartedTest, WithUniqueItemsOnlyManagerRewardsMakeMilestoneTiles)
{
    Engine::LogCapture log;
    EventStartedDisplay* display = Present("ev_unique");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(TileNames(display), (std::vector<std::string>{"UniqueItem_RushTrophy",
                                                            "UniqueItem_GoldenTicket", "Manager_mgr_bo"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "UniqueItem_Missing"));
    EXPECT_EQ(display->m_RewardsTitle.Get()->LocID(), EventStartedDisplay::UniqueItemsTitleKey);
    EXPECT_EQ(display->m_RewardsDesc.Get()->LocID(), EventStartedDisplay::UniqueItemsDescKey);

    struct Case
    {
        const char* Item;
        bool Premium;
        const char* Caption;
    };
    for (const Case& c : {Case{"UniqueItem_RushTrophy", false, "UNIQUE_ITEM_RUSH_TROPHY"},
                          Case{"UniqueItem_GoldenTicket", true, "UNIQUE_ITEM_GOLDEN_TICKET"}})
    {
        auto* tile = Tile<EventUniqueItem>(display, c.Item);
        ASSERT_NE(tile, nullptr) << c.Item;
        EXPECT_EQ(ShownObject(tile->m_PremiumBanner), c.Premium) << c.Item;
        EXPECT_EQ(tile->m_LocalizedText.Get()->LocID(), c.Caption) << c.Item;
        // The fixture has no asset bundles: the indicator does not stay on, and no picture shows.
        EXPECT_FALSE(ShownObject(tile->m_Loading)) << c.Item;
        EXPECT_FALSE(ShownObject(tile->m_Image)) << c.Item;
    }

    // The grand prize is a mythic poster.
    EXPECT_EQ(display->CollectibleId(), "Poster_Monster");
    EXPECT_TRUE(display->IsCollectiblePoster());
    EXPECT_EQ(TextOf(display->m_AvailabilityInfoText), Loc("MYTHIC_POSTER"));
    EXPECT_EQ(TextOf(display->m_TopBannerText), Loc("UNLOCK_MYTHIC_POSTER"));
    EXPECT_TRUE(ShownObject(display->m_CollectibleImage));
    EXPECT_FALSE(ShownObject(display->m_PegPersonPortrait));
}

// A load that cannot come (an asset manager with no bundle read) ends with the indicator hidden.
TEST_F(EventStartedTest, AUniqueItemWhosePictureFailsToLoadHidesItsIndicator)
{
    Engine::GameObject* holder = Engine::GameObject::Create("AssetManager");
    holder->AddComponent<AssetManager>();
    ASSERT_NE(AssetManager::Instance(), nullptr);
    EventStartedDisplay* display = Present("ev_unique");
    ASSERT_NE(display, nullptr);
    auto* tile = Tile<EventUniqueItem>(display, "UniqueItem_GoldenTicket");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(FramesUntil([tile] { return !tile->IsLoading(); }, 120));
    EXPECT_FALSE(ShownObject(tile->m_Loading));
    EXPECT_FALSE(ShownObject(tile->m_Image));
    Engine::Destroy(holder);
    RunFrames(1);
}

// With the package's own bundles: the lookup's picture, or the tuning's "Asset" in its place.
TEST_F(EventStartedTest, AUniqueItemLoadsItsPictureFromTheBundlesTheTuningsAssetFirst)
{
    AssetManager* assets = AssetManager::EnsureInstance();
    ASSERT_NE(assets, nullptr);
    bool done = false;
    bool loaded = false;
    assets->Initialize({},
                       [&](bool success, const std::string&)
                       {
                           done = true;
                           loaded = success;
                       });
    ASSERT_TRUE(FramesUntil([&] { return done; }, 600));
    ASSERT_TRUE(loaded);
    EventStartedDisplay* display = Present("ev_unique");
    ASSERT_NE(display, nullptr);
    struct Case
    {
        const char* Item;
        const char* Picture;
    };
    for (const Case& c :
         {Case{"UniqueItem_RushTrophy", "RushTrophy"}, Case{"UniqueItem_GoldenTicket", "GoldenTicket"}})
    {
        auto* tile = Tile<EventUniqueItem>(display, c.Item);
        ASSERT_NE(tile, nullptr) << c.Item;
        ASSERT_TRUE(FramesUntil([tile] { return !tile->IsLoading(); }, 600)) << c.Item;
        EXPECT_FALSE(ShownObject(tile->m_Loading)) << c.Item;
        ASSERT_TRUE(ShownObject(tile->m_Image)) << c.Item;
        EXPECT_NE(SpriteName(tile->m_Image).find(c.Picture), std::string::npos)
            << c.Item << ": " << SpriteName(tile->m_Image);
    }
}

// ---- the grand prize -----------------------------------------------------------------------------------

TEST_F(EventStartedTest, TheLastMilestonesManagerIsTheGrandPrizeAndItsInfoComesBackToThePresentation)
{
    int closed = 0;
    EventStartedDisplay* display = Present("ev_plain", [&closed] { ++closed; });
    ASSERT_NE(display, nullptr);
    // The last milestone's cash reward is presented first; the manager after it decides.
    EXPECT_EQ(display->GrandPrizeManagerID(), "mgr_dee");
    EXPECT_TRUE(display->CollectibleId().empty());
    EXPECT_TRUE(ShownObject(display->m_PegPersonPortrait));
    EXPECT_EQ(SpriteName(display->m_PegPersonPortrait), "portrait_dee");
    EXPECT_FALSE(ShownObject(display->m_CollectibleImage));
    EXPECT_TRUE(ShownObject(display->m_ManagerPreferences));
    EXPECT_EQ(TextOf(display->m_AvailabilityInfoText), Loc("MYTHIC_MANAGER"));
    EXPECT_EQ(TextOf(display->m_TopBannerText), Loc("UNLOCK_MYTHIC_MANAGER"));

    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Info"));
    ASSERT_TRUE(UntilShown("ManagerInfo")) << ViewText();
    EXPECT_FALSE(ScreenShown("EventStartedDisplay"));
    EXPECT_EQ(closed, 0) << "the information keeps the close action";
    ASSERT_TRUE(Tap("ManagerInfo/Close"));
    ASSERT_TRUE(UntilShown("EventStartedDisplay")) << ViewText();
    EXPECT_EQ(display->GrandPrizeManagerID(), "mgr_dee") << "pushed anew";
    EXPECT_EQ(closed, 0);

    ASSERT_TRUE(CloseByTap());
    RunFrames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(m_Switches.empty());
}

// The presentation is shown before the player enters the event: its managers come from the event map's
// records even where the current map holds none of them.
TEST_F(EventStartedTest, TheManagersComeFromTheEventMapWhenTheCurrentMapHasNone)
{
    const std::shared_ptr<MapsTuning::Map> current = MapsTuning::CurrentMap();
    MapsTuning::CurrentMap(nullptr);
    EventStartedDisplay* display = Present("ev_plain");
    MapsTuning::CurrentMap(current);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GrandPrizeManagerID(), "mgr_dee");
    EXPECT_EQ(SpriteName(display->m_PegPersonPortrait), "portrait_dee");
    MilestoneReward* manager = Tile<MilestoneReward>(display, "Manager_mgr_bo");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SpriteName(manager->m_BorderedIcon), "portrait_bo");
}

TEST_F(EventStartedTest, ASpecialCarGrandPrizeOpensTheCollectibleInfoAndComesBack)
{
    EventStartedDisplay* display = Present("ev_car");
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(TileNames(display).empty()) << "the only milestone is the last";
    EXPECT_EQ(display->CollectibleId(), "Car_Hearse");
    EXPECT_FALSE(display->IsCollectiblePoster());
    EXPECT_EQ(TextOf(display->m_AvailabilityInfoText), Loc("SPECIAL_CAR"));
    EXPECT_EQ(TextOf(display->m_TopBannerText), Loc("UNLOCK_SPECIAL_CAR"));

    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Info"));
    ASSERT_TRUE(UntilShown("CollectibleInfoDisplay")) << ViewText();
    ASSERT_TRUE(Tap("CollectibleInfoDisplay/Close"));
    ASSERT_TRUE(UntilShown("EventStartedDisplay")) << ViewText();
    EXPECT_EQ(display->CollectibleId(), "Car_Hearse");
}

// A manager found on no map shows the catalog item's picture and name with one warning, and the
// information button then does nothing.
TEST_F(EventStartedTest, AGrandPrizeManagerFoundNowhereShowsItsCatalogItemAndNoInformation)
{
    // A collectible grand prize shown before does not answer the button of an event without a prize.
    ASSERT_NE(Present("ev_car"), nullptr);
    ASSERT_TRUE(CloseByTap());
    RunFrames(30);
    ASSERT_NE(Present("ev_empty"), nullptr);
    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Info"));
    RunFrames(60);
    ASSERT_TRUE(ScreenShown("EventStartedDisplay")) << "no grand prize, no information";
    EXPECT_FALSE(ScreenShown("CollectibleInfoDisplay"));
    ASSERT_TRUE(CloseByTap());
    RunFrames(30);
    Engine::LogCapture log;
    EventStartedDisplay* display = Present("ev_ghost");
    ASSERT_NE(display, nullptr);
    std::size_t warnings = 0;
    for (const Engine::LogLine& line : log.GetLines())
        if (line.Type == Engine::LogType::Warning && line.Text.find("Manager_mgr_ghost") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(display->GrandPrizeManagerID().empty());
    EXPECT_TRUE(display->CollectibleId().empty());
    EXPECT_FALSE(ShownObject(display->m_PegPersonPortrait));
    EXPECT_FALSE(ShownObject(display->m_ManagerPreferences));
    EXPECT_TRUE(ShownObject(display->m_CollectibleImage));
    EXPECT_EQ(TextOf(display->m_GrandPrizeName), Catalog::GetItem("Manager_mgr_ghost")->Name());

    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Info"));
    RunFrames(60);
    EXPECT_TRUE(ScreenShown("EventStartedDisplay")) << "nothing to inform about";
    EXPECT_FALSE(ScreenShown("ManagerInfo"));
}

// ---- entering ------------------------------------------------------------------------------------------

TEST_F(EventStartedTest, EnterBeforeTheStartedTutorialOnlyClosesAndRunsTheCloseAction)
{
    int closed = 0;
    EventStartedDisplay* display = Present("ev_plain", [&closed] { ++closed; });
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(TextAt("EventStartedDisplay/Enter/Label"), Loc("CONTINUE"));
    Bus().Clear();
    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Enter"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventStartedDisplay"); }));
    RunFrames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(m_Switches.empty());
    EXPECT_EQ(Bus().Count<GameEvents::PostOfflineEarnings>(), 1u);

    // A leaderboard event asks for the mid-week pair: the plain tutorial does not open it.
    CompleteTutorial("Tutorial_EventStarted");
    Present("ev_car", [&closed] { ++closed; });
    EXPECT_EQ(TextAt("EventStartedDisplay/Enter/Label"), Loc("ENTER_CAMEL"));
    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Enter"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventStartedDisplay"); }));
    RunFrames(30);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(m_Switches.empty());

    // The A variant of the tutorial enters: the close action is forgotten and the event's map loads.
    CompleteTutorial("Tutorial_MidWeekEventStarted_A");
    Present("ev_car", [&closed] { ++closed; });
    ASSERT_TRUE(TapRegistered("EventStartedDisplay/Enter"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventStartedDisplay"); }));
    RunFrames(30);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(m_Switches, (std::vector<std::string>{"ev_car"}));
}

TEST_F(EventStartedTest, ARecordWhileShownChangesNothingAndTheCountdownFollowsTheServerClock)
{
    EventStartedDisplay* display = Present("ev_plain");
    ASSERT_NE(display, nullptr);
    display->OnShowEventStartedPresentation(GameEvents::ShowEventStartedPresentation("ev_car", nullptr));
    RunFrames(5);
    EXPECT_EQ(display->EventKey(), "ev_plain");
    const std::string before = TextOf(display->m_EventTimerText);
    MoveServerTime(600);
    RunFrames(2);
    EXPECT_NE(TextOf(display->m_EventTimerText), before);
    EXPECT_EQ(
        TextOf(display->m_EventTimerText),
        StringExtension::FormatSafe(
            Loc("ENDS_IN"), TimerUtils::TimeSpanToStringModified(
                                TimeSpan::FromWholeSeconds(EventsManager::TimeUntilEnd("ev_plain")), false)));
}
} // namespace
