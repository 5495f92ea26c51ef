// The building blocks of the store: what a purchase popup takes from its push arguments (and its
// crossed-out price), a section laying out its items, the bundles' caption with the event's time left,
// and a reward line in its two layouts. The popup is opened as a store entry opens it; the section,
// caption and reward line are placed on the game's canvas as the store screen's design data places them.

#include "support/StoreSession.h"

#include "core/ServerTime.h"
#include "store/BundleHeader.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/StorePopup.h"
#include "store/StoreRewardItem.h"
#include "store/StoreSection.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/StretchyGrid.h"
#include "ui/VerticalList.h"

#include "qsdkplugin/TestControl.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
// Builds small object trees under the game's canvas, wires the components' fields by hand, calls
// their public methods and reads back texts, sizes and active flags. The popup test is the
// exception: it goes through the screen id and pumps frames until the popup is shown or gone.
// Trees placed on the canvas are destroyed at the end of their test, because the canvas belongs to
// the running game and not to the test. The caption test also freezes the server clock and has to
// release it.
Engine::UI::RectTransform* Rect(const std::string& name, Engine::UI::RectTransform* parent,
                                Engine::Vector2 size = {200, 80})
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    return rect;
}

Engine::UI::Text* Label(const std::string& name, Engine::UI::RectTransform* parent)
{
    return Rect(name, parent)->GetGameObject()->AddComponent<Engine::UI::Text>();
}

bool Active(const Engine::Component* component)
{
    return component->GetGameObject()->GetActiveSelf();
}

class StoreItemTest : public StoreSession
{
protected:
    static ScreenIDObject* GemPackID()
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/GemPackPopup");
    }
    // Null when no popup is referenced or when it is of another type, so the first use in a test
    // is preceded by a null check.
    static StorePopup* Popup() { return dynamic_cast<StorePopup*>(GemPackID()->Reference()); }
    static Engine::UI::RectTransform* Canvas()
    {
        // Climbs from the screen manager's object to the nearest one that carries a Canvas, the
        // manager's own included. Without one the climb ends at the root.
        Engine::Transform* top = ScreenManager::Instance()->GetGameObject()->GetTransform();
        while (top->GetParent() != nullptr &&
               top->GetGameObject()->GetComponent<Engine::UI::Canvas>() == nullptr)
            top = top->GetParent();
        return top->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    }
};

