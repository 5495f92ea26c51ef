// The inbox on the game-screen fixture: reached from the options (or opened by its id with init info,
// as a forced opening opens it), then used by taps only. What it does is read back from the recorded
// script calls, the bus, the team document, the links opened and the view tree.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/InboxScreen.h"
#include "offers/MessagePopup.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr const char* GIFT = "gift_welcome";
constexpr const char* NEWS = "news_update";
constexpr const char* UNREAD_LIST = "Inbox/Pages/Unread/Scroll/List";
constexpr const char* READ_LIST = "Inbox/Pages/Read/Scroll/List";
constexpr std::int64_t DAY = 86400;

class InboxTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // Every test starts from the bundled messages, whatever an earlier test put in their place.
        // The team was made now: the messages' times count from here.
        RunCommand("team['Created'] = qsdk.now()");
        RunScript("import copy\nfrom features import inbox\n"
                  "if not hasattr(inbox, '_bundled_for_tests'):\n"
                  "    inbox._bundled_for_tests = copy.deepcopy(inbox.MESSAGES)\n"
                  "inbox.MESSAGES.clear()\ninbox.MESSAGES.update(copy.deepcopy(inbox._bundled_for_tests))\n");
        Script().Record({"CommandRegisterMessage", "CommandSetMessageDelivered", "CommandSetMessageRead",
                         "CommandSetMessageClaimed", "CommandSetMessageDeleted", "ClaimMessageRewards",
                         "GetMessageInfo", "OnInboxNewsRead", "CommandCleanUpMessages"});
        Bus().Record<GameEvents::UnreadMessageEvent>();
        Bus().Record<GameEvents::ShowRewardsEvent>();
        Bus().Record<GameEvents::MessageClaimed>();
        Bus().Record<GameEvents::ScreenPush>();
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    void OpenOptions()
    {
        if (!Shown("HUD/SideButtons/SideButtons/Menu/Panel/Reel"))
        {
            ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
            RunFrames(20);
        }
        ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
        ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
        ASSERT_TRUE(TapRegistered("GlobalMenu/Options"));
        ASSERT_TRUE(UntilShown("Options")) << ViewText();
        RunFrames(30);
    }
    void OpenInboxFromOptions()
    {
        OpenOptions();
        ASSERT_TRUE(TapRegistered("Options/Inbox"));
        ASSERT_TRUE(UntilShown("Inbox")) << ViewText();
        RunFrames(10);
    }
    void CloseInbox()
    {
        ASSERT_TRUE(TapRegistered("Inbox/Close"));
        ASSERT_TRUE(UntilShown("Options")) << ViewText();
        RunFrames(30);
    }
    void OpenMessage(const std::string& id)
    {
        ASSERT_TRUE(TapRegistered("Inbox/Open/" + id)) << ViewText();
        RunFrames(5);
        ASSERT_TRUE(Shown("Inbox/MessageArea/Message")) << ViewText();
    }
    // The ids of the rows a list shows, in order.
    static std::vector<std::string> Rows(const std::string& list)
    {
        std::vector<std::string> ids;
        Engine::GameObject* object = Find(list);
        if (object == nullptr)
            return ids;
        Engine::Transform* parent = object->GetTransform();
        for (int i = 0; i < parent->GetChildCount(); ++i)
            if (parent->GetChild(i)->GetGameObject()->GetActiveSelf())
                ids.push_back(parent->GetChild(i)->GetGameObject()->GetName());
        return ids;
    }
    std::vector<std::string> CallsOf(const std::string& function, const std::string& id)
    {
        std::vector<std::string> calls;
        for (const auto& call : Script().Calls())
            if ((function.empty() || call.m_Name == function) &&
                (id.empty() || (!call.m_Args.empty() && call.m_Args[0] == "\"" + id + "\"")))
                calls.push_back(call.m_Name);
        return calls;
    }
    std::size_t Count(const std::string& function, const std::string& id)
    {
        return CallsOf(function, id).size();
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    static double Premium()
    {
        const QSDK::JSONNode premium = GameDocuments::GetTeamDoc().Get({"Currencies", "Premium"});
        return premium.IsNumber() ? premium.GetDouble() : 0.0;
    }
    static InboxScreen* Inbox()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/Inbox");
        return id != nullptr ? id->GetScreen<InboxScreen>() : nullptr;
    }
    std::size_t InboxPushes()
    {
        std::size_t pushes = 0;
        for (const GameEvents::ScreenPush& push : Bus().Records<GameEvents::ScreenPush>())
            if (push.m_ScreenID.Get() != nullptr && push.m_ScreenID.Get()->GetName() == "Inbox")
                ++pushes;
        return pushes;
    }
    // Replaces one message of the backend's list (Python literal of its entry).
    void SetMessage(const std::string& id, const std::string& entry)
    {
        RunScript("from features import inbox\ninbox.MESSAGES['" + id + "'] = " + entry + "\n");
    }
    int LastUnreadCount()
    {
        const auto& records = Bus().Records<GameEvents::UnreadMessageEvent>();
        return records.empty() ? -1 : records.back().message_count;
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(InboxTest, TheBadgeLeadsToTheGiftWhichIsListedOpenedClaimedAndDeleted)
{
    // The options' count: two messages have started and none was listed yet.
    OpenOptions();
    EXPECT_EQ(LastUnreadCount(), 2);
    EXPECT_TRUE(Shown("Options/Content/Inbox/Pip"));
    ASSERT_TRUE(TapRegistered("Options/Inbox"));
    ASSERT_TRUE(UntilShown("Inbox")) << ViewText();
    RunFrames(10);

    // Each new message was registered and delivered before its row was made, and both are unread.
    EXPECT_EQ(CallsOf("", GIFT), (std::vector<std::string>{"CommandRegisterMessage", "CommandSetMessageDelivered",
                                                            "GetMessageInfo"}));
    EXPECT_EQ(Rows(UNREAD_LIST), (std::vector<std::string>{GIFT, NEWS}));
    EXPECT_TRUE(Rows(READ_LIST).empty());
    EXPECT_TRUE(Shown("Inbox/Pages/Unread/Available"));
    EXPECT_FALSE(Shown("Inbox/Pages/Unread/Empty"));
    EXPECT_EQ(TextAt(std::string(UNREAD_LIST) + "/" + GIFT + "/Header"), "A gift for you");

    // Opened: read, in the gift template, with its reward row and the claim button instead of close.
    const double before = Premium();
    OpenMessage(GIFT);
    EXPECT_EQ(Count("CommandSetMessageRead", GIFT), 1u);
    EXPECT_EQ(Count("CommandSetMessageClaimed", GIFT), 0u);
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Title"), "A gift for you");
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Claim/Label"), "Claim");
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message/Close"));
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message/More")) << "the gift template has no link button";
    ASSERT_TRUE(Shown("Inbox/MessageArea/Message/Rewards/RewardItem(Clone)")) << ViewText();
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Rewards/RewardItem(Clone)/Amount"), "x25");

    // Claimed: granted once, shown by the toaster, then deleted; the lists are rebuilt without it.
    ASSERT_TRUE(TapRegistered("Inbox/Message/Claim"));
    RunFrames(5);
    EXPECT_DOUBLE_EQ(Premium(), before + 25);
    ASSERT_EQ(Bus().Count<GameEvents::ShowRewardsEvent>(), 1u);
    EXPECT_EQ(CallsOf("", GIFT).back(), "CommandSetMessageDeleted");
    EXPECT_EQ(Rows(UNREAD_LIST), (std::vector<std::string>{NEWS}));
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message"));
    // Its rewards cannot be taken twice, even by asking the script again.
    EXPECT_TRUE(Call("ClaimMessageRewards", {QSDK::Param(GIFT)}).GetJSONNode() == nullptr);
    EXPECT_DOUBLE_EQ(Premium(), before + 25);

    // Closed, the inbox returns to the options, whose count left the read message out.
    CloseInbox();
    EXPECT_EQ(LastUnreadCount(), 1);
    EXPECT_EQ(InboxPushes(), 1u);
}

TEST_F(InboxTest, AReadGiftNotClaimedStaysUnreadAndLeavesTheBadge)
{
    OpenInboxFromOptions();
    OpenMessage(GIFT);
    // Left through the inbox's own close: the gift was read, not claimed.
    CloseInbox();
    EXPECT_EQ(LastUnreadCount(), 1);
    ASSERT_TRUE(TapRegistered("Options/Inbox"));
    ASSERT_TRUE(UntilShown("Inbox"));
    RunFrames(10);
    EXPECT_EQ(Rows(UNREAD_LIST), (std::vector<std::string>{GIFT, NEWS}));
    // The second opening is not a first reading.
    OpenMessage(GIFT);
    EXPECT_EQ(Count("CommandSetMessageRead", GIFT), 1u);
}

TEST_F(InboxTest, ALinkMessageIsClaimedAtOpeningMovesToTheReadTabAndOpensItsLink)
{
    OpenInboxFromOptions();
    OpenMessage(NEWS);
    EXPECT_EQ(Count("CommandSetMessageRead", NEWS), 1u);
    EXPECT_EQ(Count("CommandSetMessageClaimed", NEWS), 1u);
    // A link, no button id, no rewards, in a template with a reward container: close, no claim button.
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message/Claim"));
    EXPECT_TRUE(Shown("Inbox/MessageArea/Message/Close"));
    const std::size_t opened = Engine::Application::GetOpenedURLs().size();
    ASSERT_TRUE(TapRegistered("Inbox/Message/More"));
    RunFrames(5);
    ASSERT_EQ(Engine::Application::GetOpenedURLs().size(), opened + 1);
    EXPECT_EQ(Engine::Application::GetOpenedURLs().back(), "https://marquee.example/news");
    // The close-time function is on the allow-list: called once.
    EXPECT_EQ(Count("OnInboxNewsRead", ""), 1u);
    EXPECT_EQ(Rows(READ_LIST), (std::vector<std::string>{NEWS}));
    EXPECT_EQ(Rows(UNREAD_LIST), (std::vector<std::string>{GIFT}));

    // The read tab; opening the message again claims it again and is no new reading.
    ASSERT_TRUE(TapRegistered("Inbox/ReadTab"));
    RunFrames(20);
    OpenMessage(NEWS);
    EXPECT_EQ(Count("CommandSetMessageRead", NEWS), 1u);
    EXPECT_EQ(Count("CommandSetMessageClaimed", NEWS), 2u);
    ASSERT_TRUE(TapRegistered("Inbox/Message/Close"));
    RunFrames(5);
    EXPECT_EQ(Count("OnInboxNewsRead", ""), 1u) << "only a message unread when opened calls back";
}

TEST_F(InboxTest, AnEndedMessageIsDeletedAtTheRefreshAndCleanedUpLater)
{
    OpenInboxFromOptions();
    CloseInbox();
    // The news ends at day 14; the gift runs on; the weekend message ended before it was ever listed.
    MoveServerTime(15 * DAY);
    ASSERT_TRUE(TapRegistered("Options/Inbox"));
    ASSERT_TRUE(UntilShown("Inbox"));
    RunFrames(10);
    EXPECT_EQ(Count("CommandSetMessageDeleted", NEWS), 1u);
    EXPECT_EQ(Rows(UNREAD_LIST), (std::vector<std::string>{GIFT}));
    EXPECT_EQ(Count("CommandRegisterMessage", "news_weekend"), 0u);
    // The next count removes the ended, deleted message's record.
    EventManager::Raise(GameEvents::CheckUnreadMessageEvent());
    EXPECT_FALSE(GameDocuments::GetTeamDoc().Get({"Inbox", NEWS}).IsValid());
    EXPECT_TRUE(GameDocuments::GetTeamDoc().Get({"Inbox", GIFT}).IsValid());
}

TEST_F(InboxTest, InitInfoSelectsATabByNameAndOpensOnlyAnUnreadMessage)
{
    // An unknown tab keeps the first one.
    OpenScreen("Inbox", {std::string(InboxScreen::OPEN_TAB), std::string("Archive")});
    ASSERT_TRUE(UntilShown("Inbox"));
    RunFrames(10);
    Tabs* tabs = Find("Inbox/Tabs")->GetComponent<Tabs>();
    EXPECT_EQ(tabs->CurrentTab(), tabs->At(0));
    // The news is read and claimed at its opening: it moves to the read tab.
    OpenMessage(NEWS);
    ASSERT_TRUE(TapRegistered("Inbox/Message/Close"));
    RunFrames(5);
    ASSERT_TRUE(TapRegistered("Inbox/Close"));
    ASSERT_TRUE(UntilShown("Options"));
    RunFrames(30);

    // "OpenTab" "Read" selects the read tab; "OpenMessage" of a read message opens nothing.
    OpenScreen("Inbox", {std::string(InboxScreen::OPEN_TAB), std::string("Read"),
                         std::string(InboxScreen::OPEN_MESSAGE), std::string(NEWS)});
    ASSERT_TRUE(UntilShown("Inbox"));
    RunFrames(10);
    EXPECT_EQ(tabs->CurrentTab(), tabs->At(1));
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message"));
    EXPECT_EQ(Rows(READ_LIST), (std::vector<std::string>{NEWS}));

    // "OpenMessage" of an unread message opens it once the lists are built.
    ASSERT_TRUE(TapRegistered("Inbox/Close"));
    ASSERT_TRUE(UntilShown("Options"));
    RunFrames(30);
    OpenScreen("Inbox", {std::string(InboxScreen::OPEN_MESSAGE), std::string(GIFT)});
    ASSERT_TRUE(UntilShown("Inbox"));
    RunFrames(5);
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Title"), "A gift for you");
}

TEST_F(InboxTest, AMessageWithoutItsTemplateOpensTheDefaultAndNoneWithoutADefault)
{
    SetMessage(NEWS, "{'start': 0, 'end': 86400, 'content': {'title_id': 'INBOX_NEWS_UPDATE_TITLE', "
                     "'template': 'poster'}}");
    OpenInboxFromOptions();
    OpenMessage(NEWS);
    EXPECT_TRUE(Shown("Inbox/MessageArea/Message/More")) << "the default template";
    ASSERT_TRUE(TapRegistered("Inbox/Message/Close"));
    RunFrames(5);
    // Without a default template nothing opens, and the state objects stay hidden.
    InboxScreen* inbox = Inbox();
    ASSERT_NE(inbox, nullptr);
    inbox->m_MessageTemplates.erase(inbox->m_MessageTemplates.begin());
    ASSERT_TRUE(TapRegistered("Inbox/ReadTab"));
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("Inbox/Open/" + std::string(NEWS)));
    RunFrames(5);
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message"));
    EXPECT_FALSE(Shown("Inbox/Pages/Read/Available"));
    EXPECT_TRUE(Logged("no template \"poster\" nor \"default\""));
}

