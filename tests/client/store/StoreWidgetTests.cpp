// The price labels and purchase buttons: prices never shown with decimals unless abbreviated, the
// purchase button's face by currency and what a tap on it does, the older cost button's conversion
// offer, the sale badge's tint, and a price that waits for the platform store. The buttons of the pack
// popups are met as a player meets them (the popup opened as a store entry opens it, then tapped); the
// widgets that no bundled popup carries are placed on the game's canvas as their screens' design data
// would place them.

#include "support/StoreSession.h"

#include "core/Cost.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/Catalog.h"
#include "store/EStoreSection.h"
#include "store/IAPManager.h"
#include "store/NewPurchaseButton.h"
#include "store/PriceTag.h"
#include "store/PriceText.h"
#include "store/PurchaseButton.h"
#include "store/SaleMedallion.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
// The fixed 200 by 80 size gives a code-built widget a real area, since no design data supplies
// one here.
Engine::UI::RectTransform* Rect(const std::string& name, Engine::UI::RectTransform* parent)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, parent);
    rect->SetSizeDelta({200, 80});
    return rect;
}

// The text sits on an object of its own, so a widget can hide a label without hiding its parent.
Engine::UI::Text* Label(const std::string& name, Engine::UI::RectTransform* parent)
{
    return Rect(name, parent)->GetGameObject()->AddComponent<Engine::UI::Text>();
}

class StoreWidgetTest : public StoreSession
{
protected:
    // The id asset is dereferenced unchecked, so idName must name an id under ui/ids. The screen
    // returned is the shared one the game itself shows, and changes made to its widgets are not
    // undone here.
    static ScreenBase* Popup(const std::string& idName)
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName)->Reference();
    }
    // The product is the popup's only show argument. The popup is not yet ready for taps when this
    // returns, so callers pump until ShownPopup before they read or tap it.
    static void ShowPack(const std::string& popup, const std::string& product)
    {
        Engine::Resources::Load<ScreenIDObject>("ui/ids/" + popup)
            ->Show({Catalog::GetProduct(ProductID(product))});
    }
    // Returns a copy because the captured tree dies with this call, so a node is a snapshot and
    // must be fetched again after each change. An unknown path yields a default node instead of a
    // crash.
    static Engine::UI::ViewNode Node(const std::string& path)
    {
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = tree.Find(path);
        return node != nullptr ? *node : Engine::UI::ViewNode{};
    }
    // A place on the game's canvas for a widget built in code.
    static Engine::UI::RectTransform* Canvas()
    {
        Engine::Transform* top = ScreenManager::Instance()->GetGameObject()->GetTransform();
        // Climbs from the screen manager to the nearest object with a Canvas, itself included. If
        // there is none, the loop ends at the topmost transform.
        while (top->GetParent() != nullptr &&
               top->GetGameObject()->GetComponent<Engine::UI::Canvas>() == nullptr)
            top = top->GetParent();
        return top->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    }
    // Writes the balances on the backend's team, then raises the currency events by hand so that
    // widgets already on screen redraw at once. Franchise is set to 0 each time, so a franchise
    // cost of 1 can never be paid in these tests.
    void SetBalances(double premium, double regular)
    {
        RunCommand("team['Currencies']['Premium'] = " + std::to_string(premium) +
                   "\nteam['Currencies']['Regular'] = " + std::to_string(regular) +
                   "\nteam['Currencies']['Franchise'] = 0");
        Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    }
};

