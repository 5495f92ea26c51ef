/*
 * Shows one message at a time in a reusable popup: Show reads the opening parameters, reports an
 * unread message as read and passes the content to SetData, which fills the texts, sprites, link
 * and reward rows. The player leaves through the claim, URL or close method, and all three end in
 * Close. Close does its work at most once per Show: it makes the message's callback if tuning
 * allows it, clears the reward rows and runs the close action. The id, URL and callback name
 * stored while opening are what these later steps work from.
 */
#include "offers/MessagePopup.h"

#include "core/EventManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "hud/RewardItem.h"
#include "platform/LinkPolicy.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"
#include "world/SpriteLookup.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// Gives an empty string for a null node, a missing key or a value of another type, so a title_id
// of 5 reads as "". Callers that must tell a missing key from an empty string ask HasString first.
std::string StringAt(const QSDK::JSONNode& content, const char* key)
{
    if (content == nullptr || !content.IsObject() || !content.HasKey(key))
        return {};
    const QSDK::JSONNode value = content.Get(key);
    return value.IsString() ? value.GetString() : std::string();
}

// True for an empty string too: a button_id of "" still counts as a button.
bool HasString(const QSDK::JSONNode& content, const char* key)
{
    return content != nullptr && content.IsObject() && content.HasKey(key) && content.Get(key).IsString();
}

// An empty text is blank as well, since the search finds nothing in it and returns npos.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& field, const std::string& text)
{
    if (Engine::UI::Text* label = field.Get())
        label->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& field, bool shown)
{
    if (Engine::GameObject* object = field.Get())
        object->SetActive(shown);
}
} // namespace

// Compares whole names, case included. A missing or non-array list allows nothing, and entries
// that are not strings are skipped.
bool MessagePopup::IsAllowedCallback(const std::string& name)
{
    const QSDK::JSONNode allowed = QSDK::JSONNode::GetJSONTuningRoot("messaging").Get(ALLOWED_CALLBACKS);
    if (allowed == nullptr || !allowed.IsArray())
        return false;
    for (std::int64_t i = 0; i < allowed.GetChildCount(); ++i)
    {
        const QSDK::JSONNode entry = allowed.Get(i);
        if (entry.IsString() && entry.GetString() == name)
            return true;
    }
    return false;
}

void MessagePopup::Show(const ScreenInitInfo& info)
{
    // The parameters go by position: the read flag, the message id, then the content node. A
    // missing flag, or one that is not a bool, counts as unread; a missing node leaves the content
    // null, which the helpers above accept.
    const bool* wasRead = info.size() > 0 ? ScreenInitInfoReader::As<bool>(info[0]) : nullptr;
    const std::string id = info.size() > 1 ? ScreenInitInfoReader::Text(info[1]) : std::string();
    const QSDK::JSONNode* node = info.size() > 2 ? ScreenInitInfoReader::As<QSDK::JSONNode>(info[2]) : nullptr;
    const QSDK::JSONNode content = node != nullptr ? *node : QSDK::JSONNode();
    // The popup is used again for later messages. Without this reset Close would return early
    // after the first one, and an old callback could run for a message that has none.
    m_Closed = false;
    m_MessageCallback.clear();
    if (wasRead == nullptr || !*wasRead)
    {
        // Only an unread message is reported and arms its callback, so opening it again from the
        // read tab does neither.
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandSetMessageRead"), QSDK::Param(id));
        if (HasString(content, "QSDKCallback"))
            m_MessageCallback = StringAt(content, "QSDKCallback");
    }
    SetData(id, content);
}

void MessagePopup::ShowSprite(Engine::UI::Image* image, const QSDK::JSONNode& content, const char* key,
                              const char* fallback) const
{
    SpriteLookup* lookup = m_MessageIcons.Get();
    if (image == nullptr || lookup == nullptr)
        return;
    // An icon named in the content but unknown to the lookup, or whose sprite is gone, falls back
    // to the default. If that fails as well, the image keeps the sprite it had.
    const std::string wanted = HasString(content, key) ? StringAt(content, key) : std::string(fallback);
    Engine::WeakRef<Engine::Sprite> sprite;
    if (!lookup->TryGetValue(wanted, sprite) || sprite.Get() == nullptr)
        lookup->TryGetValue(fallback, sprite);
    if (sprite.Get() != nullptr)
        image->SetSprite(sprite.Get());
}