TEST_F(StoreItemTest, APurchasePopupReadsItsProductAndTheKeyedPairsThatFollowSkippingWhatIsNoKey)
{
    const auto product = Catalog::GetProduct(ProductID("gems_medium"));
    // Skipped holds positions in the push arguments, counted with the product as 0. In the case
    // expecting "1, 4", "colour" is at 1, the sale_offer pair takes 2 and 3, and 3.5 is at 4. A
    // known key takes the next argument with it even when that is no string: 12 after "sale_offer"
    // leaves the offer empty, and the template pair behind it is still read.
    const struct
    {
        const char* Name;
        ScreenInitInfo Info;
        const char* SaleOffer;
        const char* Template;
        // What is said of the skipped arguments; "" for nothing.
        const char* Skipped = "";
    } cases[] = {
        {"the product alone", {product}, "", ""},
        {"both pairs",
         {product, std::string("sale_offer"), std::string("weekend"), std::string("template"),
          std::string("gold")},
         "weekend",
         "gold"},
        {"in the other order",
         {product, std::string("template"), std::string("gold"), std::string("sale_offer"),
          std::string("weekend")},
         "weekend",
         "gold"},
        {"a number before a key is skipped",
         {product, 7, std::string("template"), std::string("gold")},
         "",
         "gold",
         "1"},
        {"a string that is no key, and a number, are skipped alone",
         {product, std::string("colour"), std::string("sale_offer"), std::string("weekend"), 3.5},
         "weekend",
         "",
         "1, 4"},
        {"a value that is no string is none",
         {product, std::string("sale_offer"), 12, std::string("template"), std::string("gold")},
         "",
         "gold"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GemPackID()->Show(c.Info);
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->Product(), product);
        EXPECT_EQ(Popup()->SaleOfferID(), c.SaleOffer);
        EXPECT_EQ(Popup()->Template(), c.Template);
        // The message is looked for just in the cases that name positions. The text after the
        // number is part of the match, so "1, not" is not found in the message for "1, 4, not".
        if (*c.Skipped != '\0')
        {
            EXPECT_EQ(CountLog(std::string("GemPackPopup: skips push arguments ") + c.Skipped +
                               ", not \"template\" or \"sale_offer\" pairs"),
                      1);
        }
        EXPECT_EQ(TextAt("GemPackPopup/CrossOut/Text"), "$0.99")
            << "crossed out: the price of \"gems_small\"";
        // The popup has to be gone before the next case shows the same id; otherwise that case's
        // wait would be met at once by the earlier showing.
        ASSERT_TRUE(TapRegistered("Popups/GemPackPopup/Close"));
        ASSERT_TRUE(PumpUntil([] { return !ShownPopup("GemPackPopup"); }));
        Frames(30);
    }
    // Without a comparison product the crossed-out price hides.
    GemPackID()->Show({Catalog::GetProduct(ProductID("gems_small"))});
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
    EXPECT_EQ(Popup()->CrossOutProduct(), nullptr);
    // The child must exist even while hidden, so the flag checked below is really that of the
    // crossed-out price.
    const Engine::Transform* crossOut = Popup()->GetTransform()->Find("CrossOut");
    ASSERT_NE(crossOut, nullptr);
    EXPECT_FALSE(crossOut->GetGameObject()->GetActiveSelf());
}

TEST_F(StoreItemTest, ASectionWidensFewerItemsThanItsColumnsAndHidesWhenEmpty)
{
    Engine::UI::RectTransform* root = Rect("PremiumSection", Canvas(), {800, 400});
    // The root stays inactive until the list and the grid are assigned, so whatever runs on
    // activation finds both fields set.
    root->GetGameObject()->SetActive(false);
    auto* section = root->GetGameObject()->AddComponent<StoreSection>();
    auto* list = root->GetGameObject()->AddComponent<VerticalList>();
    Engine::UI::RectTransform* gridRect = Rect("Grid", root, {800, 0});
    auto* grid = gridRect->GetGameObject()->AddComponent<StretchyGrid>();
    grid->ColCount(4);
    section->m_storeSectionList = list;
    section->m_storeSectionGrid = grid;
    root->GetGameObject()->SetActive(true);
    std::vector<Engine::UI::RectTransform*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(Rect("Item" + std::to_string(i), gridRect, {100, 100}));
    // Switches on the first count items and the rest off. Reposition is told the count separately,
    // so the two calls must be given the same number.
    const auto show = [&items](int count)
    {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            items[static_cast<std::size_t>(i)]->GetGameObject()->SetActive(i < count);
    };

    show(2);
    section->Reposition(2);
    EXPECT_TRUE(root->GetGameObject()->GetActiveSelf());
    // Two items are fewer than the four columns, so the grid drops to two and each item can take
    // about 400 of the 800 width, well over the 200 of a quarter. The section keeps the 4 itself,
    // which is what lets it restore the grid later.
    EXPECT_EQ(grid->ColCount(), 2) << "two items take the full width";
    EXPECT_EQ(section->ColCount(), 4) << "the design's columns are remembered";
    EXPECT_FLOAT_EQ(items[0]->GetSizeDelta().x, items[1]->GetSizeDelta().x);
    EXPECT_GT(items[0]->GetSizeDelta().x, 800.0f / 4) << "wider than a quarter";

    show(6);
    section->Reposition(6);
    EXPECT_EQ(grid->ColCount(), 4) << "six items use the four columns again";
    // Four across leaves at most 200 per item, below the third of about 266.7, so the earlier wide
    // size has really been replaced.
    EXPECT_LT(items[0]->GetSizeDelta().x, 800.0f / 3);

    show(0);
    section->Reposition(0);
    EXPECT_FALSE(root->GetGameObject()->GetActiveSelf());
    Engine::DestroyImmediate(root->GetGameObject());
}

