// Reward items and the new-map reward screen on the game-screen fixture. A reward item is the bundled
// template made under the HUD, as a reward screen makes its items; the new-map reward is opened as the
// map loader opens it (its screen id with the loader's callback, then PostLoadScreen once the loading
// screen has faded) and closed by a tap or by the back key.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "hud/HorizontalRewardItem.h"
#include "hud/NewMapReward.h"
#include "hud/RewardDisplay.h"
#include "hud/RewardItem.h"
#include "store/CatalogItem.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Resources.h"
#include "Engine/Sprite.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Makes one real RewardItem from the bundled template under the HUD for each test, so texts and
// visibility can be read by path as on a reward screen.
class RewardItemTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // The base may have failed before there was a HUD to put the item under.
        if (HasFatalFailure())
            return;
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/RewardItem");
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* row = Find("ScreenCanvas/HUD");
        ASSERT_NE(row, nullptr);
        m_Item = Engine::Instantiate(prefab, row->GetTransform())->GetComponent<RewardItem>();
        ASSERT_NE(m_Item, nullptr);
        // The tests' paths, such as "RewardItem/Amount", begin with this name.
        m_Item->GetGameObject()->SetName("RewardItem");
    }

    // Tests compare the sprites by pointer, so they rely on a load of the same path giving the
    // same object that the item shows.
    static Engine::Sprite* Icon(const std::string& currency)
    {
        return Engine::Resources::Load<Engine::Sprite>("ui/sprites/Currency_" + currency);
    }
    // Goes through the item's own image instead of a path, so it works for the extra copies as
    // well.
    static Engine::Sprite* SpriteOf(RewardItem* item) { return item->m_rewardImage.Get()->GetSprite(); }

    RewardItem* m_Item = nullptr;
};

// The first currency fills the item itself and each further one gets a copy. With Regular 10 and
// Premium 2 the item shows "x10", and a single copy shows "x2" with its own icon and tooltip.
TEST_F(RewardItemTest, AnEntryOfSeveralCurrenciesShowsEachAmountWithItsOwnIconAndTooltip)
{
    m_Item->SetData("currencies", QSDK::JSONNode::ParseJSON(R"({"Regular": 10, "Premium": 2})"), "Reward0");
    EXPECT_EQ(TextAt("RewardItem/Amount"), "x10");
    EXPECT_EQ(SpriteOf(m_Item), Icon("Regular"));
    EXPECT_EQ(m_Item->ToolTipID(), "Regular");
    // Fatal, since the next line takes the first entry.
    ASSERT_EQ(m_Item->ExtraItems().size(), 1u);
    RewardItem* premium = m_Item->ExtraItems()[0].Get();
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(premium->m_costText.Get()->GetText(), "x2");
    EXPECT_EQ(SpriteOf(premium), Icon("Premium"));
    EXPECT_EQ(premium->ToolTipID(), "Premium");
    // The copy must directly follow its original, so that a row of rewards keeps the order of the
    // entry.
    EXPECT_EQ(premium->GetTransform()->GetSiblingIndex(), m_Item->GetTransform()->GetSiblingIndex() + 1);

    // Filled again with one currency: the copy goes.
    m_Item->SetData("currencies", QSDK::JSONNode::ParseJSON(R"({"Premium": 7})"), "Reward0");
    // Gives the removed copy a frame to leave the scene before the items are counted.
    RunFrames(1);
    EXPECT_TRUE(m_Item->ExtraItems().empty());
    // An empty ExtraItems() shows only that the item forgot its copy; this count shows that the
    // object is gone too.
    EXPECT_EQ(Engine::FindObjectsOfType<RewardItem>().size(), 1u);
    EXPECT_EQ(TextAt("RewardItem/Amount"), "x7");
}

TEST_F(RewardItemTest, TheOtherFormsFillFromAnAmountOrAReadyIconAndOtherTypesChangeNothing)
{
    // This form takes the amount as a double, and a whole 25.0 is shown without decimals.
    m_Item->SetData("currencies", "Premium", 25.0, "Reward0");
    EXPECT_EQ(TextAt("RewardItem/Amount"), "x25");
    EXPECT_EQ(SpriteOf(m_Item), Icon("Premium"));
    EXPECT_EQ(m_Item->ToolTipID(), "Premium");

    // An item entry leaves icon and text, and has no tooltip.
    m_Item->SetData("item", QSDK::JSONNode::ParseJSON(R"({"Ticket": 1})"), "Reward0");
    EXPECT_EQ(TextAt("RewardItem/Amount"), "x25");
    EXPECT_EQ(SpriteOf(m_Item), Icon("Premium"));
    // The tooltip is cleared even though icon and amount stay, so the old "Premium" tooltip does
    // not linger on an entry it does not describe.
    EXPECT_EQ(m_Item->ToolTipID(), "");

    // A ready icon comes with its own text, which is shown as given, without the "x" put before
    // amounts.
    m_Item->SetData(Icon("Franchise"), "Act 2", "Reward0", "ACT_REWARD");
    EXPECT_EQ(TextAt("RewardItem/Amount"), "Act 2");
    EXPECT_EQ(SpriteOf(m_Item), Icon("Franchise"));
    EXPECT_EQ(m_Item->ToolTipID(), "ACT_REWARD");
    m_Item->SetData(Icon("Franchise"), "", "Reward0", "ACT_REWARD");
    EXPECT_FALSE(Shown("RewardItem/Amount")) << "no bottom text, no amount line";
}

