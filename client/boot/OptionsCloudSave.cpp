/*
 * Runs the options page that links accounts and lists the teams saved under them. Opening the page
 * or changing a sign-in refreshes a label, and each refresh ends in FillList, which asks for the
 * linked teams with the credentials of the signed-in accounts. The answer fills the rows in
 * OnCallComplete. Recovering a team from a row sets m_Recovered and closes the page, and the
 * reboot waits until the page has gone out.
 */
#include "boot/OptionsCloudSave.h"

#include "boot/FacebookManager.h"
#include "boot/GameCenterManager.h"
#include "boot/GooglePlayManager.h"
#include "boot/SaveBar.h"
#include "platform/vtganalytics/Corvid.h"
#include "ui/LocalizationManager.h"
#include "ui/SaveBarList.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// An empty or expired reference is skipped, so the page works with some of its objects missing.
void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(text);
}

void RecordCloudSaveEnabled(const char* instance)
{
    VTGAnalytics::Corvid::newEvent("CloudSaveEnabled", instance, 1)
        .addParameter("save_source", "settings_menu")
        .record();
}
} // namespace

void OptionsCloudSave::RegisterType()
{
    RegisterSubMenuFields(Engine::ComponentRegistry::RegisterComponent<OptionsCloudSave>("OptionsCloudSave"))
        .Field("m_ScrollRect", &OptionsCloudSave::m_ScrollRect)
        .Field("m_SavesList", &OptionsCloudSave::m_SavesList)
        .Field("m_SaveBarList", &OptionsCloudSave::m_SaveBarList)
        .Field("m_SavesObject", &OptionsCloudSave::m_SavesObject)
        .Field("m_CloudSaveLoading", &OptionsCloudSave::m_CloudSaveLoading)
        .Field("m_CloudSaveRetrievalFail", &OptionsCloudSave::m_CloudSaveRetrievalFail)
        .Field("m_PlatformText", &OptionsCloudSave::m_PlatformText)
        .Field("m_FacebookText", &OptionsCloudSave::m_FacebookText)
        .Field("m_ConnectionScreen", &OptionsCloudSave::m_ConnectionScreen)
        .Field("m_ConnectionText", &OptionsCloudSave::m_ConnectionText)
        .Field("m_PlatformButton", &OptionsCloudSave::m_PlatformButton)
        .Field("m_GameCenterLabel", &OptionsCloudSave::m_GameCenterLabel)
        .Field("m_GameCenterConnectedID", &OptionsCloudSave::m_GameCenterConnectedID)
        .Field("m_GameCenterDisconnectedID", &OptionsCloudSave::m_GameCenterDisconnectedID)
        .Field("m_PlatformIcon", &OptionsCloudSave::m_PlatformIcon)
        .Field("m_GameCenterIcon", &OptionsCloudSave::m_GameCenterIcon)
        .Field("m_GooglePlayIcon", &OptionsCloudSave::m_GooglePlayIcon);
    // The handlers are registered under these strings, so a string must stay as it is when its
    // method is renamed, or events bound to the old name no longer find it.
    Engine::UI::EventMethodRegistry::Register<OptionsCloudSave>("OnPlatform", &OptionsCloudSave::OnPlatform);
    Engine::UI::EventMethodRegistry::Register<OptionsCloudSave>("Close", &OptionsCloudSave::Close);
    Engine::UI::EventMethodRegistry::Register<OptionsCloudSave>("OnFacebook", &OptionsCloudSave::OnFacebook);
    Engine::UI::EventMethodRegistry::Register<OptionsCloudSave>("OnRetryCloudSaves",
                                                                &OptionsCloudSave::OnRetryCloudSaves);
}

void OptionsCloudSave::SetScrolling(bool enabled)
{
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetVertical(enabled);
}