TEST_F(StoreItemTest, AnEventsBundleCaptionShowsTheTimeLeftAndRewritesItOnlyWhenTheTextChanges)
{
    const double now = static_cast<double>(ServerTime::GetCurrentTime());
    // The countdown is measured against a fixed clock, so the time left depends on the values set
    // here and not on how long the frames take.
    QSDKTest_FreezeServerTime(now);
    Frames(90);
    // The event ends 5 * 3600 + 30 = 18030 seconds from now. The spare 30 seconds keep the
    // countdown at five hours when the clock moves on by ten seconds.
    RunCommand("team['ActiveMapData'] = {'Data': 'event_halloween', 'EndTime': " +
               std::to_string(static_cast<long long>(now) + 5 * 3600 + 30) + "}");
    Engine::UI::RectTransform* root = Rect("BundleHeader", Canvas());
    auto* header = root->GetGameObject()->AddComponent<BundleHeader>();
    header->m_TitleLabel = Label("Title", root);
    header->m_TimerLabel = Label("Timer", root);
    Engine::UI::RectTransform* toolTip = Rect("ToolTip", root);
    // Hidden beforehand, so finding it active later shows that initialize switched it on.
    toolTip->GetGameObject()->SetActive(false);
    header->m_ToolTip = toolTip->GetGameObject();

    header->initialize("Halloween", "BUNDLE_TIP", true);
    EXPECT_EQ(header->EventKey(), "event_halloween");
    const std::string shown = header->m_TimerLabel.Get()->GetText();
    EXPECT_EQ(shown.rfind("<color=white>", 0), 0u) << shown;
    EXPECT_NE(shown.find("5"), std::string::npos) << "five hours: " << shown;
    // Compares everything from the closing colour tag to the end of the label. If the tag were
    // absent, find would give npos and substr would throw.
    EXPECT_EQ(shown.substr(shown.find(",</color> ")), ",</color> left in the event") << shown;
    EXPECT_TRUE(Active(toolTip));

    // Ten seconds on, the countdown text is the same: the label is left alone.
    header->m_TimerLabel.Get()->SetText("untouched");
    // 18020 seconds are left, which reads the same as 18030. The marker text would be lost if the
    // header wrote the label again with an equal text.
    QSDKTest_FreezeServerTime(now + 10);
    Seconds(2.0f);
    EXPECT_EQ(header->m_TimerLabel.Get()->GetText(), "untouched");
    // An hour on it changes.
    QSDKTest_FreezeServerTime(now + 3600);
    // 14430 seconds are left now, so the hours go from five to four and the label must be written
    // again.
    Seconds(2.0f);
    const std::string later = header->m_TimerLabel.Get()->GetText();
    EXPECT_NE(later, "untouched");
    EXPECT_NE(later, shown);
    EXPECT_NE(later.find("4"), std::string::npos) << later;

    // A bundle caption outside an event: no timer, no tooltip, no updates.
    header->initialize("Bundles", "", false);
    EXPECT_EQ(header->m_TimerLabel.Get()->GetText(), "Limited-time bundles");
    EXPECT_FALSE(Active(toolTip));
    // The event would have 10830 seconds left, about three hours, so a header still counting down
    // would replace the fixed caption.
    QSDKTest_FreezeServerTime(now + 7200);
    Seconds(2.0f);
    EXPECT_EQ(header->m_TimerLabel.Get()->GetText(), "Limited-time bundles");
    // Reached even after a failed check, because this test uses EXPECT throughout; an ASSERT above
    // would return early and leave the clock frozen.
    QSDKTest_UnfreezeServerTime();
    Engine::DestroyImmediate(root->GetGameObject());
}

