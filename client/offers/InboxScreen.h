#pragma once

// InboxScreen: the inbox: counts the player's new messages for the options' badge
// (GameEvents::UnreadMessageEvent on every GameEvents::CheckUnreadMessageEvent and at every push),
// lists the messages the script answers in an unread and a read tab, opens one at a time from its
// templates and claims a message's rewards when its claim button is used. The script keeps every
// message's status; the screen sends the status commands as a message is listed, opened and claimed.
// A message tuning "messaging"."messages" marks "force_open" opens the inbox by itself once
// "messaging"."PopupConditions" holds. The options screen is its way in and, when closed, out.
//
//   id->ShowNew(false, {std::string(InboxScreen::OPEN_TAB), std::string("Read")});
//   id->ShowNew(false, {std::string(InboxScreen::OPEN_MESSAGE), messageID});
//
// A claim deletes its message only after the script answered its rewards: a failed claim keeps the
// message, with a log line. A forced opening found during the inbox's own push (or while it is shown)
// opens the message there and never pushes the inbox a second time.

#include "core/EventManager.h"
#include "offers/MessagePopup.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class ScrollRect;
}
namespace GameEvents
{
struct CheckUnreadMessageEvent;
struct MessageClaimed;
} // namespace GameEvents
template <class T> class UnlockConditions;
class MessageBox;
class ScreenIDObject;
class Tabs;
class VerticalList;

class InboxScreen final : public ScreenBase
{
public:
    static constexpr const char* OPEN_TAB = "OpenTab";
    static constexpr const char* OPEN_MESSAGE = "OpenMessage";
    static constexpr const char* POPUP_CONDITIONS = "PopupConditions";

    struct MessageTemplate
    {
        std::string name;
        Engine::WeakRef<MessagePopup> popup;
    };
    struct InboxInfo
    {
        int newMsgCount = 0;
    };

    InboxScreen();
    ~InboxScreen() override;

    int InitMessages();
    void onCheckUnreadMessageEvent(const GameEvents::CheckUnreadMessageEvent& e);
    void OnPopupConditionsMet(const std::string& messageID);
    void Refresh();
    void Clean();
    void OnMessageExpanded(const std::string& l_instanceID, bool is_read, const QSDK::JSONNode& message_tuning);
    void OnMessageClaimed(const std::string& l_instanceID);
    void OnMessageClaimedEvent(const GameEvents::MessageClaimed& e);
    void Close() override;

    int ReadMessageCount() const { return m_ReadMessageCount; }
    int UnreadMessageCount() const { return m_UnreadMessageCount; }
    int NewMessageCount() const { return m_info.newMsgCount; }
    bool HasPendingPopupConditions() const { return m_PopupConditions != nullptr; }
    // The opened message, or null.
    MessagePopup* OpenedMessage() const { return m_OpenedMessage.Get(); }

    // Registers the component type "InboxScreen", its fields, the record "InboxScreen.MessageTemplate"
    // and its button method.
    static void RegisterType();

    Engine::WeakRef<Tabs> m_Tabs;
    Engine::WeakRef<ScreenIDObject> m_OptionScreenID;
    Engine::WeakRef<Engine::GameObject> m_messageBoxPrefab;
    Engine::WeakRef<Engine::UI::ScrollRect> m_UnreadScroll;
    Engine::WeakRef<VerticalList> m_UnreadMessageList;
    Engine::WeakRef<Engine::GameObject> m_NoUnreadMessages;
    Engine::WeakRef<Engine::GameObject> m_UnreadMessagesAvailable;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ReadScroll;
    Engine::WeakRef<VerticalList> m_ReadMessageList;
    Engine::WeakRef<Engine::GameObject> m_NoReadMessages;
    Engine::WeakRef<Engine::GameObject> m_ReadMessagesAvailable;
    Engine::WeakRef<Engine::Transform> m_MessageContent;
    std::vector<MessageTemplate> m_MessageTemplates;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPop() override;
    void OnDestroy() override;

private:
    void SetScrollsEnabled(bool enabled) const;
    void AddRow(const std::string& id, bool inReadTab, bool isRead, const QSDK::JSONNode& content);
    void DestroyRows(VerticalList* list);
    void ExpandUnread(const std::string& messageID);
    void DropPopupConditions();
    void StopClaimListener();

    InboxInfo m_info;
    QSDK::JSONNode message_tuning;
    std::unique_ptr<UnlockConditions<std::string>> m_PopupConditions;
    int m_ReadMessageCount = 0;
    int m_UnreadMessageCount = 0;

    std::vector<std::string> m_ListedIDs;
    std::vector<Engine::WeakRef<MessageBox>> m_Rows;
    Engine::WeakRef<MessagePopup> m_OpenedMessage;
    EventManager::EventListenerHandle m_CheckHandle;
    EventManager::EventListenerHandle m_ClaimHandle;
    // Inside OnPush; the message a forced opening found meanwhile, opened by that push.
    bool m_InPush = false;
    std::string m_ForcedMessageID;
};

ENGINE_STRUCT_FIELDS(InboxScreen::MessageTemplate)