TEST_F(InboxTest, BadMessageContentMakesNoRowsAndWarns)
{
    SetMessage(GIFT, "{'start': 0, 'end': 86400, 'content': {'title_id': 'INBOX_GIFT_WELCOME_TITLE', "
                     "'template': 'gift', 'reward': {'type': 'currencies'}}}");
    OpenInboxFromOptions();
    OpenMessage(GIFT);
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message/Rewards/RewardItem(Clone)"));
    EXPECT_TRUE(Logged("are not an array; no reward rows"));
    // Nothing to claim: the close button is the way out.
    EXPECT_TRUE(Shown("Inbox/MessageArea/Message/Close"));
}

class ForcedInboxTest : public InboxTest
{
protected:
    Options GetOptions() const override
    {
        Options options = InboxTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/offers/InboxGate");
        return options;
    }
    static void OpenGate()
    {
        Engine::PlayerPrefs::SetInt("InboxGate", 1);
        EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    }
};

TEST_F(ForcedInboxTest, TwoForcedMessagesOpenTheInboxOneAfterTheOther)
{
    // The count arms the popup set for the first forced message only.
    EventManager::Raise(GameEvents::CheckUnreadMessageEvent());
    ASSERT_NE(Inbox(), nullptr);
    EXPECT_TRUE(Inbox()->HasPendingPopupConditions());
    OpenGate();
    ASSERT_TRUE(UntilShown("Inbox")) << ViewText();
    RunFrames(5);
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Title"), "A gift for you");
    EXPECT_FALSE(Inbox()->HasPendingPopupConditions());
    ASSERT_TRUE(TapRegistered("Inbox/Message/Claim"));
    RunFrames(5);

    // The next count registers the second; it holds at once, and the shown inbox opens it itself.
    EventManager::Raise(GameEvents::CheckUnreadMessageEvent());
    RunFrames(5);
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Title"), "What's on");
    EXPECT_EQ(InboxPushes(), 1u);
}

