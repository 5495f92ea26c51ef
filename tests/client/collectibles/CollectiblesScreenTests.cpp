// The collectibles screen on the game-screen fixture: opened from the HUD's collectibles button (or its
// menu entry), then used by taps on its tabs and cells. The script's answers for the screen are set by
// each test; the tuning is the collectibles test map's (support/CollectiblesScreenWorld.h).

#include "support/CollectiblesScreenWorld.h"

#include "collectibles/CollectibleDisplayButton.h"
#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectiblesButton.h"
#include "collectibles/CollectiblesManager.h"
#include "collectibles/CollectiblesPopup.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActsManager.h"
#include "ui/AnimatedButton.h"
#include "ui/Tab.h"
#include "ui/ToolTipButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/InputHandler.h"

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/HitTest.h"
#include "Engine/World/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The screen's answer with the given groups ("Owned", "Listed", "Locked") and stats.
std::string ScreenAnswer(const std::string& owned, const std::string& listed, const std::string& locked,
                         int ownedCount = 1, int totalCount = 4, double cash = 0, double customers = 0)
{
    return "{'Owned': " + owned + ", 'Listed': " + listed + ", 'Locked': " + locked +
           ", 'OwnedCount': " + std::to_string(ownedCount) + ", 'TotalCount': " + std::to_string(totalCount) +
           ", 'Stats': {'earnings_rate_delta': " + std::to_string(cash) +
           ", 'customer_rate_delta': " + std::to_string(customers) + "}}";
}

class CollectiblesScreenTest : public CollectiblesTest::CollectiblesScreenWorld
{
protected:
    void SetUp() override
    {
        CollectiblesScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::UIInteractionEvent>();
        Bus().Record<GameEvents::PosterChestPurchasedFlag>();
        SetAnswer("CanClaim", "False");
        SetAnswer("CanClaimPoster", "False");
        SetAnswer("GetCollectibleBoost",
                  "{'stations': ['All'], 'cur_mult': 1.0, 'next_mult': 1.25, 'max_mult': 2.0, 'stat': 'Value'}");
        SetAnswer("GetPostersData", ScreenAnswer("{}", "{}", "{}", 0, 1));
        SetAnswer("GetMythicManagersData", ScreenAnswer("{}", "{}", "{}", 0, 1));
        // The HUD button heard no unlock event: the feature was unlocked silently, as empty sets do.
        EventManager::Raise(GameEvents::CollectiblesStateChanged());
    }

    void TearDown() override
    {
        ActsManager::ResetForTests();
        CollectiblesScreenWorld::TearDown();
    }

