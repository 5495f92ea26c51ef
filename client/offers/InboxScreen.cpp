/*
 * Lists the script's active messages in an unread and a read list, opens one at a time in a popup
 * and claims its rewards. InitMessages counts the unread ones, announces the number and may keep
 * one rule in m_PopupConditions that opens a message later. OnPush counts, selects a tab, lets
 * Refresh build the rows and then expands the message it was asked for. Expanding a row leads to
 * OnMessageExpanded, and closing the popup leads back to Refresh. The state of a message lives in
 * the script; the rows, the popup and the counts here are rebuilt from it.
 */
#include "offers/InboxScreen.h"

#include "boot/GameManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/MessageBox.h"
#include "offers/MessagePopup.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/UnlockConditions.h"
#include "ui/ScreenIDObject.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"
#include "ui/VerticalList.h"

#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

namespace
{
QSDK::Param Call(const char* function, const std::string& id)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(id));
}

// The script answers with a number; anything but 0 means that the status is set.
bool Status(const std::string& id, const char* status)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetStatus"), QSDK::Param(id), QSDK::Param(status))
               .GetLong() != 0;
}

// Asks the script anew on each call and returns a copy, so callers may change or delete messages
// while they walk the list. Entries that are not strings are left out.
std::vector<std::string> ActiveMessages()
{
    std::vector<std::string> ids;
    const QSDK::JSONNode active = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetActiveMessages")).GetJSONNode();
    if (active == nullptr || !active.IsArray())
    {
        Engine::Debug::LogWarning("InboxScreen: \"GetActiveMessages\" answered no list; no messages");
        return ids;
    }
    for (std::int64_t i = 0; i < active.GetChildCount(); ++i)
        if (active.Get(i).IsString())
            ids.push_back(active.Get(i).GetString());
    return ids;
}

// Anything but a string under the key gives an empty text. A null content is accepted, and Refresh
// passes one for a message without usable "tuning".
std::string TextOf(const QSDK::JSONNode& content, const char* key)
{
    if (content == nullptr || !content.IsObject() || !content.HasKey(key) || !content.Get(key).IsString())
        return {};
    return content.Get(key).GetString();
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& field, bool shown)
{
    if (Engine::GameObject* object = field.Get())
        object->SetActive(shown);
}

// An empty text counts as blank too.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

InboxScreen::InboxScreen() = default;
InboxScreen::~InboxScreen() = default;

// The listener is added only when the inbox wakes after the boot flow is complete; one that woke
// earlier counts its messages only when it is pushed.
void InboxScreen::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_CheckHandle = EventManager::AddListener(this, &InboxScreen::onCheckUnreadMessageEvent);
}

void InboxScreen::OnDestroy()
{
    // Dropped only here and not on pop, so a hidden inbox goes on answering requests for a count.
    m_CheckHandle.Remove();
    StopClaimListener();
    DropPopupConditions();
    ScreenBase::OnDestroy();
}

void InboxScreen::onCheckUnreadMessageEvent(const GameEvents::CheckUnreadMessageEvent&)
{
    InitMessages();
}

// Counts the unread messages and looks for one that wants to open by itself. It runs on each check
// event and on each push, whether or not the inbox is shown.
int InboxScreen::InitMessages()
{
    m_info.newMsgCount = 0;
    // Runs before the list is asked for, so that its effect already shows in the count.
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandCleanUpMessages"));
    const QSDK::JSONNode messages = QSDK::JSONNode::GetJSONTuningRoot("messaging").Get("messages");
    for (const std::string& id : ActiveMessages())
    {
        // A message is new until it is both delivered and read: one delivered but not yet read
        // still counts.
        if (Status(id, "delivered") && Status(id, "read"))
            continue;
        ++m_info.newMsgCount;
        // One rule waits at a time. While it does, further messages are counted but not examined
        // for opening, in later calls as well.
        if (m_PopupConditions != nullptr || messages == nullptr || !messages.IsObject() || !messages.HasKey(id))
            continue;
        const QSDK::JSONNode entry = messages.Get(id);
        // The presence of "force_open" is enough; its value is not read.
        if (!entry.IsObject() || !entry.HasKey("force_open"))
            continue;
        const QSDK::JSONNode conditions = QSDK::JSONNode::GetJSONTuningRoot("messaging").Get(POPUP_CONDITIONS);
        // The conditions may be met long after this call, when the screen may be gone, so the
        // callback holds only a weak reference.
        const Engine::WeakRef<InboxScreen> self = this;
        std::unique_ptr<UnlockConditions<std::string>> rule;
        // On a false answer the rule is still waiting and has to be kept in m_PopupConditions. On
        // true nothing is kept, and the loop may examine the next message.
        if (!UnlockConditions<std::string>::CheckConditions(
                id, conditions,
                [self](const std::string& messageID)
                {
                    if (InboxScreen* inbox = self.Get())
                        inbox->OnPopupConditionsMet(messageID);
                },
                rule))
            m_PopupConditions = std::move(rule);
    }
    // Sent for a count of 0 too, so that listeners can take back an earlier number.
    EventManager::Raise(GameEvents::UnreadMessageEvent(m_info.newMsgCount));
    return m_info.newMsgCount;
}

