// The build office building on the game-screen fixture's station map: the stations that could be
// bought next, its indicator and the HUD's build pip that follows it. The stand's second instance
// costs 300 in cash, its third 400; the kiosk is fully owned.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/ManagersOfficeWorld.h"
#include "hud/OfficeManagerButton.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ManagersOfficeWorldTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        // The stand may have a third instance, so that buying the second leaves one more for sale.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/OfficeMap");
        options.m_Scene = "StationScreenMap";
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::StationBuildAvailabilityUpdated>();
        SetCash(0.0);
        // The building as a map scene places it: a collider, the component, its indicator.
        Engine::GameObject* building = Engine::GameObject::Create("ManagersOffice");
        building->AddComponent<Engine::World::BoxCollider>();
        Engine::GameObject* indicator = Engine::GameObject::Create("Indicator");
        indicator->GetTransform()->SetParent(building->GetTransform());
        indicator->SetActive(false);
        m_Office = building->AddComponent<ManagersOfficeWorld>();
        m_Office->m_Indicator = indicator;
        RunFrames(2);
    }
    void SetCash(double regular)
    {
        RunCommand("team.setdefault('Currencies', {})['Regular'] = " + std::to_string(regular));
        EventManager::Raise(GameEvents::CurrencyUpdated());
    }
    bool LastAvailability()
    {
        const auto& raised = Bus().Records<GameEvents::StationBuildAvailabilityUpdated>();
        return !raised.empty() && raised.back().m_canBuildStation;
    }
    static bool Pip() { return Shown("HUD/SideButtons/SideButtons/Build/Pip"); }
    static bool Indicator() { return Find("ManagersOffice/Indicator")->GetActiveSelf(); }

    ManagersOfficeWorld* m_Office = nullptr;
};

TEST_F(ManagersOfficeWorldTest, TheBuildPipAndTheIndicatorShowWhileAStationForSaleIsAffordable)
{
    EXPECT_EQ(m_Office->PurchasableStations(), std::vector<std::string>{"TestStand"});
    EXPECT_FALSE(LastAvailability());
    EXPECT_FALSE(Pip());
    const struct
    {
        double Cash;
        bool CanBuild;
    } cases[] = {{300.0, true}, {300.0, true}, {299.0, false}, {5000.0, true}};
    for (const auto& c : cases)
    {
        const std::size_t before = Bus().Records<GameEvents::StationBuildAvailabilityUpdated>().size();
        SetCash(c.Cash);
        // Raised at every cash change, changed or not.
        EXPECT_EQ(Bus().Records<GameEvents::StationBuildAvailabilityUpdated>().size(), before + 1) << c.Cash;
        EXPECT_EQ(LastAvailability(), c.CanBuild) << c.Cash;
        EXPECT_EQ(Indicator(), c.CanBuild) << c.Cash;
        EXPECT_EQ(Pip(), c.CanBuild) << c.Cash;
    }
}

TEST_F(ManagersOfficeWorldTest, AStationThatBecomesActLockedLeavesTheSetAndNothingAnnouncesIt)
{
    SetCash(5000.0);
    ASSERT_TRUE(Pip());
    RunScript("import qsdk\n@qsdk.function\ndef IsStationLockedWithActsForPurchase(station_id):\n"
              "    return 1 if station_id == 'TestStand' else 0\n");
    EventManager::Raise(GameEvents::ActsRefreshedEvent());
    EXPECT_TRUE(m_Office->PurchasableStations().empty());
    EXPECT_FALSE(LastAvailability());
    EXPECT_FALSE(Pip());
    EXPECT_FALSE(Indicator());
}

TEST_F(ManagersOfficeWorldTest, AStationWhoseLastInstanceIsBoughtLeavesTheSet)
{
    SetCash(5000.0);
    ASSERT_TRUE(Call("CommandPurchaseStation", {"TestStand"}).GetJSONNode().IsObject());
    ASSERT_TRUE(Call("CommandPurchaseStation", {"TestStand"}).GetJSONNode().IsObject());
    EventManager::Raise(GameEvents::StationPurchasedEvent());
    EXPECT_TRUE(m_Office->PurchasableStations().empty());
    SetCash(6000.0);
    EXPECT_FALSE(LastAvailability());
    EXPECT_FALSE(Pip());
}

TEST_F(ManagersOfficeWorldTest, TheManagersButtonReportsItsTapAndOpensItsScreenOnTheGeneralLayer)
{
    Bus().Record<GameEvents::UIInteractionEvent>();
    Engine::GameObject* holder = Engine::GameObject::Create("ManagersButton");
    OfficeManagerButton* button = holder->AddComponent<OfficeManagerButton>();
    // The screen is scene data; the store lives on the general full-screen layer.
    button->m_ScreenID = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
    button->OnClick();
    ASSERT_FALSE(Bus().Records<GameEvents::UIInteractionEvent>().empty());
    // The tap is reported first; the store reports its own view when it is pushed.
    EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().front().m_EventKey, "click-hud-manager");
    EXPECT_TRUE(UntilShown("Store")) << ViewText();
}
} // namespace

