// Assistants for sale as a player meets them on the booted game: the store (opened by a store link, as
// every opener opens it) shows one tile per assistant; a tile opens its purchase popup, whose buy button
// asks for confirmation and buys the assistant with premium. Every step is a tap.

#include "support/StoreSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/EStoreSection.h"
#include "ui/ScreenIDObject.h"

#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <string>

namespace StoreTest
{
namespace
{
constexpr const char* POPUP = "AssistantsPopup";

// Store session that counts two announcements, purchases and store refreshes, through listeners
// that live from SetUp to TearDown. The counters run for the whole test, so a test that loops over
// cases sets them back to zero before the step it measures.
class AssistantStoreTest : public StoreSession
{
protected:
    void SetUp() override
    {
        StoreSession::SetUp();
        // A fatal failure in the base set-up does not stop this function by itself; without the
        // return, listeners would be added on a session that never came up.
        if (HasFatalFailure())
            return;
        m_Purchased = EventManager::AddListener<GameEvents::AssistantPurchasedEvent>(
            EventManager::EventDelegate<GameEvents::AssistantPurchasedEvent>(
                [this](const GameEvents::AssistantPurchasedEvent&) { ++m_Purchases; }));
        m_Refreshed = EventManager::AddListener<GameEvents::StoreRefreshEvent>(
            EventManager::EventDelegate<GameEvents::StoreRefreshEvent>(
                [this](const GameEvents::StoreRefreshEvent&) { ++m_Refreshes; }));
    }
    void TearDown() override
    {
        // Both listeners capture this fixture, so they are removed while it is still whole and
        // before the session under them is torn down.
        m_Purchased.Remove();
        m_Refreshed.Remove();
        StoreSession::TearDown();
    }
    // Taps a view by its path in the view tree, for buttons the test does not reach through
    // TapRegistered. It waits until the view can be pressed, taps the point the hit test reports
    // and lets 40 frames run for the reaction. On failure it records the reason with the whole
    // tree and returns false, so the caller's ASSERT_TRUE ends the test.
    bool TapView(const std::string& viewPath)
    {
        // Captures a new tree on every call, because the views change from frame to frame while it
        // waits. A path not found gives a default TapCheck instead of a null dereference.
        const auto check = [&]
        {
            const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
            const Engine::UI::ViewNode* node = tree.Find(viewPath);
            return node != nullptr ? Engine::UI::HitTest::CheckTap(*node) : Engine::UI::TapCheck{};
        };
        PumpUntil([&] { return check().Pressable; }, 120);
        // The result of the wait is not used; this last check decides, and it supplies both the
        // point to tap and the reason for a refusal.
        const Engine::UI::TapCheck tap = check();
        if (!tap.Pressable)
        {
            ADD_FAILURE() << "cannot tap " << viewPath << ": " << tap.Reason << "\n"
                          << Engine::UI::ViewTree::Capture().ToString();
            return false;
        }
        Engine::UI::PointerInput::Tap(tap.Point);
        Frames(40);
        return true;
    }
    static bool HasAssistant(const std::string& type)
    {
        return QSDK::Plugin::CallQSDKFunction("HasAssistant", type).GetBool();
    }
    EventManager::EventListenerHandle m_Purchased;
    EventManager::EventListenerHandle m_Refreshed;
    int m_Purchases = 0;
    int m_Refreshes = 0;
};

// The Banker's tile opens its popup with the assistant's name, quote, effect and place; the purchase,
// confirmed, is announced and closes the popup only when it succeeded: with the premium gone between
// the tap and the confirmation it fails, announces nothing and the popup stays.
TEST_F(AssistantStoreTest, ATileOpensItsPopupAndOnlyASucceededPurchaseIsAnnounced)
{
    struct Case
    {
        const char* name;
        const char* meanwhile;
        bool bought;
    };
    // Both cases start with 300 premium and take the same taps. "pass" is Python's empty
    // statement, so the first purchase goes through; the second sets premium to 0 while the
    // confirmation is open, which gives 0 purchases, no refresh and a popup that stays.
    const Case cases[] = {
        {"paid", "pass", true},
        {"the premium went meanwhile", "team['Currencies']['Premium'] = 0", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts without the Banker, whatever the one before it bought. The None default
        // lets pop accept a missing key, and setdefault creates the dictionaries if the team has
        // none yet.
        RunCommand("team.setdefault('Inventory', {}).pop('Banker', None)\n"
                   "team.setdefault('Currencies', {})['Premium'] = 300");
        EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Assistants));
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("Store"); }));
        EXPECT_EQ(TextAt("Content/Assistants/Grid/Banker/Title"), "Banker");
        ASSERT_TRUE(TapRegistered("Store/Assistant/Banker"));
        ASSERT_TRUE(PumpUntil([] { return ShownPopup(POPUP); }))
            << Engine::UI::ViewTree::Capture().ToString();
        EXPECT_EQ(TextAt("AssistantsPopup/Title"), "Banker");
        EXPECT_EQ(TextAt("AssistantsPopup/Quote"), "\"Your money keeps working while you rest.\"");
        EXPECT_EQ(TextAt("AssistantsPopup/Status"), "Effect: Longer offline earnings");
        EXPECT_EQ(TextAt("AssistantsPopup/Map"), "Where: Every theater");

        // Reset after the store and popup have opened, so that only events from the purchase
        // itself are counted.
        m_Purchases = 0;
        m_Refreshes = 0;
        Engine::LogCapture log;
        ASSERT_TRUE(TapRegistered("Popups/AssistantsPopup/Buy"));
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("ConfirmPopup"); }))
            << Engine::UI::ViewTree::Capture().ToString();
        // Runs after the confirmation is shown and before Yes is tapped: the popup's buy button
        // has already been accepted, so the change can only affect the confirmed purchase.
        RunCommand(c.meanwhile);
        ASSERT_TRUE(TapView("ConfirmPopup/Buttons/Yes"));
        Frames(60);
        EXPECT_EQ(m_Purchases, c.bought ? 1 : 0);
        // Purchases must match exactly, while refreshes only need to be present or absent: a
        // success may raise more than one.
        EXPECT_EQ(m_Refreshes > 0, c.bought);
        EXPECT_EQ(HasAssistant("Banker"), c.bought);
        EXPECT_EQ(ShownPopup(POPUP), !c.bought);
        EXPECT_EQ(
            log.Contains(Engine::LogType::Warning, "AssistantsPopup: the purchase of Banker did not succeed"),
            !c.bought);
        // Only the failed purchase leaves the popup open. It has to go before the store's own
        // close button is tapped, and the store has to be gone before the next case opens it by
        // link.
        if (ShownPopup(POPUP))
        {
            ASSERT_TRUE(TapRegistered("Popups/AssistantsPopup/Close"));
            ASSERT_TRUE(PumpUntil([] { return !ShownPopup(POPUP); }));
            Frames(30);
        }
        ASSERT_TRUE(TapRegistered("Store/Close"));
        ASSERT_TRUE(PumpUntil([] { return !ShownPopup("Store"); }));
        Frames(30);
    }
}

// The information screens show their layout's texts and close by their button.
TEST_F(AssistantStoreTest, TheInformationScreensShowTheirTextsAndClose)
{
    const struct
    {
        const char* id;
        const char* body;
    } cases[] = {
        {"AssistantInfo", "Assistants work for you in every theater, for as long as you keep them."},
        {"NewAssistantInfo", "A new assistant joined your staff."},
        {"DropCardPopup", "Buy a card and claim gems every day."},
    };
    // One id serves as resource name, popup name, view path and button path, so a new row needs
    // only the id and its body text. Each screen is closed before the next is shown.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto* id = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + c.id);
        // Stops here when the resource is missing, since the next line dereferences it.
        ASSERT_NE(id, nullptr);
        id->Show();
        ASSERT_TRUE(PumpUntil([&] { return ShownPopup(c.id); }))
            << Engine::UI::ViewTree::Capture().ToString();
        EXPECT_EQ(TextAt(std::string(c.id) + "/Body"), c.body);
        ASSERT_TRUE(TapRegistered(std::string("Popups/") + c.id + "/Close"));
        ASSERT_TRUE(PumpUntil([&] { return !ShownPopup(c.id); }));
        Frames(30);
    }
}
} // namespace
} // namespace StoreTest
