/*
 * Links the player's social account to the backend and keeps the profile picture as a sprite. Two
 * paths lead into Authenticate: the cold boot event, when a session already exists, and the answer
 * to AttemptLogin. Authenticate hands the token to the SDK and then asks for the picture, whose
 * answer fills profileSprite on the instance. The static methods work from the login service's own
 * state, so the instance matters just for the boot listener and the sprite.
 */
#include "boot/FacebookManager.h"

#include "core/GameEvents/BootEvents.h"
#include "qsdk/Plugin.h"

#include "Services/SocialLogin.h"

#include "Engine/Debug.h"
#include "Engine/Rect.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"

// One list serves both the login request and the check in IsLoggedIn, so what is asked for and
// what is tested cannot drift apart.
const std::vector<std::string> FacebookManager::permissions = {READ_PERMISSION};

namespace
{
void DebugLog(const std::string& text)
{
    // Never a token: the texts are fixed or name what failed.
    Engine::Debug::Log("[Facebook] " + text);
}

std::string PictureQuery()
{
    // With PROFILE_PICTURE_SIZE at 128 this gives "me/picture?type=square&height=128&width=128".
    return "me/picture?type=square&height=" + std::to_string(FacebookManager::PROFILE_PICTURE_SIZE) +
           "&width=" + std::to_string(FacebookManager::PROFILE_PICTURE_SIZE);
}
} // namespace

void FacebookManager::Awake()
{
    // Removing the old handle first keeps a repeated Awake from leaving two listeners, which would
    // connect the account twice for one boot.
    m_ColdBootHandle.Remove();
    m_ColdBootHandle = EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(
        this, &FacebookManager::OnColdBootComplete);
}

void FacebookManager::OnDestroy()
{
    m_ColdBootHandle.Remove();
}

void FacebookManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    // A linked account is connected again at every cold start.
    if (Services::SocialLogin::IsLoggedIn())
        Authenticate();
}

void FacebookManager::AttemptLogin(const std::function<void()>& done, bool)
{
    Services::SocialLogin::Login(permissions,
                                 [done](const Services::SocialLogin::LoginResult& result)
                                 {
                                     // A cancelled login is an ordinary choice of the player and
                                     // is not logged as a warning; a failed one is. Both go on to
                                     // the steps below.
                                     if (!result.Success && !result.Cancelled)
                                         Engine::Debug::LogWarning("FacebookManager: the login failed: " +
                                                                   result.Error);
                                     // Authenticate asks the service for the login state and does
                                     // not look at this result. It runs before the action, so the
                                     // connect command has already been handed over when the
                                     // caller goes on.
                                     Authenticate();
                                     if (done)
                                         done();
                                 });
}

void FacebookManager::Authenticate()
{
    if (Services::SocialLogin::IsLoggedIn())
    {
        QSDK::Plugin::CallQSDKFunction(CONNECT_COMMAND, Services::SocialLogin::AccessToken());
        QSDK::Plugin::CallQSDKFunction(FORCE_POST, CONNECT_COMMAND);
        RequestProfilePicture();
        return;
    }
    DebugLog("User cancelled login");
    // The backend takes the empty text as nothing to link: an existing link stays.
    QSDK::Plugin::CallQSDKFunction(CONNECT_COMMAND, std::string());
    QSDK::Plugin::CallQSDKFunction(FORCE_POST, CONNECT_COMMAND);
}

void FacebookManager::RequestProfilePicture()
{
    Services::SocialLogin::GraphGetPicture(
        PictureQuery(),
        [](const Services::SocialLogin::PictureResult& result)
        {
            if (!result.Success)
            {
                DebugLog("the profile picture could not be fetched: " + result.Error);
                return;
            }
            // A picture at least this large in both directions is what lets the 128 x 128
            // rectangle below lie inside the texture. A 200 x 100 answer is refused for its height
            // alone.
            if (result.Width < PROFILE_PICTURE_SIZE || result.Height < PROFILE_PICTURE_SIZE)
            {
                Engine::Debug::LogError("[Facebook] the profile picture of " + std::to_string(result.Width) +
                                        " x " + std::to_string(result.Height) + " is smaller than " +
                                        std::to_string(PROFILE_PICTURE_SIZE) + " x " +
                                        std::to_string(PROFILE_PICTURE_SIZE) + "; it is not used");
                return;
            }
            // The instance is looked up when the answer comes instead of being captured with the
            // request, so a manager that has gone meanwhile means no sprite is made.
            FacebookManager* manager = ExistingInstance();
            if (manager == nullptr)
                return;
            Engine::Texture2D* texture =
                Engine::Texture2D::Create(result.Width, result.Height, "FacebookProfilePicture");
            const auto size = static_cast<float>(PROFILE_PICTURE_SIZE);
            manager->profileSprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, size, size), {0, 0},
                                                            100.0f, "FacebookProfileSprite");
        });
}

void FacebookManager::AttemptLogout(const std::function<void()>& done)
{
    Services::SocialLogin::Logout();
    if (done)
        done();
}

std::string FacebookManager::GetCurrentAccessToken()
{
    return Services::SocialLogin::AccessToken();
}

bool FacebookManager::IsLoggedIn(bool checkPermissions)
{
    // The session is tested first, so without one the answer is false whatever the flag says. With
    // a session, a token and the flag set, the granted permissions decide.
    if (!Services::SocialLogin::IsLoggedIn())
        return false;
    if (!checkPermissions || Services::SocialLogin::AccessToken().empty())
        return true;
    return Services::SocialLogin::HasPermissions(permissions);
}

Engine::Sprite* FacebookManager::GetProfileSprite()
{
    FacebookManager* manager = ExistingInstance();
    return manager != nullptr ? manager->profileSprite.Get() : nullptr;
}