// Opens the message in one of three ways. During a push it is only remembered, as the rows do not
// exist yet; on a shown inbox its row is expanded; otherwise the inbox is shown with the message
// id as init info, which OnPush reads under OPEN_MESSAGE.
void InboxScreen::OnPopupConditionsMet(const std::string& messageID)
{
    // The set may have waited long: a message read or gone meanwhile opens nothing.
    const std::vector<std::string> active = ActiveMessages();
    if (std::find(active.begin(), active.end(), messageID) == active.end() ||
        (Status(messageID, "delivered") && Status(messageID, "read")))
    {
        DropPopupConditions();
        return;
    }
    // More than one message can meet its conditions during the same count; the first one found is
    // kept.
    if (m_InPush)
    {
        // Found by the count of this very push: the push opens the message itself.
        if (m_ForcedMessageID.empty())
            m_ForcedMessageID = messageID;
    }
    else if (IsPushed() || IsTransitioning())
    {
        // Already shown: the message opens here.
        ExpandUnread(messageID);
    }
    else if (ScreenIDObject* id = ScreenID())
    {
        id->ShowNew(false, {std::string(OPEN_MESSAGE), messageID});
    }
    DropPopupConditions();
}

void InboxScreen::DropPopupConditions()
{
    if (m_PopupConditions == nullptr)
        return;
    // Moved out first: clearing may run inside the set's own callback.
    std::unique_ptr<UnlockConditions<std::string>> rule = std::move(m_PopupConditions);
    // The member is already null here, so a nested call returns at once, while the local pointer
    // keeps the set alive until Clear is done.
    rule->Clear();
}

// Scrolling is off from OnPush until OnPushIn and again from OnPop, so the lists take no scrolling
// during the transitions.
void InboxScreen::SetScrollsEnabled(bool enabled) const
{
    if (Engine::UI::ScrollRect* scroll = m_UnreadScroll.Get())
        scroll->SetEnabled(enabled);
    if (Engine::UI::ScrollRect* scroll = m_ReadScroll.Get())
        scroll->SetEnabled(enabled);
}

void InboxScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Set before InitMessages, because conditions that are already met can call
    // OnPopupConditionsMet from inside it.
    m_InPush = true;
    m_ForcedMessageID.clear();
    message_tuning = QSDK::JSONNode::GetJSONTuningRoot("messaging");
    // Comes before the check of "Enabled", so the unread count is announced even when the inbox is
    // switched off.
    InitMessages();
    const QSDK::JSONNode enabled = message_tuning.Get("Enabled");
    if (!enabled.IsBool() || !enabled.GetBool())
    {
        // Lowered on this early way out too; left set, a rule met later would only store its
        // message and open nothing.
        m_InPush = false;
        OnPop();
        return;
    }
    for (const Engine::WeakRef<Engine::UI::ScrollRect>& field : {m_UnreadScroll, m_ReadScroll})
        if (Engine::UI::ScrollRect* scroll = field.Get())
            scroll->SetVerticalNormalizedPosition(1.0f);
    SetScrollsEnabled(false);

    Tabs* tabs = m_Tabs.Get();
    // The first tab is the default; it stays chosen when the init info names no tab or one that
    // does not exist.
    Tab* tab = tabs != nullptr ? tabs->At(0) : nullptr;
    std::string messageID;
    // OPEN_TAB carries the name of a tab's game object and OPEN_MESSAGE a message id. The tab is
    // only noted here and selected after the walk.
    ScreenInitInfoReader::Walk(screenInitInfo, {OPEN_TAB, OPEN_MESSAGE},
                               [&](std::string_view key, const std::any& value)
                               {
                                   if (key == OPEN_MESSAGE)
                                   {
                                       messageID = ScreenInitInfoReader::Text(value);
                                       return;
                                   }
                                   const std::string name = ScreenInitInfoReader::Text(value);
                                   for (int i = 0; tabs != nullptr && i < tabs->Count(); ++i)
                                       if (Tab* candidate = tabs->At(i);
                                           candidate != nullptr && candidate->GetGameObject()->GetName() == name)
                                       {
                                           tab = candidate;
                                           break;
                                       }
                               });
    if (tabs != nullptr && tab != nullptr)
    {
        // Tabs that have no current tab yet are initialised with the chosen one; on later pushes
        // it is only selected.
        if (tabs->CurrentTab() == nullptr)
            tabs->Initialize(tab);
        else
            tabs->SetTabSelected(tab);
    }
    // Has to come before ExpandUnread, which searches the rows built here.
    Refresh();
    m_InPush = false;
    // A message named in the init info wins over one found by the count; the latter is used only
    // when none was named.
    if (IsBlank(messageID))
        messageID = m_ForcedMessageID;
    m_ForcedMessageID.clear();
    if (!IsBlank(messageID))
        ExpandUnread(messageID);
    // The old listener goes first: with two of them, one claim event would ask the script for the
    // rewards twice.
    m_ClaimHandle.Remove();
    m_ClaimHandle = EventManager::AddListener(this, &InboxScreen::OnMessageClaimedEvent);
    // Reports the counts that Refresh has just made, by list and not by read status.
    AnalyticsManager::OnViewInbox(m_ReadMessageCount, m_UnreadMessageCount);
}

