#pragma once

// OptionsDisplay: the options screen: the music, sound and tips switches (stored preferences through
// GameOptions, shown as stored at every push), the inbox entry with its unread pip (while tuning
// "messaging"."Enabled"), help (the support desk's FAQ), the privacy and terms links, restoring
// purchases, and the entries to its sub-pages (cloud save, notifications, what's new), bound in the
// scene. The links are localization ids whose texts are web addresses; only "https" addresses open,
// since the texts can be changed by the backend's tuning.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct UnreadMessageEvent;
}
class Toggle;
class VerticalList;

class OptionsDisplay final : public ScreenBase
{
public:
    static constexpr const char* GET_LINKED_TEAMS = "GetLinkedTeams";
    static constexpr const char* LINKED_TEAMS = "LinkedTeams";

    void OnToggleMusic(bool on);
    void OnToggleSecond(bool on);
    void OnToggleTips(bool on);
    void OnNeedHelp();
    void OnPrivacy();
    void OnTerms();
    void OnRestorePurchases();
    void OnCloudSaveOpened();
    void OnUnreadMessageEvent(const GameEvents::UnreadMessageEvent& e);

    // Whether the text is an address the screen may open: "https://" followed by a host.
    static bool IsSecureAddress(const std::string& address);

    // Registers the component type "OptionsDisplay", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Toggle> m_MusicToggle;
    Engine::WeakRef<Toggle> m_SoundToggle;
    Engine::WeakRef<Toggle> m_TipsToggle;
    Engine::WeakRef<VerticalList> m_Content;
    Engine::WeakRef<Engine::GameObject> m_InboxPanel;
    Engine::WeakRef<Engine::GameObject> m_InboxPip;
    float m_ScrollSpeed = 0.0f;
    std::string m_PrivacyURL;
    std::string m_TermsURL;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnDestroy() override;

private:
    void OpenLink(const std::string& textID);
    void Unsubscribe();

    EventManager::EventListenerHandle m_UnreadHandle;
};
