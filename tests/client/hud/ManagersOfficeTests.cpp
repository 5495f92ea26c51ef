// The build office as the player reaches it, on the game-screen fixture's station map: the HUD's build
// button opens it, and a bar's price button buys the next instance through the script. The map's
// station order lists the kiosk (fully owned), an id that is no station of the map, then the stand
// (one of three owned; its second instance costs 300 in cash).

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActsManager.h"
#include "hud/ManagersOffice.h"
#include "hud/ManagersOfficeWorld.h"
#include "hud/StationBar.h"
#include "store/EStoreSection.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ColorObject.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/World/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
const std::string BARS = "ManagersOffice/Stations/List/";

class ManagersOfficeTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/OfficeMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/OfficeScreenMap");
        // The station map with its stations known to the park and registered as a map registers them.
        options.m_Scene = "OfficeScreenMap";
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::UpdateStationEvent>();
        Bus().Record<GameEvents::StationPurchasedEvent>();
        Bus().Record<GameEvents::CurrencyUpdated>();
        Bus().Record<GameEvents::UIInteractionEvent>();
    }
    void SetCash(double regular)
    {
        RunCommand("team.setdefault('Currencies', {})['Regular'] = " + std::to_string(regular));
        EventManager::Raise(GameEvents::CurrencyUpdated());
    }
    // The office opened as the player opens it, by the HUD's build button.
    void OpenOffice()
    {
        ASSERT_TRUE(TapRegistered("HUD/Build"));
        ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    }
    static std::int64_t Owned(const std::string& stationID)
    {
        return MapsTuning::CurrentMap()->GetStation(stationID)->GetCount();
    }
    // The view node at the path, as the screen shows it now.
    static std::optional<Engine::UI::ViewNode> Node(const std::string& path)
    {
        const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
        const Engine::UI::ViewNode* node = view.Find(path);
        return node != nullptr ? std::optional<Engine::UI::ViewNode>(*node) : std::nullopt;
    }
    static Engine::Color Tint(const std::string& colour)
    {
        return ColorObject::ToColor(Engine::Resources::Load<ColorObject>("ui/colors/" + colour));
    }
    static ManagersOffice* Office() { return Engine::FindObjectOfType<ManagersOffice>(); }
    void CloseOffice()
    {
        ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("ManagersOffice"); }));
        if (UntilShown("StationUnlockPresentation", 120))
        {
            ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }, 1200));
        }
    }
    void SetPremium(double premium) { RunCommand("team.setdefault('Currencies', {})['Premium'] = " + std::to_string(premium)); }
};

TEST_F(ManagersOfficeTest, TheBuildButtonOpensTheOfficeWithOneBarPerStationOfTheOrder)
{
    SetCash(0.0);
    OpenOffice();
    ASSERT_FALSE(Bus().Records<GameEvents::UIInteractionEvent>().empty());
    EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().back().m_EventKey, "view-office-build");
    // The kiosk first and complete; the id that is no station of the map leaves no gap.
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 1");
    EXPECT_TRUE(Shown(BARS + "Bar0/Check"));
    EXPECT_FALSE(Shown(BARS + "Bar0/Buy"));
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "1 / 3");
    EXPECT_TRUE(Shown(BARS + "Bar1/Buy"));
    EXPECT_FALSE(Shown(BARS + "Bar1/Check"));
    EXPECT_FALSE(Shown(BARS + "Bar2"));
    EXPECT_FALSE(Shown(BARS + "Bar3"));
}

TEST_F(ManagersOfficeTest, TheBarsPriceButtonBuysTheNextInstanceAndStartsItsConstruction)
{
    SetCash(1000.0);
    OpenOffice();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand")) << ViewText();
    RunFrames(1);

    EXPECT_EQ(Owned("TestStand"), 2);
    const auto& updates = Bus().Records<GameEvents::UpdateStationEvent>();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].m_StationId, "TestStand");
    EXPECT_EQ(updates[0].m_StationIndex, 1);
    EXPECT_EQ(updates[0].m_Upgrade, "");
    ASSERT_NE(updates[0].m_Cost, nullptr);
    EXPECT_DOUBLE_EQ(updates[0].m_Cost->GetValue("Regular"), 300.0);
    EXPECT_EQ(Bus().Count<GameEvents::StationPurchasedEvent>(), 1u);
    EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::CurrencyUpdated>().back().m_Value, 700.0);

    // The new world instance is being built, and the bar says so in place of its price.
    const Station* bought = FindStation("TestStand", 1);
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->IsUnderConstruction());
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "2 / 3");
    EXPECT_TRUE(Shown(BARS + "Bar1/Construction"));
    EXPECT_FALSE(Shown(BARS + "Bar1/Buy"));

    // Closing the office presents the bought station.
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    EXPECT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
}