TEST_F(StoreWidgetTest, PriceTextsDropTheirDecimalsUnlessAbbreviatedAndAnOverrideAlways)
{
    // Without an override the cut spares a number with a suffix: "1,500.75" becomes "1,500" but
    // "2.50m" stays whole. With an override everything from the dot goes, suffix included, so
    // "2.50m" becomes "2", while "Free" has no dot and is untouched.
    const struct
    {
        const char* Text;
        bool Override;
        const char* Shown;
    } cases[] = {
        {"1,500.75", false, "1,500"}, {"2.50m", false, "2.50m"}, {"7.1b", false, "7.1b"},
        {"12", false, "12"},          {"", false, ""},           {"4.99", true, "4"},
        {"2.50m", true, "2"},         {"Free", true, "Free"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Override ? PriceText::CutOverride(c.Text) : PriceText::CutCostText(c.Text), c.Shown)
            << c.Text << (c.Override ? " (override)" : "");
    // The cost has a fraction, so a dot would appear if OfCost skipped the cut. Only the dot's
    // absence is checked, which leaves the rest of the format free.
    EXPECT_EQ(PriceText::OfCost(Cost(Currency::REGULAR, 1500.75)).find('.'), std::string::npos)
        << PriceText::OfCost(Cost(Currency::REGULAR, 1500.75));
}

TEST_F(StoreWidgetTest, ThePurchaseButtonTakesItsCurrencysFaceAndLetsATapThroughOnlyWhenThePlayerCanPay)
{
    // Collects the section of each store link raised during the test, so that the tap further down
    // can be shown to ask for the premium section exactly once.
    std::vector<Store::EStoreSection> links;
    EventManager::EventListenerHandle link = EventManager::AddListener<GameEvents::GoToStoreLink>(
        EventManager::EventDelegate<GameEvents::GoToStoreLink>([&links](const GameEvents::GoToStoreLink& e)
                                                               { links.push_back(e.storeSection); }));
    // These balances decide the table below: 20 cash can be paid from 50, 80 cash cannot, and 5
    // premium cannot be paid from 0.
    SetBalances(0, 50);
    // A real-money pack: the store's face.
    ShowPack("GemPackPopup", "gems_small");
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
    EXPECT_EQ(Node("GemPackPopup/PurchaseButton").Sprite, "Button_IAP");
    auto* button = Popup("GemPackPopup")->GetGameObject()->GetComponentInChildren<NewPurchaseButton>();
    ASSERT_NE(button, nullptr);
    // An unaffordable price gets the grey face only when the flag asks for it. With the flag off,
    // 80 cash against a balance of 50 still shows Button_Cash, and the unpayable premium and
    // franchise prices show their own currency's face.
    const struct
    {
        Cost Price;
        bool ShowCanNotAfford;
        const char* Face;
    } faces[] = {
        {Cost(Currency::REGULAR, 20), true, "Button_Cash"},
        {Cost(Currency::REGULAR, 80), true, "Button_CanNotAfford"},
        {Cost(Currency::REGULAR, 80), false, "Button_Cash"},
        {Cost(Currency::PREMIUM, 5), true, "Button_CanNotAfford"},
        {Cost(Currency::PREMIUM, 5), false, "Button_Premium"},
        {Cost(Currency::FRANCHISE, 1), false, "Button_Franchise"},
    };
    for (const auto& c : faces)
    {
        // The flag is set before Initialize because the face is read straight after it, with no
        // frame in between.
        button->m_ShowCanNotAfford = c.ShowCanNotAfford;
        button->Initialize(c.Price, "");
        EXPECT_EQ(Node("GemPackPopup/PurchaseButton").Sprite, c.Face) << c.Price.ToString();
    }
    // The last row left the flag off, and the button belongs to the popup rather than to this
    // test, so it is switched on again before the popup closes.
    button->m_ShowCanNotAfford = true;
    ASSERT_TRUE(TapRegistered("Popups/GemPackPopup/Close"));
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup("GemPackPopup"); }));
    // ShownPopup turns false as soon as a popup starts its transition, so the wait above may end
    // while it is still closing. The extra frames let that finish before the next popup is shown.
    Frames(30);

    // A cash pack the player cannot pay: the tap asks for premium and buys nothing.
    ShowPack("CashAdvancePopup", "cash_small");
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("CashAdvancePopup"); }));
    EXPECT_EQ(Node("CashAdvancePopup/PurchaseButton").Sprite, "Button_CanNotAfford");
    ASSERT_TRUE(TapRegistered("Popups/CashAdvancePopup/Buy"));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("InsufficientCurrencyPopup"); }));
    // No confirmation may appear: the tap has to stop at the missing currency, before the
    // purchase's own question.
    EXPECT_FALSE(ShownPopup("ConfirmPopup"));
    ASSERT_TRUE(Session().Tap("InsufficientCurrencyPopup/Buttons/Yes"));
    ASSERT_TRUE(PumpUntil([&] { return !links.empty(); }));
    EXPECT_EQ(links, std::vector<Store::EStoreSection>{Store::EStoreSection::Premium});
    EXPECT_DOUBLE_EQ(Balance("Premium"), 0.0);

    // Premium arrives while the popup is up: the face changes at once and the tap goes through.
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("CashAdvancePopup"); }));
    // The popup is not initialized again. The currency events raised by SetBalances are what
    // redraw the button, so the next line can read the new face without pumping a frame.
    SetBalances(100, 50);
    EXPECT_EQ(Node("CashAdvancePopup/PurchaseButton").Sprite, "Button_Premium");
    // TapRegistered fails the test at once on a button that cannot be pressed, so the wait for
    // Pressable has to come first.
    ASSERT_TRUE(PumpUntil([this] { return CheckTapRegistered("Popups/CashAdvancePopup/Buy").Pressable; }));
    ASSERT_TRUE(TapRegistered("Popups/CashAdvancePopup/Buy"));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("ConfirmPopup"); })) << "the pack's own confirmation";
    // The listener writes to the local vector, so it must be removed before that vector goes out
    // of scope.
    link.Remove();
}

