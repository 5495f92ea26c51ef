// The box widget on the game-screen fixture with a bundled box product: it shows the product and buys
// it, and a purchase hands the ids the script drew to the reward-opening screen under the product's box.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaBox.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/CatalogProduct.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fixture starts recording the two box events before a box exists, so a test can count exactly
// what its own box raised. A test builds a box with MakeBox, gives it a product through
// Initialize, calls OnBuy or OnInfoTapped, and reads the result from the recorded events.
class GachaBoxTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the setup would go on with a world that is not ready.
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::GachaPurchasedEvent>();
        Bus().Record<GameEvents::GachaInfoEvent>();
        RunFrames(10);
    }

    // The labels are assigned only after the component is added, so Initialize must be called on
    // the returned box and not before.
    GachaBox* MakeBox()
    {
        Engine::GameObject* root = Engine::GameObject::Create("Box");
        root->AddComponent<Engine::UI::RectTransform>();
        auto* box = root->AddComponent<GachaBox>();
        for (auto* field : {&box->m_NameLabel, &box->m_DescLabel, &box->m_PriceLabel})
        {
            Engine::GameObject* child = Engine::GameObject::Create("Label");
            child->GetTransform()->SetParent(root->GetTransform());
            child->AddComponent<Engine::UI::RectTransform>();
            *field = child->AddComponent<Engine::UI::Text>();
        }
        return box;
    }

    // The checks stand in the loop condition ahead of GetChildCount, so an invalid node or one
    // that is not an array gives an empty list.
    static std::vector<std::string> Ids(const QSDK::JSONNode& list)
    {
        std::vector<std::string> ids;
        for (std::int64_t i = 0; list.IsValid() && list.IsArray() && i < list.GetChildCount(); ++i)
            ids.push_back(list.Get(i).GetString());
        return ids;
    }
};

TEST_F(GachaBoxTest, ABoughtBoxPresentsTheIdsTheScriptDrewUnderItsBox)
{
    RunCommand("team['Currencies']['Regular'] = 12000");
    GachaBox* box = MakeBox();
    box->Initialize("Gacha_Posters_Rookie");
    ASSERT_NE(box->Product(), nullptr);
    EXPECT_EQ(box->m_NameLabel.Get()->GetText(), box->Product()->Name());
    EXPECT_EQ(box->m_PriceLabel.Get()->GetText(), box->Product()->ToString());
    box->OnBuy();
    // The purchase may take several frames. The wait is asserted because the next line reads the
    // first record.
    ASSERT_TRUE(FramesUntil([this] { return Bus().Count<GameEvents::GachaPurchasedEvent>() > 0; }, 120));
    const GameEvents::GachaPurchasedEvent& bought = Bus().Records<GameEvents::GachaPurchasedEvent>()[0];
    EXPECT_EQ(bought.m_GachaID, "Gacha_Posters_Rookie");
    const std::vector<std::string> drawn = Ids(bought.m_rewardData);
    ASSERT_EQ(drawn.size(), 2u) << "two draws per opening";
    // Comparing whole lists checks the order and any repeated id as well as the members.
    EXPECT_EQ(drawn, Ids(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetGachaRewards")).GetJSONNode()));
    for (const std::string& id : drawn)
        EXPECT_TRUE(id == "Poster_Popcorn" || id == "Poster_Haunted" || id == "Poster_Space") << id;

    box->OnInfoTapped();
    ASSERT_EQ(Bus().Count<GameEvents::GachaInfoEvent>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GachaInfoEvent>()[0].m_itemID, "Gacha_Posters_Rookie");
}

TEST_F(GachaBoxTest, AFailedPurchaseRaisesNothing)
{
    RunCommand("team['Currencies']['Regular'] = 0");
    GachaBox* box = MakeBox();
    box->Initialize("Gacha_Posters_Rookie");
    box->OnBuy();
    // The frames give a late event time to arrive; a count taken straight after OnBuy could miss
    // it.
    RunFrames(60);
    EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 0u);
}
} // namespace