TEST_F(ManagersOfficeTest, APurchaseTheScriptRefusesBuysAndRaisesNothing)
{
    SetCash(1000.0);
    RunScript("import qsdk\n@qsdk.function\ndef CanPurchaseStation(station_id):\n    return False\n");
    OpenOffice();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    RunFrames(1);
    EXPECT_EQ(Owned("TestStand"), 1);
    EXPECT_TRUE(Bus().Records<GameEvents::UpdateStationEvent>().empty());
    EXPECT_EQ(Bus().Count<GameEvents::StationPurchasedEvent>(), 0u);
    EXPECT_TRUE(Shown(BARS + "Bar1/Buy"));
}

TEST_F(ManagersOfficeTest, ATapOnTheOfficeBuildingOpensTheOfficeToo)
{
    SetCash(1000.0);
    // The building as a map scene places it, away from the stations.
    Engine::GameObject* building = Engine::GameObject::Create("ManagersOffice");
    building->GetTransform()->SetPosition({-12.0f, 0.0f, 0.0f});
    building->AddComponent<Engine::World::BoxCollider>();
    building->AddComponent<ManagersOfficeWorld>()->m_SelecteScreen =
        Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagersOffice");
    RunFrames(2);
    ASSERT_TRUE(TapWorld(building));
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    EXPECT_EQ(Owned("TestStand"), 2);
}

// The stand's second instance is free: a free station not fully owned heads the list.
class FreeStationOfficeTest : public ManagersOfficeTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagersOfficeTest::GetOptions();
        const std::filesystem::path folder =
            std::filesystem::path(::testing::TempDir()) / "office-free-stand";
        std::filesystem::create_directories(folder / "tuning");
        std::ofstream(folder / "tuning" / "maps.json")
            << R"({"Map_StationTest": {"Stations": {"TestStand": {"Costs": [{"Regular": 0}, {"Regular": 0}, {"Regular": 400}]}}}})";
        options.m_Overlays.push_back(folder.string());
        return options;
    }
};

TEST_F(FreeStationOfficeTest, AFreeStationIsListedFirstUntilItsNextInstanceHasAPrice)
{
    SetCash(0.0);
    OpenOffice();
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 3");
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "1 / 1");
    EXPECT_FALSE(Shown(BARS + "Bar2"));
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    EXPECT_EQ(Owned("TestStand"), 2);

    // Reopened, the stand (next price 400) is back at its place in the order.
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    ASSERT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("StationUnlockPresentation"); }));
    OpenOffice();
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 1");
    EXPECT_EQ(TextAt(BARS + "Bar1/Count"), "2 / 3");
}

TEST_F(ManagersOfficeTest, EveryPushSelectsTheStationsTabAndShowsEachBarsIconAndTagIcons)
{
    SetCash(0.0);
    OpenOffice();
    // The selected tab rests in its selected look: shown, not pressable.
    const std::optional<Engine::UI::ViewNode> tab = Node("ManagersOffice/Tabs/StationsTab");
    ASSERT_TRUE(tab.has_value()) << ViewText();
    EXPECT_TRUE(tab->Active);
    EXPECT_FALSE(tab->Interactable);
    EXPECT_EQ(TextAt("ManagersOffice/Tabs/StationsTab/Label"), "Stations");
    EXPECT_TRUE(Shown("ManagersOffice/Stations"));
    // The stand's tags, in order, one icon each; a tag without an icon takes none, and tags beyond the
    // bar's three icons are left out.
    EXPECT_EQ(Node(BARS + "Bar1/Tags/Tag0")->Sprite, "Tag_Food");
    EXPECT_EQ(Node(BARS + "Bar1/Tags/Tag1")->Sprite, "Tag_Rides");
    EXPECT_EQ(Node(BARS + "Bar1/Tags/Tag2")->Sprite, "Tag_Indoor");
    EXPECT_TRUE(Shown(BARS + "Bar1/Tags/Tag2"));
    // The kiosk has one tag: one icon, the others hidden.
    EXPECT_EQ(Node(BARS + "Bar0/Tags/Tag0")->Sprite, "Tag_Movies");
    EXPECT_TRUE(Shown(BARS + "Bar0/Tags/Tag0"));
    EXPECT_FALSE(Shown(BARS + "Bar0/Tags/Tag1"));
    EXPECT_FALSE(Shown(BARS + "Bar0/Tags/Tag2"));
}