void OptionsCloudSave::OnPush(const ScreenInitInfo&)
{
    // Cleared on each push, so a recovery from an earlier showing cannot trigger a reboot when
    // this one closes.
    m_Recovered = false;
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    // Scrolling stays off until OnPushIn and is switched off again in OnPop, so the list can be
    // scrolled only between those two calls.
    SetScrolling(false);
    RefreshSocialLabel();
    RefreshPlatformLabel();
    SetActive(m_GameCenterLabel, false);
}

void OptionsCloudSave::OnPushIn()
{
    SetScrolling(true);
}

void OptionsCloudSave::OnPop()
{
    SetScrolling(false);
}

void OptionsCloudSave::OnPopOut()
{
    ScreenBase::OnPopOut();
    // An ordinary close ends here; only a recovered team goes on to the reboot.
    if (!m_Recovered)
        return;
    // Cleared before the reboot, so one recovery asks for one reboot.
    m_Recovered = false;
    if (GameManager* manager = GameManager::Instance())
        manager->Reboot(GameManager::BootReason::TeamRecovery, false);
}

void OptionsCloudSave::RefreshSocialLabel()
{
    // Takes down the connection screen that OnFacebook puts up. This refresh is the callback of
    // both login and logout, so the screen goes away whatever the outcome.
    SetActive(m_ConnectionScreen, false);
    if (FacebookManager::IsLoggedIn(false))
    {
        // Recorded on every refresh that finds the account logged in, which includes opening the
        // page, not just at the moment of connecting.
        RecordCloudSaveEnabled("Facebook");
        SetText(m_FacebookText, LocalizationManager::Get("DISCONNECT"));
    }
    else
    {
        SetText(m_FacebookText, LocalizationManager::Get("CONNECT"));
    }
    FillList();
}

void OptionsCloudSave::RefreshPlatformLabel()
{
    if (Engine::UI::Image* icon = m_PlatformIcon.Get())
        icon->SetSprite(m_GooglePlayIcon.Get());
    if (GooglePlayManager::IsUserLoggedIn())
    {
        RecordCloudSaveEnabled("GooglePlay");
        SetText(m_PlatformText, LocalizationManager::Get("DISCONNECT"));
    }
    else
    {
        SetText(m_PlatformText, LocalizationManager::Get("CONNECT"));
    }
    // A sign-in or sign-out changes which accounts are queried, so the list is fetched again with
    // the label.
    FillList();
}

void OptionsCloudSave::FillList()
{
    // The old rows go first, so teams of an account that has just been disconnected do not stay on
    // show during the new request or when no request follows.
    if (SaveBarList* rows = m_SaveBarList.Get())
        rows->Clear();
    SetActive(m_CloudSaveRetrievalFail, false);
    const bool social = FacebookManager::IsLoggedIn(false);
    const bool platform = GooglePlayManager::IsUserLoggedIn();
    const bool gameCenter = GameCenterManager::IsUserLoggedIn();
    // With no account signed in there is nothing to ask for: the whole saves area is hidden and no
    // request goes out.
    if (!social && !platform && !gameCenter)
    {
        SetActive(m_SavesObject, false);
        return;
    }
    SetActive(m_SavesObject, true);
    SetActive(m_CloudSaveLoading, true);
    ++m_Requests;
    // Consuming takes the stored code and asks for a new one, so each fill, retries included,
    // sends a different code or none. When signed in with no code stored yet, an empty string is
    // sent.
    const std::string platformCode = platform ? GooglePlayManager::ConsumeServerAuthCode().value_or("") : "";
    // The answer may come after the page is destroyed. The weak reference then yields null and the
    // answer is dropped.
    Engine::WeakRef<OptionsCloudSave> self(this);
    GameManager::GetLinkedTeams(platformCode, social ? FacebookManager::GetCurrentAccessToken() : "",
                                gameCenter ? GameCenterManager::GetAuthToken() : "",
                                [self](bool success, const std::vector<GameManager::LinkedTeam>& teams)
                                {
                                    if (OptionsCloudSave* page = self.Get())
                                        page->OnCallComplete(success, teams);
                                });
}