TEST_F(ForcedInboxTest, ACountDuringTheInboxsOwnPushOpensTheMessageThereAndDoesNotPushItAgain)
{
    // No set is pending, and the gate is already open: the push's own count finds the set met at once.
    Engine::PlayerPrefs::SetInt("InboxGate", 1);
    ASSERT_FALSE(Inbox()->HasPendingPopupConditions());
    OpenScreen("Inbox");
    ASSERT_TRUE(UntilShown("Inbox")) << ViewText();
    RunFrames(30);
    EXPECT_EQ(InboxPushes(), 1u);
    EXPECT_TRUE(ScreenShown("Inbox"));
    EXPECT_EQ(TextAt("Inbox/MessageArea/Message/Title"), "A gift for you");
    EXPECT_FALSE(Inbox()->HasPendingPopupConditions());
}

TEST_F(ForcedInboxTest, AForcedOpeningOfAMessageReadMeanwhileOpensNothing)
{
    // The set waits for the gate; meanwhile the player reads the gift from the options.
    EventManager::Raise(GameEvents::CheckUnreadMessageEvent());
    ASSERT_TRUE(Inbox()->HasPendingPopupConditions());
    OpenInboxFromOptions();
    OpenMessage(GIFT);
    CloseInbox();
    ASSERT_TRUE(TapRegistered("Options/Close"));
    RunFrames(60);
    OpenGate();
    RunFrames(60);
    EXPECT_EQ(InboxPushes(), 1u);
    EXPECT_FALSE(ScreenShown("Inbox"));
    EXPECT_FALSE(Inbox()->HasPendingPopupConditions());
}