    CollectiblesPopup* Open()
    {
        if (!TapRegistered("HUD/CollectiblesButton"))
            return nullptr;
        if (!UntilShown("Collectables"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/Collectables")->GetScreen<CollectiblesPopup>();
    }

    void CloseScreen()
    {
        ASSERT_TRUE(TapRegistered("Collectables/Close"));
        ASSERT_TRUE(RunUntil([] { return !ScreenShown("Collectables"); }, 5));
        RunFrames(60);
    }

    static std::vector<std::string> IdsOf(const Engine::WeakRef<Engine::GameObject>& grid)
    {
        std::vector<std::string> ids;
        for (CollectibleItem* cell : CollectiblesPopup::CellsOf(grid.Get()))
            ids.push_back(cell->CollectibleID());
        return ids;
    }

    static CollectibleItem* Cell(const Engine::WeakRef<Engine::GameObject>& grid, const std::string& id)
    {
        for (CollectibleItem* cell : CollectiblesPopup::CellsOf(grid.Get()))
            if (cell->CollectibleID() == id)
                return cell;
        return nullptr;
    }

    static bool Active(const Engine::WeakRef<Engine::GameObject>& object)
    {
        return object.Get() != nullptr && object.Get()->GetActiveInHierarchy();
    }

    template <class T> static bool ActivePart(const Engine::WeakRef<T>& part)
    {
        return part.Get() != nullptr && part.Get()->GetGameObject()->GetActiveInHierarchy();
    }

    template <class T> static std::string TextOf(const Engine::WeakRef<T>& label)
    {
        return label.Get() != nullptr ? label.Get()->GetText() : std::string("<none>");
    }
};

TEST_F(CollectiblesScreenTest, OwnedOnlyCarsHidesTheCustomersAndRunsOwnedListedLocked)
{
    SetAnswer("GetGlobalUpgradesData",
              ScreenAnswer("{'Cars': {'Car_Comet': {'level': 1, 'cur_progress': 1, 'required_progress': 3}}}",
                           "{'Cars': {'Car_Buyable': {'level': 0}}}", "{'Cars': {'Car_Soon': {'level': 0}}}", 1, 3,
                           1500, 12));
    CollectiblesPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(IdsOf(screen->m_CarUpgradesGrid), (std::vector<std::string>{"Car_Comet", "Car_Buyable", "Car_Soon"}));
    EXPECT_TRUE(Active(screen->m_CarUpgradeTransform));
    EXPECT_FALSE(Active(screen->m_CustomerUpgradesTransform)) << "a section without cells is hidden";
    EXPECT_TRUE(IdsOf(screen->m_CustomerUpgradesGrid).empty());
    // The stats: "+", the amount's text and the per-hour text.
    EXPECT_EQ(TextOf(screen->m_GlobalUpgradeCashRate), "+" + BigNumber(1500.0).ToString() + "/hr");
    EXPECT_EQ(TextOf(screen->m_GlobalUpgradesOwnedTally), "1/3 owned");
    ASSERT_FALSE(Bus().Records<GameEvents::UIInteractionEvent>().empty());
    EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().back().m_EventKey, "view-collectibles-cars");
}

TEST_F(CollectiblesScreenTest, AnAnswerWithoutGroupsOrCategoriesAddsNoCells)
{
    // Neither a broken answer nor a group without the category stops the screen.
    SetAnswer("GetGlobalUpgradesData", "None");
    CollectiblesPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(IdsOf(screen->m_CarUpgradesGrid).empty());
    EXPECT_FALSE(Active(screen->m_CarUpgradeTransform));
    EXPECT_FALSE(Active(screen->m_CustomerUpgradesTransform));
    CloseScreen();
}

TEST_F(CollectiblesScreenTest, CellsDrawTheirState)
{
    // Three acts claimed: the cell that needs five is locked, the owned one needing five is not.
    SetAnswer("GetAllMapActsCount", "3");
    ActsManager::Initialize();
    ASSERT_EQ(ActsManager::AllCompletedActsCount(), 3);
    SetAnswer("GetGlobalUpgradesData",
              ScreenAnswer("{'Cars': {'Car_Comet': {'level': 1, 'cur_progress': 2, 'required_progress': 2, "
                           "'all_acts_completed': 5}}}",
                           "{'Customers': {'Customer_Pilgrim': {'level': 0, 'cur_progress': 0, 'required_progress': "
                           "2, 'all_acts_completed': 5}}}",
                           "{'Cars': {'Car_Soon': {'level': 0}}}"));
    CollectiblesPopup* screen = Open();
    ASSERT_NE(screen, nullptr);

    CollectibleItem* locked = Cell(screen->m_CustomerUpgradesGrid, "Customer_Pilgrim");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->ItemUnlocked());
    EXPECT_EQ(TextOf(locked->m_ItemLockedText), "Complete 5 acts");
    EXPECT_TRUE(Active(locked->m_Locked));
    EXPECT_FALSE(locked->m_Button.Get()->Interactive());

    // Level 1 passes the act lock; two of two shows the claim and no progress bar.
    CollectibleItem* claim = Cell(screen->m_CarUpgradesGrid, "Car_Comet");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->ItemUnlocked());
    EXPECT_TRUE(Active(claim->m_ClaimContainer));
    EXPECT_FALSE(Active(claim->m_ProgressBar));
    EXPECT_EQ(TextOf(claim->m_LevelText), "1");

    // Coming soon: only its image, and a tap does not press it.
    CollectibleItem* soon = Cell(screen->m_CarUpgradesGrid, "Car_Soon");
    ASSERT_NE(soon, nullptr);
    EXPECT_TRUE(Active(soon->m_ComingSoonContainer));
    EXPECT_FALSE(Active(soon->m_ProgressBar));
    EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("Collectables/Collectible/Car_Soon").Pressable);
    // A rarity the lookup lacks is logged and drawn without its colours, never thrown out of the screen.
    EXPECT_NO_THROW(claim->SetRarityItems("Epic"));
    EXPECT_TRUE(Logged("no rarity \"Epic\" in the lookup; Car_Comet")) << ::testing::PrintToString(m_Log);
}