TEST_F(StoreItemTest, ARewardLineHasAStoreLayoutWithABottomTextAndACompactDeadOneWithout)
{
    // Both layouts are wired on one line object, and the bottom text given to SetData decides
    // which is active: with a text it is the store layout, with an empty one the compact layout.
    Engine::UI::RectTransform* root = Rect("RewardLine", Canvas());
    auto* line = root->GetGameObject()->AddComponent<StoreRewardItem>();
    line->m_Button = root->GetGameObject()->AddComponent<AnimatedButton>();
    line->m_HighlightImg = Rect("Highlight", root)->GetGameObject();
    Engine::UI::RectTransform* store = Rect("Store", root);
    line->m_StoreVersion = store->GetGameObject();
    line->m_StoreIcon = Rect("Icon", store)->GetGameObject()->AddComponent<Engine::UI::Image>();
    line->m_StoreMultiplierText = Label("Multiplier", store);
    line->m_StoreTimerText = Label("Timer", store);
    line->m_BottomText = Label("Bottom", store);
    Engine::UI::RectTransform* compact = Rect("Compact", root);
    line->m_OtherVersion = compact->GetGameObject();
    Engine::UI::RectTransform* quantity = Rect("Quantity", compact);
    line->m_QuantityContainer = quantity->GetGameObject();
    line->m_QuantityLabel = Label("Label", quantity);
    line->m_QuantityTextSizeFitter =
        line->m_QuantityLabel.Get()->GetGameObject()->AddComponent<Engine::UI::ContentSizeFitter>();
    line->m_Icon = Rect("Icon", compact)->GetGameObject()->AddComponent<Engine::UI::Image>();
    line->m_MultiplierText = Label("Multiplier", compact);
    line->m_TimerText = Label("Timer", compact);

    // Switched on first, so the check below shows that SetData turns the highlight off again.
    line->SetHighlightVisible(true);
    line->SetData(nullptr, "x2", "4h", "Doubles the park's earnings", "boost_2x_4h");
    EXPECT_TRUE(store->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(compact->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(line->m_StoreMultiplierText.Get()->GetText(), "x2");
    EXPECT_TRUE(Active(line->m_StoreMultiplierText.Get()));
    EXPECT_EQ(line->m_StoreTimerText.Get()->GetText(), "4h");
    EXPECT_EQ(line->m_BottomText.Get()->GetText(), "Doubles the park's earnings");
    EXPECT_FALSE(line->m_HighlightImg.Get()->GetActiveSelf());
    EXPECT_EQ(line->RewardID(), "boost_2x_4h");
    // SetTimerText writes to the layout in use: the store's timer here, and the compact one after
    // the switch further down.
    line->SetTimerText("3h");
    EXPECT_EQ(line->m_StoreTimerText.Get()->GetText(), "3h");
    line->SetData(nullptr, "", "4h", "Bottom", "boost_2x_4h");
    EXPECT_FALSE(Active(line->m_StoreMultiplierText.Get())) << "no multiplier text, no multiplier";

    // The same object is reused, so this also covers leaving the store layout: it must be hidden,
    // not merely left behind the compact one.
    line->SetData(nullptr, "", "30m", "", "boost_3x_30m");
    EXPECT_FALSE(store->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(compact->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(Active(line->m_MultiplierText.Get()));
    EXPECT_EQ(line->m_TimerText.Get()->GetText(), "30m");
    EXPECT_FALSE(line->m_Button.Get()->Interactive()) << "the compact line is not clickable";
    // SetData leaves the quantity hidden. It appears once SetQuantityText is given a text and goes
    // away again with an empty one.
    EXPECT_FALSE(quantity->GetGameObject()->GetActiveSelf());
    line->SetTimerText("29m");
    EXPECT_EQ(line->m_TimerText.Get()->GetText(), "29m");
    line->SetQuantityText("x3");
    EXPECT_TRUE(quantity->GetGameObject()->GetActiveSelf());
    line->SetQuantityText("");
    EXPECT_FALSE(quantity->GetGameObject()->GetActiveSelf());
    Engine::DestroyImmediate(root->GetGameObject());
}
} // namespace
} // namespace StoreTest
