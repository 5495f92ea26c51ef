// The store's manager entry on the game-screen fixture with the bundled scene, catalog and scripts. No
// bundled screen holds the entry, so the test binds one to a manager product as a list would and presses
// its buy button's handler; the popups it opens are then used by taps.

#include "support/GameScreenWorld.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/EStoreSection.h"
#include "store/ManagerStoreItem.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class ManagerStoreItemTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "catalog.json";
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
        tuning["Products"]["test_manager_premium"] = {
            {"Active", true}, {"Type", "NonConsumable"}, {"Cost", {{"Premium", 50}}}, {"Item", "Manager_mgr_ava"}};
        tuning["Products"]["test_manager_regular"] = {{"Active", true},
                                                      {"Type", "NonConsumable"},
                                                      {"Cost", {{"Regular", 1e15}}},
                                                      {"Item", "Manager_mgr_bo"}};
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << tuning.dump(2);
        Call("RetrieveTuning");
        Bus().Record<GameEvents::ManagerAvailabilityChanged>();
        Bus().Record<GameEvents::GoToStoreLink>();
        RunFrames(1);
    }
    ManagerStoreItem* Entry(const char* productID)
    {
        Engine::GameObject* object = Engine::GameObject::Create("ManagerEntry");
        auto* entry = object->AddComponent<ManagerStoreItem>();
        entry->m_ManagerPurchasedScreenId =
            Engine::WeakRef<ScreenIDObject>(Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerPurchasedToaster"));
        entry->Initialize(ProductID(productID));
        return entry;
    }
    static double Premium() { return Currency::GetCurrency(Currency::PREMIUM); }
};

// Bought: the "manager purchased" popup shows the manager and the manager is announced as new on the
// current map; a premium price the player lacks offers the premium store; a cash price the player lacks
// does nothing at all.
TEST_F(ManagerStoreItemTest, BuyingAManagerAnnouncesItOrSendsThePlayerToThePremiumStore)
{
    struct Case
    {
        const char* name;
        const char* product;
        int premium;
        enum
        {
            Bought,
            PremiumStore,
            Nothing
        } outcome;
    };
    const std::vector<Case> cases{
        {"affordable", "test_manager_premium", 100, Case::Bought},
        {"premium short", "test_manager_premium", 3, Case::PremiumStore},
        {"cash short", "test_manager_regular", 100, Case::Nothing},
    };
    for (const Case& c : cases)
    {
        RunCommand("team['Currencies']['Premium'] = " + std::to_string(c.premium));
        Bus().Clear();
        ManagerStoreItem* entry = Entry(c.product);
        ASSERT_NE(entry->Product(), nullptr) << c.name;
        entry->OnBuy();
        RunFrames(90);
        switch (c.outcome)
        {
        case Case::Bought:
        {
            EXPECT_TRUE(UntilShown("ManagerPurchasedToaster")) << c.name;
            ASSERT_EQ(Bus().Count<GameEvents::ManagerAvailabilityChanged>(), 1u) << c.name;
            const auto& told = Bus().Records<GameEvents::ManagerAvailabilityChanged>()[0];
            EXPECT_EQ(told.m_ManagerId, "mgr_ava");
            EXPECT_EQ(told.m_MapId, MapsTuning::CurrentMapTuningID());
            EXPECT_EQ(told.m_StationIndex, -1);
            EXPECT_TRUE(told.m_IsNew);
            EXPECT_DOUBLE_EQ(Premium(), 50.0);
            if (ScreenBase* toaster = Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerPurchasedToaster")->Reference())
                toaster->Close();
            break;
        }
        case Case::PremiumStore:
            ASSERT_TRUE(UntilShown("InsufficientCurrencyPopup")) << c.name;
            ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/Yes")) << c.name;
            RunFrames(30);
            ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u) << c.name;
            EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
            EXPECT_EQ(Bus().Count<GameEvents::ManagerAvailabilityChanged>(), 0u) << c.name;
            EXPECT_DOUBLE_EQ(Premium(), c.premium) << c.name;
            break;
        case Case::Nothing:
            EXPECT_FALSE(ScreenShown("InsufficientCurrencyPopup")) << c.name;
            EXPECT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 0u) << c.name;
            EXPECT_EQ(Bus().Count<GameEvents::ManagerAvailabilityChanged>(), 0u) << c.name;
            break;
        }
        RunFrames(30);
        Engine::DestroyImmediate(entry->GetGameObject());
    }
}
} // namespace
