// The ad pass and ad tokens, on the game-screen fixture with the bundled catalog and scripts: the
// token packs' purchase popup opened as a store entry opens it and bought through its button, the older
// store's pack bought without the premium it costs, and the ad-pass widget's reading of the pass.

#include "support/GameScreenWorld.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/AdPassIAPWidget.h"
#include "store/AdPassTokenPack.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

class AdTokenTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::AdPassTokenUpdated>();
        Bus().Record<GameEvents::GoToStoreLink>();
        RunFrames(1);
    }
    void PatchTuning(const std::string& root, const std::function<void(nlohmann::json&)>& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
        patch(tuning);
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << tuning.dump(2);
        Call("RetrieveTuning");
    }
    static double Tokens() { return Currency::GetCurrency(Currency::AD_PASS_TOKEN); }
    static bool Gone(const char* id)
    {
        const auto* screenID = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
        const ScreenBase* popup = screenID != nullptr ? screenID->Reference() : nullptr;
        return popup == nullptr || !popup->IsPushed();
    }
    // The token popup of the pack, as the store's entry opens it.
    bool OpenPopup(const char* productId)
    {
        OpenScreen("AdTokenPopup", {Catalog::GetProduct(ProductID(productId))}, true);
        return UntilShown("AdTokenPopup");
    }
};

// A pack bought in its popup adds its tokens once, tells them in the OK popup, and the OK updates the
// currency HUD; with the confirmation on, a no buys nothing.
TEST_F(AdTokenTest, APackBoughtInItsPopupAddsItsTokensAndAConfirmedNoBuysNothing)
{
    RunCommand("team['Currencies']['Premium'] = 100");
    for (const bool confirm : {true, false})
    {
        PatchTuning("game", [&](nlohmann::json& t) { t["ShowAdPassTokenPurchaseConfirm"] = confirm; });
        Bus().Clear();
        const double before = Tokens();
        ASSERT_TRUE(OpenPopup("adtokens_medium")) << confirm;
        EXPECT_EQ(TextAt("AdTokenPopup/Quantity"), "50");
        EXPECT_EQ(TextAt("AdTokenPopup/Title"), LocalizationManager::Get("adtokens_50_NAME"));
        ASSERT_TRUE(Tap("AdTokenPopup/PurchaseButton")) << confirm;
        if (confirm)
        {
            ASSERT_TRUE(UntilShown("ConfirmPopup"));
            ASSERT_TRUE(Tap("ConfirmPopup/Buttons/No"));
            ASSERT_TRUE(FramesUntil([] { return Gone("ConfirmPopup"); }));
            RunFrames(5);
            EXPECT_DOUBLE_EQ(Tokens(), before) << "a declined confirmation bought the pack";
            EXPECT_FALSE(ScreenShown("OkPopup"));
            continue;
        }
        ASSERT_TRUE(UntilShown("OkPopup"));
        EXPECT_EQ(TextAt("OkPopup/Title"), LocalizationManager::Get("ITEM_ADDED_TITLE"));
        EXPECT_NE(TextAt("OkPopup/Description").find("50"), std::string::npos)
            << TextAt("OkPopup/Description");
        EXPECT_DOUBLE_EQ(Tokens(), before + 50);
        const std::size_t updates = Bus().Count<GameEvents::AdPassTokenUpdated>();
        ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
        ASSERT_TRUE(FramesUntil([] { return Gone("OkPopup"); }));
        ASSERT_EQ(Bus().Count<GameEvents::AdPassTokenUpdated>(), updates + 1);
        EXPECT_DOUBLE_EQ(Bus().Records<GameEvents::AdPassTokenUpdated>().back().m_Value, before + 50);
        EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), 60.0);
    }
}

// The token count: a big number with decimals only above 999,999.
TEST_F(AdTokenTest, TheTokenCountShowsDecimalsOnlyAboveTheThreshold)
{
    PatchTuning(
        "catalog",
        [](nlohmann::json& t)
        {
            t["Products"]["adtokens_test_big"] = {{"Active", true},
                                                  {"Type", "Consumable"},
                                                  {"Cost", {{"Premium", 1}}},
                                                  {"Item", "adtokens_big"},
                                                  {"Category", "AdPassToken"}};
            t["Products"]["adtokens_test_edge"] = {{"Active", true},
                                                   {"Type", "Consumable"},
                                                   {"Cost", {{"Premium", 1}}},
                                                   {"Item", "adtokens_edge"},
                                                   {"Category", "AdPassToken"}};
            t["Items"]["adtokens_big"] = {{"Type", "Currency"}, {"Items", {{"AdPassToken", 1500000}}}};
            t["Items"]["adtokens_edge"] = {{"Type", "Currency"}, {"Items", {{"AdPassToken", 999999}}}};
        });
    const std::string big =
        AdPassTokenPack::QuantityText(Catalog::GetProduct(ProductID("adtokens_test_big")));
    const std::string edge =
        AdPassTokenPack::QuantityText(Catalog::GetProduct(ProductID("adtokens_test_edge")));
    EXPECT_EQ(big, "1.500M");
    EXPECT_EQ(edge, "999,999");
}

// The older store's pack: without the premium it costs, the insufficient-currency popup opens, and its
// OK sends the player to the store's premium section; nothing is bought.
TEST_F(AdTokenTest, AnUnaffordablePackOpensTheInsufficientPopupAndThenThePremiumStore)
{
    RunCommand("team['Currencies']['Premium'] = 3");
    Engine::GameObject* object = Engine::GameObject::Create("TokenPack");
    AdPassTokenPack* pack = object->AddComponent<AdPassTokenPack>();
    pack->Initialize(ProductID("adtokens_small"));
    ASSERT_NE(pack->Product(), nullptr);
    const double before = Tokens();
    pack->OnBuy();
    ASSERT_TRUE(UntilShown("InsufficientCurrencyPopup"));
    ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/Yes"));
    ASSERT_TRUE(FramesUntil([] { return Gone("InsufficientCurrencyPopup"); }));
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
    EXPECT_DOUBLE_EQ(Tokens(), before);
    Engine::DestroyImmediate(object);
}

// The ad-pass widget: a pass once seen owned stays so until the map changes; a pass not owned is read
// again at every refresh; the limited pass and its time come from the same record.
TEST_F(AdTokenTest, TheWidgetKeepsAnOwnedPassUntilTheMapChanges)
{
    Engine::GameObject* object = Engine::GameObject::Create("AdPassWidget");
    AdPassIAPWidget* widget = object->AddComponent<AdPassIAPWidget>();
    RunCommand("team['Inventory'].pop('Ad_Pass', None)");
    widget->UpdateState();
    EXPECT_FALSE(widget->AdPassPurchased());
    RunCommand("team['Inventory']['Ad_Pass'] = 1");
    widget->UpdateState();
    EXPECT_TRUE(widget->AdPassPurchased()) << "a pass not owned was not read again";
    RunCommand("team['Inventory'].pop('Ad_Pass', None)");
    widget->UpdateState();
    EXPECT_TRUE(widget->AdPassPurchased()) << "an owned pass was read again before the map changed";
    EventManager::Raise(GameEvents::MapChangedEvent{});
    widget->UpdateState();
    EXPECT_FALSE(widget->AdPassPurchased());
    EXPECT_FALSE(widget->LimitedAdPassPurchased());
    EXPECT_EQ(widget->GetLimitedAdPassTimeRemaining(), 0);
    EXPECT_TRUE(widget->AdPassTokensEnabled());
    Engine::DestroyImmediate(object);
}
} // namespace
