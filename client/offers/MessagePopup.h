#pragma once

// MessagePopup: an opened inbox message, made from one of the inbox's templates under its message
// area. Show marks an unread message read and fills the popup: title, description and body, icon and
// picture from the sprite lookup (with their default keys), the message's link, and its reward rows
// (a message without rewards is marked claimed as it opens). The claim button raises
// GameEvents::MessageClaimed for the inbox; the link button opens the link; both then close.
//
//   popup->Show({false, std::string(id), content});   // [was read, message id, content node]
//   popup->SetCloseDelegate([this] { Refresh(); });
//
// Outside data is checked before it is acted on: the close-time script function ("QSDKCallback") is
// called only when tuning "messaging"."AllowedCallbacks" lists its name (absent: none is called), and
// the link is opened only when the link policy allows it; anything else is logged and skipped.

#include "qsdk/JSONNode.h"
#include "ui/ScreenInitInfo.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class SpriteLookup;

class MessagePopup final : public Engine::Behaviour
{
public:
    static constexpr const char* DEFAULT_ICON = "default_icon";
    static constexpr const char* DEFAULT_IMAGE = "default_image";
    static constexpr const char* CLAIM_REWARD = "CLAIM_REWARD";
    static constexpr const char* OK_CAMELCASE = "OK_CAMELCASE";
    static constexpr const char* ALLOWED_CALLBACKS = "AllowedCallbacks";

    void Show(const ScreenInitInfo& info);
    void SetData(const std::string& instance_id, const QSDK::JSONNode& message_tuning);
    void SetCloseDelegate(std::function<void()> onCloseAction) { m_CloseAction = std::move(onCloseAction); }

    void OnClaimButtonPressed();
    void OnURLPressed();
    void Close();

    const std::string& MessageInstanceID() const { return m_MessageInstanceID; }
    const std::string& URL() const { return m_URL; }

    // Whether tuning "messaging"."AllowedCallbacks" lists the script function's name.
    static bool IsAllowedCallback(const std::string& name);

    // Registers the component type "MessagePopup", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_MessageIcons;
    Engine::WeakRef<Engine::GameObject> m_CloseButton;
    Engine::WeakRef<Engine::UI::Text> m_title;
    Engine::WeakRef<Engine::UI::Text> m_description;
    Engine::WeakRef<Engine::UI::Text> m_body;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Image> m_MessageImage;
    Engine::WeakRef<Engine::Transform> m_rewardContainer;
    Engine::WeakRef<Engine::UI::Text> m_claimButtonText;
    Engine::WeakRef<Engine::GameObject> m_claimButton;
    Engine::WeakRef<Engine::GameObject> m_rewardPrefab;

private:
    void ShowSprite(Engine::UI::Image* image, const QSDK::JSONNode& content, const char* key,
                    const char* fallback) const;
    void ClearRewards();

    std::string m_MessageInstanceID;
    std::string m_MessageCallback;
    std::function<void()> m_CloseAction;
    std::string m_URL;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Rewards;
    bool m_Closed = false;
};