TEST_F(ManagersOfficeTest, TheStationsTabsPipLightsOnCashChangesWhileAStationOfTheOrderIsAffordable)
{
    SetCash(0.0);
    OpenOffice();
    EXPECT_FALSE(Shown("ManagersOffice/Tabs/StationsTab/Pip"));
    SetCash(300.0); // the stand's next instance
    RunFrames(1);
    EXPECT_TRUE(Shown("ManagersOffice/Tabs/StationsTab/Pip"));
    SetCash(299.0);
    RunFrames(1);
    EXPECT_FALSE(Shown("ManagersOffice/Tabs/StationsTab/Pip"));
}

TEST_F(ManagersOfficeTest, AStationTheOfficeIsAskedToShowThatHasNoBarIsReportedAndTheListStartsAtTheTop)
{
    SetCash(0.0);
    Engine::LogCapture log;
    OpenScreen("ManagersOffice", {std::string(ManagersOffice::SELECT_STATION_ID), std::string("NotOnThisMap")});
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Station not found in list: NotOnThisMap"));
    EXPECT_EQ(TextAt(BARS + "Bar0/Count"), "1 / 1");
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
}

TEST_F(ManagersOfficeTest, TheStationItIsAskedToShowIsScrolledToTheTopOfALongList)
{
    SetCash(0.0);
    OpenOffice();
    ManagersOffice* office = Office();
    ASSERT_NE(office, nullptr);
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    ASSERT_TRUE(FramesUntil([office] { return !office->IsPushed() && !office->IsTransitioning(); }));
    // A view far shorter than the list, as with many stations.
    Engine::UI::ScrollRect* scroll = office->m_StationsScroll.Get();
    ASSERT_NE(scroll, nullptr);
    Engine::UI::RectTransform* content = scroll->GetContent();
    ASSERT_NE(content, nullptr);
    Engine::UI::RectTransform* view = Engine::UI::RectTransform::Of(scroll);
    ASSERT_NE(view, nullptr);
    view->SetSizeDelta({view->GetSizeDelta().x, view->GetSizeDelta().y - view->GetRect().height + 100.0f});
    ASSERT_FLOAT_EQ(view->GetRect().height, 100.0f);

    OpenScreen("ManagersOffice", {std::string(ManagersOffice::SELECT_STATION_ID), std::string("TestStand")});
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    const StationBar* stand = office->FindStation("TestStand");
    ASSERT_NE(stand, nullptr);
    const float y = std::abs(stand->GetTransform()->GetLocalPosition().y);
    ASSERT_GT(y, 0.0f);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, y);
    EXPECT_TRUE(scroll->GetEnabled()) << "scrollable once pushed in";

    // Opened without a station, the list starts at the top again.
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    ASSERT_TRUE(FramesUntil([office] { return !office->IsPushed() && !office->IsTransitioning(); }));
    OpenOffice();
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0.0f);
}

TEST_F(ManagersOfficeTest, AStationBoughtAndFinishedWhileTheOfficeStaysOpenIsPresentedOnce)
{
    SetCash(1000.0);
    OpenOffice();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    ASSERT_TRUE(Shown(BARS + "Bar1/Construction"));
    const Station* bought = FindStation("TestStand", 1);
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(Office()->UnlockedStationFocusQueue().size(), 1u);
    // The construction ends while the office is open: the bar sees it and tells the office again.
    MoveServerTime(7 * 24 * 3600);
    ASSERT_TRUE(FramesUntil([] { return !Shown(BARS + "Bar1/Construction"); })) << ViewText();
    EXPECT_TRUE(Shown(BARS + "Bar1/Buy"));
    ASSERT_EQ(Office()->UnlockedStationFocusQueue().size(), 1u);
    EXPECT_EQ(Office()->UnlockedStationFocusQueue().front().Get(), bought);
}