// The safety rows: outside data that the inbox must not act on.
struct UnsafeCase
{
    const char* Name;
    // The news message's entry (Python literal).
    const char* Entry;
    // A part of the log line that says what was refused.
    const char* Logged;
};

class InboxSafetyTest : public InboxTest, public ::testing::WithParamInterface<UnsafeCase>
{
};

TEST_P(InboxSafetyTest, TheLinkOrCallbackIsRefusedAndTheMessageStillCloses)
{
    SetMessage(NEWS, GetParam().Entry);
    OpenInboxFromOptions();
    const std::size_t opened = Engine::Application::GetOpenedURLs().size();
    OpenMessage(NEWS);
    ASSERT_TRUE(TapRegistered("Inbox/Message/More"));
    RunFrames(5);
    EXPECT_EQ(Engine::Application::GetOpenedURLs().size(), opened);
    EXPECT_TRUE(Logged(GetParam().Logged)) << ::testing::PrintToString(m_Log);
    EXPECT_EQ(Count("CommandSetMessageDeleted", NEWS), 0u) << "a refused callback runs nothing";
    EXPECT_EQ(Count("OnInboxNewsRead", ""), 0u);
    EXPECT_FALSE(Shown("Inbox/MessageArea/Message"));
    EXPECT_EQ(Rows(READ_LIST), (std::vector<std::string>{NEWS}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InboxSafetyTest,
    ::testing::Values(
        UnsafeCase{"Http", "{'start': 0, 'end': 86400, 'content': {'URL': 'http://marquee.example/news'}}",
                   "Refused link"},
        UnsafeCase{"Javascript", "{'start': 0, 'end': 86400, 'content': {'URL': 'javascript:alert(1)'}}",
                   "Refused link"},
        UnsafeCase{"File", "{'start': 0, 'end': 86400, 'content': {'URL': 'file:///data/playerprefs.json'}}",
                   "Refused link"},
        UnsafeCase{"LinkText", "{'start': 0, 'end': 86400, 'content': {'URL_ID': 'INBOX_NO_READ'}}", "Refused link"},
        UnsafeCase{"CommandCallback",
                   "{'start': 0, 'end': 86400, 'content': {'QSDKCallback': 'CommandSetMessageDeleted'}}",
                   "\"CommandSetMessageDeleted\" of message news_update is not in tuning"},
        UnsafeCase{"DebugCallback", "{'start': 0, 'end': 86400, 'content': {'QSDKCallback': 'DebugGrantAll'}}",
                   "\"DebugGrantAll\" of message news_update is not in tuning"}),
    [](const ::testing::TestParamInfo<UnsafeCase>& tested) { return std::string(tested.param.Name); });

TEST_F(InboxTest, AFailedClaimKeepsTheMessageAndItsRewards)
{
    RunScript("@qsdk.command\ndef ClaimMessageRewards(message_id):\n    return None\n");
    OpenInboxFromOptions();
    const double before = Premium();
    OpenMessage(GIFT);
    ASSERT_TRUE(TapRegistered("Inbox/Message/Claim"));
    RunFrames(5);
    EXPECT_EQ(Count("CommandSetMessageDeleted", GIFT), 0u);
    EXPECT_EQ(Bus().Count<GameEvents::ShowRewardsEvent>(), 0u);
    EXPECT_TRUE(Logged("the claim of message gift_welcome got no rewards; the message is kept"));
    EXPECT_EQ(Rows(UNREAD_LIST), (std::vector<std::string>{GIFT, NEWS}));
    EXPECT_DOUBLE_EQ(Premium(), before);
}

} // namespace