// Searches the unread list only; a message that is not there opens nothing.
void InboxScreen::ExpandUnread(const std::string& messageID)
{
    VerticalList* list = m_UnreadMessageList.Get();
    if (list == nullptr)
        return;
    Engine::Transform* parent = list->GetTransform();
    for (int i = 0; i < parent->GetChildCount(); ++i)
    {
        Engine::GameObject* child = parent->GetChild(i)->GetGameObject();
        MessageBox* row = child->GetComponent<MessageBox>();
        // Inactive rows are passed over, since rows that Clean has just switched off may still
        // hang under the list with the same message id.
        if (row != nullptr && child->GetActiveSelf() && row->MessageID() == messageID)
        {
            row->OnExpand();
            return;
        }
    }
}

void InboxScreen::OnPushIn()
{
    ScreenBase::OnPushIn();
    SetScrollsEnabled(true);
}

void InboxScreen::OnPop()
{
    SetScrollsEnabled(false);
    StopClaimListener();
    ScreenBase::OnPop();
}

// Together with the listener added at the end of OnPush, this limits claims to the time the inbox
// is pushed.
void InboxScreen::StopClaimListener()
{
    m_ClaimHandle.Remove();
    m_ClaimHandle = {};
}

// With an options screen assigned, that screen is shown instead of closing through ScreenBase. The
// rows and any open popup are gone in both cases.
void InboxScreen::Close()
{
    Clean();
    if (ScreenIDObject* options = m_OptionScreenID.Get())
        options->ShowNew(false);
    else
        ScreenBase::Close();
}

// Rebuilds both lists from the script. It runs on push and whenever an opened message is closed,
// so a message whose status has changed moves to its new list.
void InboxScreen::Refresh()
{
    // Both lists start out as empty; AddRow switches a list's notice off when that list gets a
    // message.
    SetShown(m_NoUnreadMessages, true);
    SetShown(m_NoReadMessages, true);
    SetShown(m_UnreadMessagesAvailable, false);
    SetShown(m_ReadMessagesAvailable, false);
    m_ReadMessageCount = 0;
    m_UnreadMessageCount = 0;
    // Destroys the open popup too, which is how a popup that calls this through its close delegate
    // disappears.
    Clean();
    for (const std::string& id : ActiveMessages())
    {
        // A message seen for the first time is registered and marked delivered before its info is
        // asked for.
        if (!Status(id, "delivered"))
        {
            Call("CommandRegisterMessage", id);
            Call("CommandSetMessageDelivered", id);
        }
        const QSDK::JSONNode info = Call("GetMessageInfo", id).GetJSONNode();
        if (info == nullptr || !info.IsObject())
        {
            Engine::Debug::LogWarning("InboxScreen: message " + id + " has no info; not listed");
            continue;
        }
        // An ended message is deleted in the script and gets no row. An "ended" that is missing or
        // not a bool keeps it listed.
        const QSDK::JSONNode ended = info.Get("ended");
        if (ended.IsBool() && ended.GetBool())
        {
            Call("CommandSetMessageDeleted", id);
            continue;
        }
        QSDK::JSONNode content = info.HasKey("tuning") ? info.Get("tuning") : QSDK::JSONNode();
        if (content == nullptr || !content.IsObject())
        {
            // The message is listed all the same, with empty texts and later the default template.
            Engine::Debug::LogWarning("InboxScreen: the info of message " + id + " has no \"tuning\"");
            content = QSDK::JSONNode();
        }
        // Only a message both read and claimed goes to the read list. One read but not claimed
        // stays in the unread list, yet its popup is told that it was read.
        const bool read = Status(id, "read");
        const bool claimed = Status(id, "claimed");
        AddRow(id, read && claimed, read, content);
        m_ListedIDs.push_back(id);
    }
    // Each list is laid out once, after all its rows are in.
    if (VerticalList* list = m_UnreadMessageList.Get())
        list->Reposition();
    if (VerticalList* list = m_ReadMessageList.Get())
        list->Reposition();
}

