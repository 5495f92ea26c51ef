#include "boot/FacebookManager.h"

#include "Services/SocialLogin.h"

#include "Engine/Debug.h"

void FacebookManager::AttemptLogin(const std::function<void()>& done, bool)
{
    Services::SocialLogin::Login({READ_PERMISSION},
                                 [done](const Services::SocialLogin::LoginResult& result)
                                 {
                                     if (!result.Success && !result.Cancelled)
                                         Engine::Debug::LogWarning("FacebookManager: the login failed: " +
                                                                   result.Error);
                                     if (done)
                                         done();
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
    if (!Services::SocialLogin::IsLoggedIn())
        return false;
    return !checkPermissions || Services::SocialLogin::HasPermissions({READ_PERMISSION});
}