void MessagePopup::SetData(const std::string& instance_id, const QSDK::JSONNode& message_tuning)
{
    const QSDK::JSONNode& content = message_tuning;
    // An earlier message may have hidden the close button at the end of this method, so each
    // filling starts with it shown.
    SetShown(m_CloseButton, true);
    m_MessageInstanceID = instance_id;
    SetText(m_title, LocalizationManager::Get(StringAt(content, "title_id")));
    SetText(m_description, LocalizationManager::Get(StringAt(content, "desc_id")));
    SetText(m_body, LocalizationManager::Get(StringAt(content, "body_id")));
    ShowSprite(m_Icon.Get(), content, "icon_id", DEFAULT_ICON);
    ShowSprite(m_MessageImage.Get(), content, "image_id", DEFAULT_IMAGE);

    const bool hasButton = HasString(content, "button_id");
    std::string labelID = hasButton ? StringAt(content, "button_id") : std::string(CLAIM_REWARD);

    // A literal URL wins over URL_ID, which is a localization key, so the link can differ by
    // language. Clearing in the last case keeps the previous message's link from staying behind.
    if (HasString(content, "URL"))
        m_URL = StringAt(content, "URL");
    else if (HasString(content, "URL_ID"))
        m_URL = LocalizationManager::Get(StringAt(content, "URL_ID"));
    else
        m_URL.clear();
    if (!IsBlank(m_URL))
    {
        SetText(m_claimButtonText, LocalizationManager::Get(OK_CAMELCASE));
        SetShown(m_claimButton, true);
        // A usable link replaces the label even when the message brings its own button_id.
        labelID = OK_CAMELCASE;
    }

    Engine::Transform* container = m_rewardContainer.Get();
    if (container == nullptr)
    {
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandSetMessageClaimed"), QSDK::Param(instance_id));
        return;
    }
    container->GetGameObject()->SetActive(false);
    ClearRewards();
    SetShown(m_claimButton, false);
    const QSDK::JSONNode rewards =
        content != nullptr && content.IsObject() && content.HasKey("reward") ? content.Get("reward") : QSDK::JSONNode();
    // A missing reward, a JSON null, [] and {} all mean no rewards. A filled object such as
    // {"type": "x"} does not: it goes to the warning below.
    const bool none = rewards == nullptr || rewards.IsNull() ||
                      ((rewards.IsArray() || rewards.IsObject()) && rewards.GetChildCount() == 0);
    int rows = 0;
    if (none)
    {
        // With no rewards there is nothing for the player to claim, so the message is reported
        // claimed as soon as it is shown.
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandSetMessageClaimed"), QSDK::Param(instance_id));
    }
    else if (!rewards.IsArray())
    {
        Engine::Debug::LogWarning("MessagePopup: the rewards of message " + instance_id +
                                  " are not an array; no reward rows");
    }
    else
    {
        container->GetGameObject()->SetActive(true);
        Engine::GameObject* prefab = m_rewardPrefab.Get();
        for (std::int64_t i = 0; i < rewards.GetChildCount() && prefab != nullptr; ++i)
        {
            const QSDK::JSONNode reward = rewards.Get(i);
            Engine::GameObject* row = Engine::Instantiate(prefab, container);
            if (row == nullptr)
                continue;
            row->SetActive(true);
            row->GetTransform()->SetLocalScale({0.75f, 0.75f, 0.75f});
            m_Rewards.emplace_back(row);
            // Counts the rows really created, not the array's entries: three rewards give 3 with a
            // prefab and 0 without one, which decides the buttons below.
            ++rows;
            // An entry that is not an object still gets its row, with an empty type and a null
            // value.
            if (RewardItem* item = row->GetComponent<RewardItem>())
                item->SetData(StringAt(reward, "type"), reward.IsObject() ? reward.Get("value") : QSDK::JSONNode(),
                              "");
        }
    }
    // The claim button takes the close button's place, so the player leaves through it. For
    // example, an empty reward array without a button_id gives 0 rows and keeps the close button.
    if (hasButton || rows > 0)
    {
        SetText(m_claimButtonText, LocalizationManager::Get(labelID));
        SetShown(m_claimButton, true);
        SetShown(m_CloseButton, false);
    }
}