// The notices and the count change before the list and the prefab are checked, so the numbers
// reported on push hold even when no row can be made.
void InboxScreen::AddRow(const std::string& id, bool inReadTab, bool isRead, const QSDK::JSONNode& content)
{
    VerticalList* list = (inReadTab ? m_ReadMessageList : m_UnreadMessageList).Get();
    Engine::GameObject* prefab = m_messageBoxPrefab.Get();
    if (inReadTab)
    {
        SetShown(m_NoReadMessages, false);
        SetShown(m_ReadMessagesAvailable, true);
        ++m_ReadMessageCount;
    }
    else
    {
        SetShown(m_NoUnreadMessages, false);
        SetShown(m_UnreadMessagesAvailable, true);
        ++m_UnreadMessageCount;
    }
    if (list == nullptr || prefab == nullptr)
        return;
    Engine::GameObject* object = Engine::Instantiate(prefab, list->GetTransform());
    if (object == nullptr)
        return;
    object->SetName(id);
    object->SetActive(true);
    MessageBox* row = object->GetComponent<MessageBox>();
    if (row == nullptr)
        return;
    // Clean destroys the rows through this list, so each row has to be entered here.
    m_Rows.emplace_back(row);
    const Engine::WeakRef<InboxScreen> self = this;
    // The callback runs when the row is expanded, long after this call, so it owns copies of the
    // id and the content and reaches the screen through a weak reference.
    row->SetData(id, TextOf(content, "title_id"), TextOf(content, "desc_id"),
                 [self, id, isRead, content]
                 {
                     if (InboxScreen* inbox = self.Get())
                         inbox->OnMessageExpanded(id, isRead, content);
                 });
}

// Takes down the rows and the popup and can be called when there are none, as references that no
// longer resolve are skipped.
void InboxScreen::Clean()
{
    m_ListedIDs.clear();
    m_info.newMsgCount = 0;
    for (const Engine::WeakRef<MessageBox>& row : m_Rows)
        if (MessageBox* box = row.Get())
        {
            // Out of the lists at once, so that a layout in this frame does not count it.
            box->GetGameObject()->SetActive(false);
            Engine::Destroy(box->GetGameObject());
        }
    m_Rows.clear();
    if (MessagePopup* popup = m_OpenedMessage.Get())
    {
        popup->GetGameObject()->SetActive(false);
        Engine::Destroy(popup->GetGameObject());
    }
    // Forgotten at once, so that nothing reaches the popup between its deactivation and its
    // destruction.
    m_OpenedMessage = nullptr;
}