void OptionsCloudSave::OnCallComplete(bool success, const std::vector<GameManager::LinkedTeam>& teams)
{
    // The loading sign goes before the result is looked at, so it is cleared on failure too.
    SetActive(m_CloudSaveLoading, false);
    if (!success)
    {
        // The failure notice stays until the next FillList, which OnRetryCloudSaves starts.
        SetActive(m_CloudSaveRetrievalFail, true);
        return;
    }
    SaveBarList* rows = m_SaveBarList.Get();
    if (rows == nullptr)
        return;
    Engine::WeakRef<OptionsCloudSave> self(this);
    for (std::size_t i = 0; i < teams.size(); ++i)
    {
        // Row i shows team i. A missing row skips just that team, and an empty answer leaves the
        // list blank without the failure notice.
        SaveBar* row = rows->Item(static_cast<int>(i));
        if (row == nullptr)
            continue;
        row->GetGameObject()->SetActive(true);
        // The row calls back through a weak reference, so a row that outlives the page does
        // nothing.
        row->Initialize(teams[i],
                        [self]
                        {
                            if (OptionsCloudSave* page = self.Get())
                                page->TeamRecovered();
                        });
    }
    // Done after the loop, so the layout takes in all the rows just activated and filled.
    if (VerticalList* list = m_SavesList.Get())
        list->Reposition();
}

void OptionsCloudSave::OnRetryCloudSaves()
{
    FillList();
}

void OptionsCloudSave::OnPlatform()
{
    Engine::WeakRef<OptionsCloudSave> self(this);
    // SignIn works as a toggle: it signs out a player who is signed in. Both results are ignored
    // because RefreshPlatformLabel reads the current state itself, which also covers a failed
    // attempt.
    GooglePlayManager::SignIn(
        [self](bool, bool)
        {
            if (OptionsCloudSave* page = self.Get())
                page->RefreshPlatformLabel();
        });
}

void OptionsCloudSave::OnFacebook()
{
    // Shown before the call: should the answer come at once, the refresh hides it again, whereas
    // showing it afterwards would leave it up.
    SetActive(m_ConnectionScreen, true);
    Engine::WeakRef<OptionsCloudSave> self(this);
    const auto refresh = [self]
    {
        if (OptionsCloudSave* page = self.Get())
            page->RefreshSocialLabel();
    };
    if (FacebookManager::IsLoggedIn(false))
    {
        SetText(m_ConnectionText, LocalizationManager::Get("FACEBOOK_DISCONNECT"));
        FacebookManager::AttemptLogout(refresh);
    }
    else
    {
        SetText(m_ConnectionText, LocalizationManager::Get("FACEBOOK_CONNECT"));
        FacebookManager::AttemptLogin(refresh, true);
    }
}

void OptionsCloudSave::TeamRecovered()
{
    // Builds the account list for the event. Game Center counts only when Google Play is signed
    // out, and the comma is added only after an earlier name: Google Play with Facebook gives
    // "GooglePlay, Facebook", Facebook alone gives "Facebook".
    std::string accounts;
    if (GooglePlayManager::IsUserLoggedIn())
        accounts = "GooglePlay";
    else if (GameCenterManager::IsUserLoggedIn())
        accounts = "GameCenter";
    if (FacebookManager::IsLoggedIn(false))
        accounts += accounts.empty() ? "Facebook" : ", Facebook";
    VTGAnalytics::Corvid::newEvent("CloudSaveRecovery", "None", 1)
        .addParameter("accounts_sined_in", accounts)
        .record();
    // Must be set before the close, since OnPopOut reads it to decide on the reboot.
    m_Recovered = true;
    // The game reboots once the page is out: the page pops itself rather than returning to the
    // options screen.
    ScreenBase::Close();
}