void MessagePopup::ClearRewards()
{
    // Rows already destroyed elsewhere resolve to null and are skipped. Deactivating first hides a
    // row at once, whenever its destruction takes effect.
    for (const Engine::WeakRef<Engine::GameObject>& row : m_Rewards)
        if (Engine::GameObject* object = row.Get())
        {
            object->SetActive(false);
            Engine::Destroy(object);
        }
    m_Rewards.clear();
}

void MessagePopup::OnClaimButtonPressed()
{
    // The claim is raised before Close, because the close action hands control to the owner, which
    // may then move on from this message.
    EventManager::Raise(GameEvents::MessageClaimed(m_MessageInstanceID));
    Close();
}

void MessagePopup::OnURLPressed()
{
    // A blank or refused link is not opened, but the popup closes all the same.
    if (!IsBlank(m_URL) && LinkPolicy::CanOpen(m_URL, "inbox message " + m_MessageInstanceID))
        Engine::Application::OpenURL(m_URL);
    Close();
}

void MessagePopup::Close()
{
    // One close per opening: a second tap in the same frame finds the popup already closing.
    if (m_Closed)
        return;
    m_Closed = true;
    if (!m_MessageCallback.empty())
    {
        // The name is copied because the member is cleared before the call; the callback cannot
        // run again until a later Show arms it.
        const std::string name = m_MessageCallback;
        m_MessageCallback.clear();
        if (IsAllowedCallback(name))
            QSDK::Plugin::CallQSDKFunction(QSDK::Param(name));
        else
            Engine::Debug::LogWarning("MessagePopup: the callback \"" + name + "\" of message " +
                                      m_MessageInstanceID +
                                      " is not in tuning \"messaging\".\"AllowedCallbacks\"; not called");
    }
    if (m_rewardContainer.Get() != nullptr)
        ClearRewards();
    if (m_CloseAction)
    {
        // Runs from a copy, so the action may replace or clear m_CloseAction without destroying
        // the function being executed.
        const std::function<void()> action = m_CloseAction;
        action();
    }
}

void MessagePopup::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MessagePopup>("MessagePopup")
        .Field("m_MessageIcons", &MessagePopup::m_MessageIcons)
        .Field("m_CloseButton", &MessagePopup::m_CloseButton)
        .Field("m_title", &MessagePopup::m_title)
        .Field("m_description", &MessagePopup::m_description)
        .Field("m_body", &MessagePopup::m_body)
        .Field("m_Icon", &MessagePopup::m_Icon)
        .Field("m_MessageImage", &MessagePopup::m_MessageImage)
        .Field("m_rewardContainer", &MessagePopup::m_rewardContainer)
        .Field("m_claimButtonText", &MessagePopup::m_claimButtonText)
        .Field("m_claimButton", &MessagePopup::m_claimButton)
        .Field("m_rewardPrefab", &MessagePopup::m_rewardPrefab);
    // These three methods are registered by name, which lets UI events reach them although no
    // listener is added in code here.
    Engine::UI::EventMethodRegistry::Register<MessagePopup>("OnClaimButtonPressed",
                                                            &MessagePopup::OnClaimButtonPressed);
    Engine::UI::EventMethodRegistry::Register<MessagePopup>("OnURLPressed", &MessagePopup::OnURLPressed);
    Engine::UI::EventMethodRegistry::Register<MessagePopup>("Close", &MessagePopup::Close);
}
