#pragma once

// SignUpPrompt: the prompt that offers to connect the social account and the games-service account,
// which back the player's team up. Each arming (GameEvents::PostOfflineEarnings and
// WarmBootCompleteEvent) moves the stored session count "SignInSessionCount" one on, up to tuning
// "game"."signin_prompt_session_trigger", then arms "game"."UnlockConditions"."SignIn" (targets
// "SignIn" + i). A set that holds pushes the prompt 1 s later while the count is at the limit and no
// account is connected; its pop-out starts the count again from 0. A stored count of another type than
// an integer reads as missing.
//
// Scene data: the two buttons' labels, the connection overlay and its text, the platform icon.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct PostOfflineEarnings;
struct WarmBootCompleteEvent;
} // namespace GameEvents
template <class T> class UnlockConditions;

class SignUpPrompt final : public ScreenBase
{
public:
    static constexpr const char* SIGN_IN_SESSION_COUNT = "SignInSessionCount";
    static constexpr const char* TARGET_PREFIX = "SignIn";

    SignUpPrompt();
    ~SignUpPrompt() override;

    void OnBootComplete();
    void OnShowConditionsMet(const std::string& id);
    void RefreshFacebookText();
    void RefreshPlatformText();
    void OnFacebook();
    void OnPlatform();

    int MaxTriggerCount() const { return m_maxTriggerCount; }
    std::int64_t SessionTriggerLimit() const { return m_sessionTriggerLimit; }

    // Registers the component type "SignUpPrompt", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_PlatformText;
    Engine::WeakRef<Engine::UI::Text> m_FacebookText;
    Engine::WeakRef<Engine::GameObject> m_ConnectionScreen;
    Engine::WeakRef<Engine::UI::Text> m_ConnectionText;
    Engine::WeakRef<Engine::GameObject> m_GameCenterLabel;
    Engine::WeakRef<Engine::UI::Image> m_PlatformIcon;
    Engine::WeakRef<Engine::Sprite> m_GooglePlayIcon;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    using Sets = std::map<std::string, std::unique_ptr<UnlockConditions<std::string>>>;

    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    void UpdateSessionCount();

    std::unique_ptr<Sets> m_DisplayConditions;
    int m_maxTriggerCount = 0;
    std::int64_t m_sessionTriggerLimit = 0;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