TEST_F(RewardItemTest, ADayTileShowsItsAmountWithDecimalsOnlyAboveTheThresholdAndGreysWhenClaimed)
{
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/RewardDisplay");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* object = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
    object->SetName("RewardDisplay");
    auto* tile = object->GetComponent<RewardDisplay>();
    struct Case
    {
        const char* Record;
        bool Claimed;
        const char* Name;
    };
    // 999999 is written out in full with separators, while 2500000 is shortened to "+2.500M" with
    // three decimals. The two cases lie on either side of the threshold and do not pin its exact
    // value.
    const Case cases[] = {
        {R"({"Type": "Currency", "Items": {"Regular": 999999}})", false, "+999,999"},
        {R"({"Type": "Currency", "Items": {"Regular": 2500000}})", true, "+2.500M"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The same tile is filled twice, first unclaimed and then claimed, so the second case also
        // shows that the gradient and highlight of the first are switched off again.
        tile->Initialize(CatalogItem("day_reward", QSDK::JSONNode::ParseJSON(c.Record)), 3, c.Claimed,
                         !c.Claimed);
        EXPECT_EQ(TextAt("RewardDisplay/Name"), c.Name);
        EXPECT_EQ(TextAt("RewardDisplay/Day"), "Day 3");
        EXPECT_EQ(Shown("RewardDisplay/Check"), c.Claimed);
        EXPECT_EQ(Shown("RewardDisplay/Gradient"), !c.Claimed);
        EXPECT_EQ(Shown("RewardDisplay/Highlight"), !c.Claimed);
        const Engine::Color icon = tile->m_Icon.Get()->GetColor();
        // Only the red channel is read: 0.75 when greyed, 1 when untouched.
        EXPECT_FLOAT_EQ(icon.r, c.Claimed ? 0.75f : 1.0f);
    }
}

TEST_F(RewardItemTest, AOneLineRewardShowsTheLastCurrencyWithItsInlineSprite)
{
    auto* line = m_Item->m_costText.Get()->GetGameObject()->AddComponent<HorizontalRewardItem>();
    // Points the line at the item's amount text, so the result can be read at "RewardItem/Amount".
    line->m_CurrencyRewardText = m_Item->m_costText.Get();
    line->SetData("currencies", QSDK::JSONNode::ParseJSON(R"({"Regular": 10, "Premium": 25})"));
    // There is one text for all currencies, so each overwrites the one before: Regular 10 is
    // replaced by Premium 25. The sprite tag stands where the item form has its "x".
    EXPECT_EQ(TextAt("RewardItem/Amount"), "<sprite name=\"Premium\"> 25");
    line->SetData("item", QSDK::JSONNode::ParseJSON(R"({"Ticket": 1})"));
    // An entry of another type leaves the line as it was.
    EXPECT_EQ(TextAt("RewardItem/Amount"), "<sprite name=\"Premium\"> 25");
}

// Follows the currency displays through the reward screen: they are zeroed and frozen on opening
// and must be released exactly once, whichever way the screen is closed.
class NewMapRewardTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // Recorded only after the world has started, so the counts hold just what the reward
        // screen raises.
        Bus().Record<GameEvents::CurrencyZeroOut>();
        Bus().Record<GameEvents::CurrencyDisableUpdates>();
        Bus().Record<GameEvents::CurrencyEnableUpdates>();
    }

    // As the map loader: the screen with its callback, then PostLoadScreen after the fade.
    void Open()
    {
        // The lambda is wrapped so that the argument has the type std::function<void()> itself and
        // not the lambda's own type.
        OpenScreen("NewMapReward", {std::function<void()>([this] { ++m_Callbacks; })});
        ASSERT_TRUE(UntilShown("NewMapReward")) << ViewText();
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/NewMapReward");
        // Asked of the id only once the screen is shown, since there must be a live screen for it
        // to return.
        id->GetScreen<NewMapReward>()->PostLoadScreen();
        RunFrames(30);
    }

    // Counts calls instead of setting a flag, so a second run of the callback would show.
    int m_Callbacks = 0;
};

TEST_F(NewMapRewardTest, ATapBurstsThenReleasesTheDisplaysClosesAndRunsTheLoadersCallbackOnce)
{
    Open();
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyZeroOut>(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyDisableUpdates>(), 1u);
    // The displays must still be frozen at this point; the release belongs to the closing.
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyEnableUpdates>(), 0u);
    ASSERT_TRUE(Tap("NewMapReward/Panel/Continue"));
    // The button goes at the first tap, while the screen is still playing its burst, which leaves
    // nothing to tap a second time.
    EXPECT_FALSE(Shown("NewMapReward/Panel/Continue"));
    EXPECT_FALSE(Shown("NewMapReward/Panel/Cash"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("NewMapReward"); }, 600));
    // More frames after the close, so that a late second release or callback would be counted
    // below.
    RunFrames(60);
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyEnableUpdates>(), 1u);
    EXPECT_EQ(m_Callbacks, 1);
}

TEST_F(NewMapRewardTest, TheBackKeyAlsoReleasesTheFrozenDisplays)
{
    Open();
    // Sent as real key input with a frame between press and release, so the game has one update in
    // which to see the key down.
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    RunFrames(1);
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("NewMapReward"); }, 600));
    RunFrames(60);
    // This way out skips the Continue button, yet must end the same: one release and one callback.
    // Without the release the currency displays would stay frozen.
    EXPECT_EQ(Bus().Count<GameEvents::CurrencyEnableUpdates>(), 1u);
    EXPECT_EQ(m_Callbacks, 1);
}
} // namespace