TEST_F(CollectiblesScreenTest, ThePostersTabWaitsForTheCollectiblesTutorial)
{
    SetAnswer("GetGlobalUpgradesData", ScreenAnswer("{}", "{}", "{}"));
    SetAnswer("GetPostersData", ScreenAnswer("{}", "{'Rare': {'Poster_Film': {'level': 0}}}", "{}", 0, 1));
    CollectiblesPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(ActivePart(screen->m_MainPostersTab));
    // A tutorial's quick link before the tutorial leaves the poster grids as they are.
    screen->OnMainPosterQuickLink();
    EXPECT_TRUE(IdsOf(screen->m_PostersLockedGrid).empty());
    CloseScreen();

    CompleteCollectiblesTutorial();
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(ActivePart(screen->m_MainPostersTab));
    ASSERT_TRUE(TapRegistered("Collectables/PostersTab"));
    EXPECT_EQ(screen->FocusedPanel(), screen->m_MainPostersPanel.Get());
    EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().back().m_EventKey, "view-collectibles-main-posters");
    // A level-0 poster shows its boost: the stat sprite, "+", the next percentage and "%".
    CollectibleItem* poster = Cell(screen->m_PostersLockedGrid, "Poster_Film");
    ASSERT_NE(poster, nullptr);
    EXPECT_TRUE(poster->IsPoster());
    EXPECT_TRUE(Active(poster->m_StatContainer));
    EXPECT_EQ(TextOf(poster->m_StatText), "<sprite name=\"Regular\">+25%");
    EXPECT_FALSE(Active(poster->m_ProgressBar));
    EXPECT_EQ(poster->m_PosterIcon.Get()->GetMaterial(), poster->m_SpriteGreyscaleMat.Get());

    // A stat increment redraws the poster cell from the poster tuning and a fresh read.
    SetAnswer("GetCollectibleData", "{'level': 1, 'cur_progress': 1, 'required_progress': 4, 'max_level': 5}");
    EventManager::Raise(GameEvents::CollectibleStatIncremented("Poster_Film"));
    EXPECT_EQ(poster->Level(), 1);
    EXPECT_TRUE(poster->IsPoster());
    EXPECT_TRUE(Active(poster->m_ProgressBar));
    EXPECT_FALSE(Active(poster->m_StatContainer));
    EXPECT_EQ(TextOf(poster->m_TallyText), "1/4");
}

// The posters page's info button tells where posters come from: the acquire screen, whose box
// button leads to the store's poster boxes.
TEST_F(CollectiblesScreenTest, ThePostersInfoButtonOpensWherePostersComeFrom)
{
    SetAnswer("GetGlobalUpgradesData", ScreenAnswer("{}", "{}", "{}"));
    SetAnswer("GetPostersData", ScreenAnswer("{}", "{'Rare': {'Poster_Film': {'level': 0}}}", "{}", 0, 1));
    CompleteCollectiblesTutorial();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(TapRegistered("Collectables/PostersTab"));
    RunFrames(30);
    ASSERT_TRUE(Tap("CollectiblesPopup/Pages/Posters/Scroll/Content/Locked/NotOwnedInfo")) << ViewText();
    EXPECT_TRUE(UntilShown("PosterAcquireInfo")) << ViewText();
}

TEST_F(CollectiblesScreenTest, AnyOtherPanelNameShowsTheGlobalUpgrades)
{
    SetAnswer("GetGlobalUpgradesData", ScreenAnswer("{}", "{}", "{}"));
    CollectiblesPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"", "Cars", "global upgrades", "Managers "})
    {
        SCOPED_TRACE(name);
        Bus().Clear();
        screen->SetActivePanel(name);
        EXPECT_EQ(screen->FocusedPanel(), screen->m_GlobalUpgradesPanel.Get());
        EXPECT_TRUE(Active(screen->m_GlobalUpgradesPanel));
        EXPECT_FALSE(Active(screen->m_ManagersPanel));
        ASSERT_EQ(Bus().Count<GameEvents::UIInteractionEvent>(), 1u);
        EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().back().m_EventKey, "view-collectibles-cars");
    }
    // The quick links the tutorials call.
    screen->OnManagersQuickLink();
    EXPECT_EQ(screen->FocusedPanel(), screen->m_ManagersPanel.Get());
    screen->OnGlobalUpgradeQuickLink();
    EXPECT_EQ(screen->FocusedPanel(), screen->m_GlobalUpgradesPanel.Get());
    screen->OnScrollToCustomers();
    EXPECT_EQ(screen->FocusedPanel(), screen->m_GlobalUpgradesPanel.Get());
    screen->FocusCollectiblesCarSection();
    screen->FocusMainPosterLegendarySection();
}

