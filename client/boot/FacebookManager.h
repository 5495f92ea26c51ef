#pragma once

// FacebookManager: the social login as the game uses it (cloud save, account linking), over the
// outside-service stand-in. After every login answer, and at each cold boot while the SDK is logged
// in, the account's access token goes to the backend ("CommandConnectFacebook", then
// "ForcePostBulkCommands" so the link is posted at once); a cancelled or failed login sends the empty
// text, which the backend takes as nothing to link. A logged-in player's 128 x 128 profile picture is
// then fetched. Tokens go to the SDK's commands and the linked-team lookup only, never to a log. The
// instance (made at the start of the boot flow) holds the picture and hears the cold boot. Main
// thread; the stand-in answers on the calling thread.
//
//   if (FacebookManager::IsLoggedIn(false)) token = FacebookManager::GetCurrentAccessToken();

#include "core/EventManager.h"
#include "vantor/Singleton.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Sprite;
}
namespace GameEvents
{
struct ColdBootCompleteEvent;
}

class FacebookManager final : public Vantor::Singleton<FacebookManager>
{
public:
    // The read permissions the game asks for.
    static constexpr const char* READ_PERMISSION = "public_profile";
    static const std::vector<std::string> permissions;
    static constexpr const char* CONNECT_COMMAND = "CommandConnectFacebook";
    static constexpr const char* FORCE_POST = "ForcePostBulkCommands";
    static constexpr int PROFILE_PICTURE_SIZE = 128;

    // Starts the social login with the game's read permissions; the authentication step runs with its
    // answer, then the action.
    static void AttemptLogin(const std::function<void()>& done, bool showLoadingScreen);
    // Signs out and runs the action at once.
    static void AttemptLogout(const std::function<void()>& done);
    static std::string GetCurrentAccessToken();
    // Logged in; with the flag, also every read permission granted (a session without a current
    // token counts as granted).
    static bool IsLoggedIn(bool checkPermissions);
    // The profile picture once fetched, or null (also without an instance).
    static Engine::Sprite* GetProfileSprite();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& event);
    // Connects the logged-in account (or says none) to the backend, then fetches the picture.
    static void Authenticate();
    static void RequestProfilePicture();

    Engine::WeakRef<Engine::Sprite> profileSprite;
    EventManager::EventListenerHandle m_ColdBootHandle;
};