// Inside this method message_tuning is the content of the one message; the parameter hides the
// member of the same name, which holds the whole "messaging" document.
void InboxScreen::OnMessageExpanded(const std::string& l_instanceID, bool is_read, const QSDK::JSONNode& message_tuning)
{
    // Both lists and both notices make way for the message; Refresh brings them back when the
    // popup closes.
    SetShown(m_NoUnreadMessages, false);
    SetShown(m_NoReadMessages, false);
    SetShown(m_UnreadMessagesAvailable, false);
    SetShown(m_ReadMessagesAvailable, false);
    if (MessagePopup* opened = m_OpenedMessage.Get())
    {
        opened->GetGameObject()->SetActive(false);
        Engine::Destroy(opened->GetGameObject());
    }
    m_OpenedMessage = nullptr;

    // The message names its template and falls back to "default". For "gift", a "default" entry
    // met on the way is noted as the fallback and the search ends at the entry "gift".
    std::string wanted = TextOf(message_tuning, "template");
    if (wanted.empty())
        wanted = "default";
    MessagePopup* fallback = nullptr;
    MessagePopup* chosen = nullptr;
    bool matched = false;
    for (const MessageTemplate& entry : m_MessageTemplates)
    {
        if (entry.name == "default" && entry.popup.Get() != nullptr)
            fallback = entry.popup.Get();
        if (entry.name == wanted)
        {
            chosen = entry.popup.Get();
            matched = true;
            break;
        }
    }
    // An entry with the right name but no popup behind it is treated like a name that was not
    // found.
    if (!matched || chosen == nullptr)
        chosen = fallback;
    Engine::Transform* area = m_MessageContent.Get();
    if (chosen == nullptr)
    {
        Engine::Debug::LogWarning("InboxScreen: no template \"" + wanted + "\" nor \"default\" for message " +
                                  l_instanceID + "; nothing opens");
        return;
    }
    Engine::GameObject* object = Engine::Instantiate(chosen->GetGameObject(), area);
    MessagePopup* popup = object != nullptr ? object->GetComponent<MessagePopup>() : nullptr;
    if (popup == nullptr)
        return;
    object->SetName("Message");
    object->SetActive(true);
    // Kept before the popup is filled, so Clean can already find it.
    m_OpenedMessage = popup;
    popup->Show({is_read, l_instanceID, message_tuning});
    const Engine::WeakRef<InboxScreen> self = this;
    // The close delegate does not destroy the popup itself; it goes through Refresh, and holds a
    // weak reference because the popup might be closed after the screen is gone.
    popup->SetCloseDelegate(
        [self]
        {
            if (InboxScreen* inbox = self.Get())
                inbox->Refresh();
        });
}

// An event without a message id is ignored.
void InboxScreen::OnMessageClaimedEvent(const GameEvents::MessageClaimed& e)
{
    if (!e.message_instance_id.empty())
        OnMessageClaimed(e.message_instance_id);
}

// The script is asked for the rewards first, and only a valid answer leads to the rewards event
// and the deletion. The lists are not rebuilt here; the row goes with the next Refresh.
void InboxScreen::OnMessageClaimed(const std::string& l_instanceID)
{
    const QSDK::Param answer = Call("ClaimMessageRewards", l_instanceID);
    const QSDK::JSONNode rewards = answer.GetJSONNode();
    if (rewards == nullptr || !rewards.IsValid())
    {
        // The message and its rewards stay: the claim can be made again from the list.
        Engine::Debug::LogWarning("InboxScreen: the claim of message " + l_instanceID +
                                  " got no rewards; the message is kept");
        return;
    }
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, false));
    // Deleted last, once the rewards have been handed on for display.
    Call("CommandSetMessageDeleted", l_instanceID);
}

void InboxScreen::RegisterType()
{
    // MessageTemplate is registered as a struct of its own because m_MessageTemplates below holds
    // entries of that type.
    Engine::ComponentRegistry::RegisterStruct<MessageTemplate>("InboxScreen.MessageTemplate")
        .Field("name", &MessageTemplate::name)
        .Field("popup", &MessageTemplate::popup);
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<InboxScreen>("InboxScreen"))
        .Field("m_Tabs", &InboxScreen::m_Tabs)
        .Field("m_OptionScreenID", &InboxScreen::m_OptionScreenID)
        .Field("m_messageBoxPrefab", &InboxScreen::m_messageBoxPrefab)
        .Field("m_UnreadScroll", &InboxScreen::m_UnreadScroll)
        .Field("m_UnreadMessageList", &InboxScreen::m_UnreadMessageList)
        .Field("m_NoUnreadMessages", &InboxScreen::m_NoUnreadMessages)
        .Field("m_UnreadMessagesAvailable", &InboxScreen::m_UnreadMessagesAvailable)
        .Field("m_ReadScroll", &InboxScreen::m_ReadScroll)
        .Field("m_ReadMessageList", &InboxScreen::m_ReadMessageList)
        .Field("m_NoReadMessages", &InboxScreen::m_NoReadMessages)
        .Field("m_ReadMessagesAvailable", &InboxScreen::m_ReadMessagesAvailable)
        .Field("m_MessageContent", &InboxScreen::m_MessageContent)
        .Field("m_MessageTemplates", &InboxScreen::m_MessageTemplates);
    Engine::UI::EventMethodRegistry::Register<InboxScreen>("Close", &InboxScreen::Close);
}
