#pragma once

// OptionsCloudSave: the cloud-save page of the options. It shows the sign-in state of the social login
// and the games service, lists every team linked to the signed-in accounts (creation and last use,
// the device's own team marked), and lets the player switch the device to one of them by its private
// recovery code: after a recovery the page closes and, once it is out, the game reboots into the
// recovered team.
//
// Each label refresh (social, platform) fills the list again, so opening the page asks the backend
// twice. With no account signed in nothing is asked and the list panel is hidden. A failed request
// shows the failure note, whose retry asks again. An answer that arrives after the page has gone is
// dropped.

#include "boot/GameManager.h"
#include "ui/OptionsSubMenu.h"

#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
namespace UI
{
class Image;
class ScrollRect;
class Text;
} // namespace UI
} // namespace Engine
class SaveBarList;
class VerticalList;

class OptionsCloudSave : public OptionsSubMenu
{
public:
    static constexpr const char* GET_LINKED_TEAMS = "GetLinkedTeams";
    static constexpr const char* LINKED_TEAMS = "LinkedTeams";
    static constexpr const char* RECOVER_TEAM = "TeamRecover";

    // Buttons.
    void OnPlatform();
    void OnFacebook();
    void OnRetryCloudSaves();
    // The linked teams' answer.
    void OnCallComplete(bool success, const std::vector<GameManager::LinkedTeam>& teams);
    // A row's recovery succeeded.
    void TeamRecovered();

    bool Recovered() const { return m_Recovered; }
    // Linked-teams requests made by this page.
    int RequestCount() const { return m_Requests; }

    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<VerticalList> m_SavesList;
    Engine::WeakRef<SaveBarList> m_SaveBarList;
    Engine::WeakRef<Engine::GameObject> m_SavesObject;
    Engine::WeakRef<Engine::GameObject> m_CloudSaveLoading;
    Engine::WeakRef<Engine::GameObject> m_CloudSaveRetrievalFail;
    Engine::WeakRef<Engine::UI::Text> m_PlatformText;
    Engine::WeakRef<Engine::UI::Text> m_FacebookText;
    Engine::WeakRef<Engine::GameObject> m_ConnectionScreen;
    Engine::WeakRef<Engine::UI::Text> m_ConnectionText;
    Engine::WeakRef<Engine::GameObject> m_PlatformButton;
    Engine::WeakRef<Engine::GameObject> m_GameCenterLabel;
    std::string m_GameCenterConnectedID;
    std::string m_GameCenterDisconnectedID;
    Engine::WeakRef<Engine::UI::Image> m_PlatformIcon;
    Engine::WeakRef<Engine::Sprite> m_GameCenterIcon;
    Engine::WeakRef<Engine::Sprite> m_GooglePlayIcon;

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPop() override;
    void OnPopOut() override;

private:
    void RefreshSocialLabel();
    void RefreshPlatformLabel();
    void FillList();
    void SetScrolling(bool enabled);

    bool m_Recovered = false;
    int m_Requests = 0;
};