TEST_F(ManagersOfficeTest, ABarsConstructionButtonIsFoundAtItsStationsOwnPathAndOpensThatConstruction)
{
    SetCash(1000.0);
    OpenOffice();
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    RunFrames(1);
    ASSERT_TRUE(Shown(BARS + "Bar1/Construction")) << ViewText();
    // Found by its station, as the price buttons are; no bar holds the bare path.
    EXPECT_TRUE(Marquee::Player::TapDriver::CheckRegistered("ManagersOffice/Construction/TestStand").Pressable)
        << ViewText();
    EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("ManagersOffice/Construction").Pressable);
    const std::optional<Engine::UI::ViewNode> node = Node(BARS + "Bar1/Construction");
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->RegistryPath, "ManagersOffice/Construction/TestStand");

    ASSERT_TRUE(TapRegistered("ManagersOffice/Construction/TestStand")) << ViewText();
    ASSERT_TRUE(UntilShown("StationConstructionDisplay")) << ViewText();
}

TEST_F(ManagersOfficeTest, TheFocusQueueTakesTheGivenStationsOnceAndHandsThemToThePresentation)
{
    SetCash(1000.0);
    Station* kiosk = FindStation("TestKiosk", 0);
    ASSERT_NE(kiosk, nullptr);
    // As the construction popup hands its queue back: a queue naming the kiosk twice, retained.
    auto given = std::make_shared<StationFocusQueue>(StationFocusQueue{kiosk, kiosk});
    OpenScreen("ManagersOffice", {std::string(ManagersOffice::STATION_FOCUS_QUEUE), given,
                                  std::string(ManagersOffice::RETAIN_QUEUE), true});
    ASSERT_TRUE(UntilShown("ManagersOffice")) << ViewText();
    ASSERT_EQ(Office()->UnlockedStationFocusQueue().size(), 1u);
    ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
    ASSERT_EQ(Office()->UnlockedStationFocusQueue().size(), 2u);
    EXPECT_EQ(Office()->UnlockedStationFocusQueue()[0].Get(), kiosk);
    EXPECT_EQ(Office()->UnlockedStationFocusQueue()[1].Get(), FindStation("TestStand", 1));
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    EXPECT_TRUE(UntilShown("StationUnlockPresentation")) << ViewText();
    EXPECT_TRUE(Office()->UnlockedStationFocusQueue().empty()) << "handed over at the close";
}

TEST_F(ManagersOfficeTest, TheActLockShowsItsCountAndItsPopupInTheStringTablesTexts)
{
    SetCash(1000.0);
    if (!ActsManager::IsEnabled())
        ActsManager::Initialize();
    ASSERT_TRUE(ActsManager::IsEnabled());
    RunScript("import qsdk\n@qsdk.function\ndef IsStationLockedWithActsForPurchase(station_id):\n"
              "    return 1234 if station_id == 'TestStand' else 0\n");
    OpenOffice();
    EXPECT_TRUE(Shown(BARS + "Bar1/Locked"));
    EXPECT_FALSE(Shown(BARS + "Bar1/Buy"));
    EXPECT_EQ(TextAt(BARS + "Bar1/Locked/Label"), "Complete 1,234 more acts");
    ASSERT_TRUE(Tap(BARS + "Bar1/Locked"));
    ASSERT_TRUE(UntilShown("OkPopup")) << ViewText();
    EXPECT_EQ(TextAt("OkPopup/Title"), "Locked with acts");
    EXPECT_EQ(TextAt("OkPopup/Description"), "Complete 1,234 more acts of this map to build this station.");
}