TEST_F(CollectiblesScreenTest, ThePipFollowsAPosterBoxPurchaseAndTheScreenHidesIt)
{
    SetAnswer("GetGlobalUpgradesData", ScreenAnswer("{}", "{}", "{}"));
    ASSERT_FALSE(Shown("HUD/CollectiblesButtons/CollectiblesButton/Content/Pip"));
    EventManager::Raise(GameEvents::PosterChestPurchasedFlag(true));
    EXPECT_TRUE(Shown("HUD/CollectiblesButtons/CollectiblesButton/Content/Pip"));
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Bus().Records<GameEvents::PosterChestPurchasedFlag>().back().m_Enabled);
    EXPECT_FALSE(Shown("HUD/CollectiblesButtons/CollectiblesButton/Content/Pip"));
}

TEST_F(CollectiblesScreenTest, ThePushRebuildsFromAFreshAnswerAndThePopOutDestroysTheCells)
{
    SetAnswer("GetGlobalUpgradesData", ScreenAnswer("{'Cars': {'Car_Comet': {'level': 1}}}", "{}", "{}"));
    CollectiblesPopup* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(IdsOf(screen->m_CarUpgradesGrid), (std::vector<std::string>{"Car_Comet"}));
    CloseScreen();
    EXPECT_TRUE(IdsOf(screen->m_CarUpgradesGrid).empty());

    SetAnswer("GetGlobalUpgradesData",
              ScreenAnswer("{'Cars': {'Car_Comet': {'level': 1}, 'Car_Buyable': {'level': 1}}}", "{}", "{}"));
    screen = Open();
    ASSERT_NE(screen, nullptr);
        // In the answer's order.
    EXPECT_EQ(IdsOf(screen->m_CarUpgradesGrid), (std::vector<std::string>{"Car_Comet", "Car_Buyable"}));
}

class CollectiblesLockedTest : public CollectiblesScreenTest
{
protected:
    void SetUp() override
    {
        CollectiblesScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        CollectiblesManager::ResetForTests();
        EventManager::Raise(GameEvents::CollectiblesStateChanged());
    }
};

TEST_F(CollectiblesLockedTest, TheButtonsAreGreyedWithTheLockedTipUntilTheFeatureUnlocks)
{
    ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
    ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
    auto* entry = Engine::FindObjectOfType<CollectibleDisplayButton>(true);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("GlobalMenu/Collectibles").Pressable);
    EXPECT_FALSE(entry->IsUnlocked());
    EXPECT_FALSE(entry->m_Button.Get()->Interactive());
    EXPECT_FALSE(Shown("HUD/CollectiblesButtons/CollectiblesButton/Content"));
    // The menu entry's tip names the lock.
    ASSERT_NE(entry->m_TooltipButton.Get(), nullptr);
    EXPECT_EQ(entry->m_TooltipButton.Get()->ToolTipID(), "COLLECTIBLE_LOCKED");

    CollectiblesManager::Initialize();
    EventManager::Raise(GameEvents::CollectiblesStateChanged());
    EXPECT_TRUE(entry->IsUnlocked());
    EXPECT_TRUE(entry->m_Button.Get()->Interactive());
    EXPECT_TRUE(Shown("HUD/CollectiblesButtons/CollectiblesButton/Content"));
}
} // namespace

namespace
{
// The park camera's rig as the map scenes place it, reading the world input the main scene's canvas
// writes.
CameraHandler* MakeCameraRig()
{
    Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
    rig->SetActive(false);
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera", rig->GetTransform());
    eye->GetTransform()->SetLocalPosition({0.0f, 30.0f, -30.0f});
    eye->GetTransform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Engine::World::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(20.0f);
    auto* handler = rig->AddComponent<CameraHandler>();
    handler->m_InputHandler = Engine::Resources::Load<InputHandler>("World/InputHandler");
    handler->m_CameraHandlerReference = Engine::Resources::Load<CameraHandlerReference>("World/CameraHandlerReference");
    rig->SetActive(true);
    return handler;
}
} // namespace