TEST_F(StoreWidgetTest, TheCostButtonOffersPremiumForMissingCashOnlyWhileTheCashCannotBePaid)
{
    // Bundled tuning: "ConvertPremiumToRegular" {"IsActive": true, "IsDirect": false}.
    Engine::UI::RectTransform* root = Rect("UpgradeBar", Canvas());
    // The object stays inactive while the widget's parts are attached and is switched on only once
    // all references are set, so the widget does not come to life half wired.
    root->GetGameObject()->SetActive(false);
    auto* widget = root->GetGameObject()->AddComponent<PurchaseButton>();
    widget->m_Button = root->GetGameObject()->AddComponent<AnimatedButton>();
    widget->m_Filling = root->GetGameObject()->AddComponent<Engine::UI::Image>();
    widget->m_PriceLabel = Label("Price", root);
    // Both conversion panels are built, so the test can tell which one the tuning picks: with
    // IsDirect false, only the indirect one may show.
    Engine::UI::RectTransform* direct = Rect("Direct", root);
    widget->m_DirectConversionButton = direct->GetGameObject();
    widget->m_DirectConversionRegularLabel = Label("Cash", direct);
    widget->m_DirectConversionPremiumLabel = Label("Premium", direct);
    Engine::UI::RectTransform* indirect = Rect("Indirect", root);
    widget->m_IndirectConversionButton = indirect->GetGameObject();
    widget->m_IndirectConversionRegularLabel = Label("Cash", indirect);
    root->GetGameObject()->SetActive(true);

    SetBalances(10, 100);
    // The balance of 100 cash falls short of 1500.5, so the offer appears. Its label carries the
    // full cash cost, not the 1400.5 that is missing.
    widget->Initialize(Cost(Currency::REGULAR, 1500.5), Cost(Currency::PREMIUM, 3), "", "");
    EXPECT_FALSE(direct->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(indirect->GetGameObject()->GetActiveSelf()) << "the cash cannot be paid";
    EXPECT_EQ(widget->m_IndirectConversionRegularLabel.Get()->GetText(),
              PriceText::OfCost(Cost(Currency::REGULAR, 1500.5)));

    // There is no second Initialize here: 2000 cash covers 1500.5, and the currency event alone
    // must withdraw the offer and leave a live button with the plain price.
    SetBalances(10, 2000);
    EXPECT_FALSE(indirect->GetGameObject()->GetActiveSelf()) << "redrawn when the cash arrives";
    EXPECT_TRUE(widget->m_Button.Get()->Interactive());
    EXPECT_EQ(widget->m_PriceLabel.Get()->GetText(), PriceText::OfCost(Cost(Currency::REGULAR, 1500.5)));

    // Without a conversion price, an unaffordable cash cost is a dead button, a premium one is not.
    SetBalances(0, 0);
    widget->Initialize(Cost(Currency::REGULAR, 1500.5), std::nullopt, "", "");
    EXPECT_FALSE(indirect->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(widget->m_Button.Get()->Interactive());
    widget->Initialize(Cost(Currency::PREMIUM, 5), std::nullopt, "", "");
    EXPECT_TRUE(widget->m_Button.Get()->Interactive()) << "it leads to the insufficient-currency popup";
    // The dot survives in the label, so this text is shown as given and does not go through the
    // price cut.
    widget->DisableButton("Max.0");
    EXPECT_FALSE(widget->m_Button.Get()->Interactive());
    EXPECT_EQ(widget->m_PriceLabel.Get()->GetText(), "Max.0");
    Engine::DestroyImmediate(root->GetGameObject());
}

TEST_F(StoreWidgetTest, TheSaleBadgeTakesTheProductsTintAndHidesWithoutATextBlackKeepsTheDesignColour)
{
    // "gems_medium" has the badge "SALE_POPULAR"/"SALE_POPULAR_SUB" tinted (255, 140, 0).
    ShowPack("GemPackPopup", "gems_medium");
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
    Engine::UI::ViewNode badge = Node("GemPackPopup/SaleMedallion");
    EXPECT_TRUE(badge.Active);
    EXPECT_FLOAT_EQ(badge.Color.r, 1.0f);
    // The tint's bytes are scaled to the range 0 to 1, so 140 becomes about 0.549.
    EXPECT_FLOAT_EQ(badge.Color.g, 140.0f / 255.0f);
    EXPECT_FLOAT_EQ(badge.Color.b, 0.0f);
    EXPECT_FLOAT_EQ(badge.Color.a, 1.0f);
    // The product holds text keys, and the labels must show their translations.
    EXPECT_EQ(TextAt("GemPackPopup/SaleMedallion/Header"), "Popular");
    EXPECT_EQ(TextAt("GemPackPopup/SaleMedallion/SubHeader"), "Most bought");

    auto* medallion = Popup("GemPackPopup")->GetGameObject()->GetComponentInChildren<SaleMedallion>();
    ASSERT_NE(medallion, nullptr);
    medallion->SetMedallionColor({0, 0, 0});
    // Green tells the two colours apart: it stays at about 0.549 if the orange is kept and would
    // be 0 if black were applied.
    EXPECT_FLOAT_EQ(Node("GemPackPopup/SaleMedallion").Color.g, 140.0f / 255.0f)
        << "(0,0,0) keeps the colour";
    medallion->SetSubHeaderText("");
    EXPECT_FALSE(Node("GemPackPopup/SaleMedallion/SubHeader").Active) << "an empty text hides its label";
    ASSERT_TRUE(TapRegistered("Popups/GemPackPopup/Close"));
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup("GemPackPopup"); }));
    Frames(30);

    // The same popup is shown again for a product without a badge, so the orange badge left by the
    // previous product must be cleared and not merely never set.
    ShowPack("GemPackPopup", "gems_small");
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
    EXPECT_FALSE(Node("GemPackPopup/SaleMedallion").Active) << "no badge texts, no badge";
}