TEST_F(FreeStationOfficeTest, TheBarsFiveStatesShowTheirOwnButtonAndTint)
{
    SetCash(1000.0);
    SetPremium(0.0);
    if (!ActsManager::IsEnabled())
        ActsManager::Initialize();
    const auto inEvent = [this](bool event)
    {
        RunCommand(std::string("team['ActiveMapData'] = dict(team.get('ActiveMapData') or {}, IsEvent=") +
                   (event ? "True" : "False") + ")");
    };
    const auto actLock = [this](int acts)
    {
        RunScript("import qsdk\n@qsdk.function\ndef IsStationLockedWithActsForPurchase(station_id):\n"
                  "    return " + std::to_string(acts) + " if station_id == 'TestStand' else 0\n");
    };
    struct Case
    {
        const char* m_State;
        bool m_Event;
        int m_Acts;
        bool m_BuyFirst;
        const char* m_Bar;
        const char* m_Shown;
        const char* m_Tint;
    };
    // The free stand heads the list (Bar0), the complete kiosk follows.
    const Case cases[] = {
        {"for sale", false, 0, false, "Bar0", "Buy", "OfficeHeader"},
        {"complete", false, 0, false, "Bar1", "Check", "OfficeHeader"},
        {"locked with acts", false, 2, false, "Bar0", "Locked", "OfficeHeader"},
        {"store only (before any act lock)", true, 2, false, "Bar0", "Store", "OfficeStore"},
        {"under construction", false, 0, true, "Bar0", "Construction", "OfficeConstruction"},
    };
    const std::vector<std::string> parts{"Buy", "Construction", "Check", "Locked", "Store"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_State);
        inEvent(c.m_Event);
        actLock(c.m_Acts);
        OpenOffice();
        if (c.m_BuyFirst)
        {
            ASSERT_TRUE(TapRegistered("ManagersOffice/Buy/TestStand"));
        }
        const std::string bar = BARS + c.m_Bar;
        for (const std::string& part : parts)
            EXPECT_EQ(Shown(bar + "/" + part), part == c.m_Shown) << part << "\n" << ViewText();
        EXPECT_EQ(Shown(bar + "/Overlay"), std::string(c.m_Shown) == "Construction");
        ASSERT_TRUE(Node(bar + "/Header").has_value());
        EXPECT_TRUE(Node(bar + "/Header")->Color == Tint(c.m_Tint));
        EXPECT_TRUE(Node(bar)->Color == Tint(c.m_Tint));
        CloseOffice();
        if (HasFatalFailure())
            return;
    }
}

// The kiosk's second instance is for sale too: two bars ask for their act locks and prices.
class TwoForSaleOfficeTest : public ManagersOfficeTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagersOfficeTest::GetOptions();
        const std::filesystem::path folder =
            std::filesystem::path(::testing::TempDir()) / "office-two-for-sale";
        std::filesystem::create_directories(folder / "tuning");
        std::ofstream(folder / "tuning" / "maps.json")
            << R"({"Map_StationTest": {"Stations": {"TestKiosk": {"MinMax": [1, 2], )"
               R"("Costs": [{"Regular": 0}, {"Regular": 200}]}}}})";
        options.m_Overlays.push_back(folder.string());
        return options;
    }
};