// A player closes the screen the moment its close button takes a tap, as the scripted player does:
// while the screen slides in, its close button lies beyond the screen's edge and takes none, so the
// tap that is taken closes the screen, and a drag over the park then moves it again.
TEST_F(CollectiblesScreenTest, AVisitClosedByTheFirstTapItsCloseTakesLeavesThePark)
{
    SetAnswer("GetGlobalUpgradesData",
              ScreenAnswer("{'Cars': {'Car_Comet': {'level': 1}}, 'Customers': {'Customer_Robot': {'level': 0}}}",
                           "{}", "{}"));
    CameraHandler* camera = MakeCameraRig();
    const Marquee::Player::TapDriver driver = Driver();
    const Engine::Vector2 centre{540.0f, 960.0f};
    ASSERT_TRUE(TapRegistered("HUD/CollectiblesButton"));
    ASSERT_TRUE(FramesUntil(
        [] { return Marquee::Player::TapDriver::CheckRegistered("Collectables/Close").Pressable; }, 120))
        << ViewText();
    EXPECT_TRUE(ScreenShown("Collectables")) << "a close button takes taps only once its screen is in";
    ASSERT_TRUE(TapRegistered("Collectables/Close"));
    ASSERT_TRUE(FramesUntil([] { return !Marquee::Player::TapDriver::ShownRegistered("Collectables/Close"); }, 60))
        << "the tap taken was ignored";
    RunFrames(30);
    EXPECT_EQ(Engine::UI::HitTest::At(centre).DownHandler, "ScreenCanvas/InputUIToWorld");

    const Engine::Vector3 before = camera->GetTransform()->GetPosition();
    driver.Drag(centre, {centre.x - 300.0f, centre.y});
    const Engine::Vector3 after = camera->GetTransform()->GetPosition();
    EXPECT_GT(after.x - before.x, 1.0f) << "a drag to the left moves the park's view to the right";
}

// A drag moves the park whoever runs the frames: the driver itself (the tests), or the caller's loop
// (the app), which the driver's drag then spans one step a frame.
TEST_F(CollectiblesScreenTest, ADragMovesTheParkOverTheDriversFramesAndOverTheCallersFrames)
{
    CameraHandler* camera = MakeCameraRig();
    RunFrames(2);
    const Engine::Vector2 centre{540.0f, 960.0f};
    ASSERT_EQ(Engine::UI::HitTest::At(centre).DownHandler, "ScreenCanvas/InputUIToWorld");
    struct Case
    {
        const char* Name;
        bool OwnFrames;
    };
    for (const Case c : {Case{"the driver's frames", true}, Case{"the caller's frames", false}})
    {
        SCOPED_TRACE(c.Name);
        const Marquee::Player::TapDriver driver =
            c.OwnFrames ? Driver() : Marquee::Player::TapDriver(Marquee::Player::TapDriver::FrameRunner());
        const Engine::Vector3 before = camera->GetTransform()->GetPosition();
        driver.Drag(centre, {centre.x - 300.0f, centre.y});
        // As the app's loop: a frame, then the player's turn, which queues the drag's next step.
        int fed = 0;
        do
            RunFrames(1);
        while (driver.ContinueGesture() && ++fed < 600);
        EXPECT_EQ(c.OwnFrames, fed == 0) << "only the caller's loop feeds the drag";
        EXPECT_GT(camera->GetTransform()->GetPosition().x - before.x, 1.0f)
            << "a drag to the left moves the park's view to the right";
        RunFrames(30);
    }
}

// A centre beyond the screen's edge takes no tap, whatever lies there.
TEST_F(CollectiblesScreenTest, AnElementBeyondTheScreensEdgeTakesNoTap)
{
    SetAnswer("GetGlobalUpgradesData", ScreenAnswer("{'Cars': {'Car_Comet': {'level': 1}}}", "{}", "{}"));
    ASSERT_TRUE(TapRegistered("HUD/CollectiblesButton"));
    RunFrames(1);
    // The screen slides in from the right: its close button is still beyond the edge.
    const Engine::UI::TapCheck check = Marquee::Player::TapDriver::CheckRegistered("Collectables/Close");
    ASSERT_GT(check.Point.x, 1080.0f) << ViewText();
    EXPECT_FALSE(check.Pressable);
    EXPECT_NE(check.Reason.find("off the screen"), std::string::npos) << check.Reason;
}