TEST_F(StoreWidgetTest, APriceTagWaitsForTheStoreThenShowsItsPriceAndRunsItsActionOnce)
{
    Engine::UI::RectTransform* root = Rect("PriceTag", Canvas());
    auto* tag = root->GetGameObject()->AddComponent<PriceTag>();
    tag->m_PriceText = Label("Price", root);
    Engine::UI::RectTransform* loading = Rect("Loading", root);
    tag->m_Loading = loading->GetGameObject();
    int ran = 0;
    // The action is registered before the product is set, so it is in place whenever the price
    // arrives. The counter shows both that it ran and that it ran once.
    tag->SetPostInitializedAction([&ran] { ++ran; });

    // The store goes offline before the product is set, otherwise the real-money price could be
    // there at once and the waiting state would never be seen.
    Store()->SimulateOffline();
    tag->SetProduct(Catalog::GetProduct(ProductID("gems_small")));
    EXPECT_TRUE(tag->IsWaitingForStore());
    EXPECT_TRUE(loading->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(tag->PriceText()->GetGameObject()->GetActiveSelf());

    // The half second on top carries the clock safely past the end of the outage, so the checks do
    // not sit on its boundary.
    Seconds(IAPManager::OUTAGE_SECONDS + 0.5f);
    EXPECT_FALSE(tag->IsWaitingForStore());
    EXPECT_EQ(tag->PriceText()->GetText(), "$0.99");
    EXPECT_TRUE(tag->PriceText()->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(loading->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(ran, 1);
    // A repeated store announcement must not run the action again, although the tag already shows
    // a price.
    EventManager::Raise(GameEvents::IAPSystemInitialized());
    EXPECT_EQ(ran, 1) << "the action runs once";

    // A product paid with game currency shows its price at once, store or not.
    Store()->SimulateOffline();
    tag->SetProduct(Catalog::GetProduct(ProductID("cash_small")));
    EXPECT_FALSE(tag->IsWaitingForStore());
    // Only the amount, 20, is looked for, since the text may carry more than the number.
    EXPECT_NE(tag->PriceText()->GetText().find("20"), std::string::npos) << tag->PriceText()->GetText();
    Engine::DestroyImmediate(root->GetGameObject());
}
} // namespace
} // namespace StoreTest