// The list's bars are refreshed together: one question for all the act locks and one for all the
// prices, answered as the single questions answer; an answer that cannot be read leaves each bar to ask.
TEST_F(TwoForSaleOfficeTest, ThePushAsksOnceForAllItsBarsAndShowsWhatEachBarWouldAsk)
{
    SetCash(250.0);
    if (!ActsManager::IsEnabled())
        ActsManager::Initialize();
    ASSERT_TRUE(ActsManager::IsEnabled());
    RunScript("import qsdk\n@qsdk.function\ndef IsStationLockedWithActsForPurchase(station_id):\n"
              "    return 3 if station_id == 'TestStand' else 0\n");
    Script().Record({"IsStationLockedWithActsForPurchaseEach", "has_currency", "has_currency_each"});
    OpenOffice();
    const auto each = Script().Calls("IsStationLockedWithActsForPurchaseEach");
    ASSERT_EQ(each.size(), 1u);
    EXPECT_EQ(each[0].m_Args, std::vector<std::string>{"\"TestKiosk,TestStand\""});
    // The stand is locked: only the kiosk's price is asked, by the single question of one price.
    EXPECT_EQ(Script().Calls("has_currency").size(), 1u);
    EXPECT_TRUE(Script().Calls("has_currency_each").empty());
    EXPECT_TRUE(Shown(BARS + "Bar0/Buy")) << ViewText();
    EXPECT_EQ(TextAt(BARS + "Bar1/Locked/Label"), "Complete 3 more acts");
    CloseOffice();
    if (HasFatalFailure())
        return;

    // Both for sale: one question for both prices; the kiosk's 200 is affordable, the stand's 300 not.
    RunScript("import qsdk\n@qsdk.function\ndef IsStationLockedWithActsForPurchase(station_id):\n"
              "    return 0\n");
    Script().Clear();
    OpenOffice();
    EXPECT_TRUE(Script().Calls("has_currency").empty());
    ASSERT_EQ(Script().Calls("has_currency_each").size(), 1u);
    const auto affordable = [this](const std::string& bar)
    { return Node(BARS + bar + "/Buy")->Interactable; };
    EXPECT_TRUE(Shown(BARS + "Bar0/Buy") && Shown(BARS + "Bar1/Buy")) << ViewText();
    EXPECT_TRUE(affordable("Bar0"));
    EXPECT_FALSE(affordable("Bar1"));
    CloseOffice();
    if (HasFatalFailure())
        return;

    // A batch answer that cannot be read: each bar asks its own question.
    RunScript("import qsdk\n@qsdk.function\ndef IsStationLockedWithActsForPurchaseEach(station_ids):\n"
              "    return [0]\n"
              "@qsdk.function\ndef IsStationLockedWithActsForPurchase(station_id):\n"
              "    return 2 if station_id == 'TestKiosk' else 0\n");
    Engine::LogCapture log;
    OpenOffice();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "gave no answer for each station"));
    EXPECT_EQ(TextAt(BARS + "Bar0/Locked/Label"), "Complete 2 more acts");
    EXPECT_TRUE(Shown(BARS + "Bar1/Buy")) << ViewText();
}

TEST_F(FreeStationOfficeTest, InAnEventMapTheStoreLinkClosesTheOfficeAndOpensTheStoresSection)
{
    SetCash(1000.0);
    Bus().Record<GameEvents::GoToStoreLink>();
    RunCommand("team['ActiveMapData'] = dict(team.get('ActiveMapData') or {}, IsEvent=True)");
    OpenOffice();
    ASSERT_TRUE(Tap(BARS + "Bar0/Store"));
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::SAO);
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("ManagersOffice"); }));
    EXPECT_EQ(Owned("TestStand"), 1) << "nothing is bought in the office";
}


TEST_F(ManagersOfficeTest, BarsScrolledUpOutOfTheListLeaveTheCloseButtonToTheTap)
{
    SetCash(0.0);
    OpenOffice();
    // A view far shorter than the list, as with many stations, its top edge kept under the tabs.
    ManagersOffice* office = Office();
    ASSERT_NE(office, nullptr);
    Engine::UI::RectTransform* view = Engine::UI::RectTransform::Of(office->m_StationsScroll.Get());
    ASSERT_NE(view, nullptr);
    const float shrink = view->GetRect().height - 150.0f;
    view->SetSizeDelta({view->GetSizeDelta().x, view->GetSizeDelta().y - shrink});
    view->SetAnchoredPosition({view->GetAnchoredPosition().x, view->GetAnchoredPosition().y + shrink / 2.0f});
    RunFrames(2);
    const std::optional<Engine::UI::ViewNode> list = Node("ManagersOffice/Stations");
    const std::optional<Engine::UI::ViewNode> close = Node("ManagersOffice/Close");
    ASSERT_TRUE(list && close);

    // The player drags the list up to its end: the first bar lies above the view, under the close button.
    const Engine::Vector2 from{100.0f, list->ScreenRect.YMin() + 20.0f};
    Driver().Drag(from, {from.x, from.y + 400.0f});
    const std::optional<Engine::UI::ViewNode> bar = Node(BARS + "Bar0");
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->ScreenRect.Contains(close->ScreenRect.Center())) << ViewText();
    ASSERT_GT(close->ScreenRect.Center().y, list->ScreenRect.YMax());

    const Engine::UI::TapCheck check = Marquee::Player::TapDriver::CheckRegistered("ManagersOffice/Close");
    EXPECT_TRUE(check.Pressable) << check.Reason;
    ASSERT_TRUE(TapRegistered("ManagersOffice/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("ManagersOffice"); }));
}
} // namespace
