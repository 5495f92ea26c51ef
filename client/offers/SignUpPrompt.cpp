/*
 * Counts boots in PlayerPrefs and pushes a sign-in screen once the count reaches a tuned limit, a
 * tuned unlock condition is met and no account is signed in. Both boot events lead to
 * OnBootComplete, which updates the count first and then arms the conditions; OnShowConditionsMet
 * makes the decision when one is met. Once the screen is up, its buttons start a login or logout,
 * and the callbacks re-read the login state to redraw the labels. Popping the screen sets the
 * count back to 0, so the wait starts again.
 */
#include "offers/SignUpPrompt.h"

#include "boot/FacebookManager.h"
#include "boot/GameCenterManager.h"
#include "boot/GameManager.h"
#include "boot/GooglePlayManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "platform/vtganalytics/Corvid.h"
#include "platform/vtganalytics/Event.h"
#include "tuning/UnlockConditions.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/Sprite.h"

#include <algorithm>
#include <limits>

namespace
{
// Reports which account backs the cloud save. The refresh methods call it whenever they find a
// signed-in account, so one login can be recorded more than once.
void RecordCloudSave(const std::string& instance)
{
    VTGAnalytics::Corvid::newEvent("CloudSaveEnabled", instance, 1).addParameter("save_source", "popup").record();
}
} // namespace

SignUpPrompt::SignUpPrompt() = default;
SignUpPrompt::~SignUpPrompt() = default;

// Listening starts here rather than in OnPush because the boot events decide whether the screen is
// pushed at all.
void SignUpPrompt::Awake()
{
    m_Handles.push_back(EventManager::AddListener(this, &SignUpPrompt::OnPostOfflineEarnings));
    m_Handles.push_back(EventManager::AddListener(this, &SignUpPrompt::OnWarmBootComplete));
}

void SignUpPrompt::OnDestroy()
{
    // The listeners were registered with this object, so they have to be removed before it goes
    // away.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    m_DisplayConditions.reset();
    ScreenBase::OnDestroy();
}

void SignUpPrompt::OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&)
{
    OnBootComplete();
}

void SignUpPrompt::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    OnBootComplete();
}

// Moves the stored count one boot forward and holds it at the limit. With a limit of 3, successive
// boots store 1, 2, 3, 3, so the prompt stays due until it is popped. A stored 5 after the limit
// was lowered to 3 becomes 3, which the equality test in OnShowConditionsMet relies on.
void SignUpPrompt::UpdateSessionCount()
{
    const QSDK::JSONNode limit = GameManager::GetTuning("game").Get("signin_prompt_session_trigger");
    // A missing or non-numeric limit reads as 0. The member keeps the full 64-bit value; only the
    // local copy is clamped.
    m_sessionTriggerLimit = limit != nullptr && limit.IsNumber() ? limit.GetLong() : 0;
    // Compared as 32-bit integers; a limit beyond them is held at their bounds.
    const std::int64_t low = std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = std::numeric_limits<std::int32_t>::max();
    const auto limit32 = static_cast<std::int32_t>(std::clamp(m_sessionTriggerLimit, low, high));
    int count = 1;
    if (Engine::PlayerPrefs::HasKey(SIGN_IN_SESSION_COUNT))
    {
        // A value of another type reads as the default, which stands for a missing count.
        constexpr int MISSING = std::numeric_limits<int>::min();
        const int stored = Engine::PlayerPrefs::GetInt(SIGN_IN_SESSION_COUNT, MISSING);
        if (stored != MISSING)
        {
            // Widened before adding, so a stored count at the 32-bit maximum does not overflow.
            const std::int64_t next = static_cast<std::int64_t>(stored) + 1;
            count = next <= limit32 ? static_cast<int>(next) : limit32;
        }
    }
    Engine::PlayerPrefs::SetInt(SIGN_IN_SESSION_COUNT, count);
}

// Runs on every boot event, so conditions left from the previous one are cleared before a new set
// is armed; otherwise both sets could call back.
void SignUpPrompt::OnBootComplete()
{
    // Comes before arming because the callback compares the stored count with the limit read here.
    UpdateSessionCount();
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    m_DisplayConditions = std::make_unique<Sets>();
    const QSDK::JSONNode sets = GameManager::GetTuning("game").Get({"UnlockConditions", TARGET_PREFIX});
    m_maxTriggerCount = sets != nullptr && sets.IsArray() ? static_cast<int>(sets.GetChildCount()) : 0;
    // The callback holds a weak reference, so a call that arrives after the prompt is destroyed
    // does nothing.
    const Engine::WeakRef<SignUpPrompt> self = this;
    UnlockConditions<std::string>::ArmNumbered(*m_DisplayConditions, sets, TARGET_PREFIX,
                                               [self](const std::string& id)
                                               {
                                                   if (SignUpPrompt* prompt = self.Get())
                                                       prompt->OnShowConditionsMet(id);
                                               });
}

void SignUpPrompt::OnShowConditionsMet(const std::string& id)
{
    if (m_DisplayConditions == nullptr)
    {
        Engine::Debug::LogError("Could not launch screen: " + id);
        return;
    }
    // Dropped before the checks below, so a condition met too early in the count, or while signed
    // in, is used up until the next boot event arms the sets again.
    UnlockConditions<std::string>::Drop(*m_DisplayConditions, id);
    // The count never passes the limit, so equality means it has been reached. With a limit of 3,
    // a stored 2 returns here.
    if (static_cast<std::int64_t>(Engine::PlayerPrefs::GetInt(SIGN_IN_SESSION_COUNT, 0)) != m_sessionTriggerLimit)
        return;
    if (FacebookManager::IsLoggedIn(false) || GooglePlayManager::IsUserLoggedIn() ||
        GameCenterManager::IsUserLoggedIn())
        return;
    ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr && ScreenID() != nullptr)
        screens->PushNewWithWait(ScreenID(), false, {});
}

void SignUpPrompt::OnPush(const ScreenInitInfo&)
{
    RefreshFacebookText();
    RefreshPlatformText();
    if (Engine::GameObject* label = m_GameCenterLabel.Get())
        label->SetActive(false);
}

// Serves both as the first draw and as the end of a login or logout attempt, which is why it hides
// the connection overlay whatever the outcome.
void SignUpPrompt::RefreshFacebookText()
{
    if (Engine::GameObject* overlay = m_ConnectionScreen.Get())
        overlay->SetActive(false);
    const bool loggedIn = FacebookManager::IsLoggedIn(false);
    if (Engine::UI::Text* text = m_FacebookText.Get())
        text->SetText(LocalizationManager::Get(loggedIn ? "DISCONNECT" : "CONNECT"));
    if (loggedIn)
        RecordCloudSave("Facebook");
}

void SignUpPrompt::RefreshPlatformText()
{
    // The icon already on the image stays when no replacement sprite is set.
    if (Engine::UI::Image* icon = m_PlatformIcon.Get(); icon != nullptr && m_GooglePlayIcon.Get() != nullptr)
        icon->SetSprite(m_GooglePlayIcon.Get());
    const bool games = GooglePlayManager::IsUserLoggedIn();
    const bool signedIn = games || GameCenterManager::IsUserLoggedIn();
    if (Engine::UI::Text* text = m_PlatformText.Get())
        text->SetText(LocalizationManager::Get(signedIn ? "DISCONNECT" : "CONNECT"));
    // Google Play takes precedence in the record when both services report a login.
    if (signedIn)
        RecordCloudSave(games ? "GooglePlay" : "iCloud");
}

void SignUpPrompt::OnFacebook()
{
    // Shown before the request starts, because RefreshFacebookText hides it again when the attempt
    // calls back.
    if (Engine::GameObject* overlay = m_ConnectionScreen.Get())
        overlay->SetActive(true);
    const Engine::WeakRef<SignUpPrompt> self = this;
    const auto refresh = [self]
    {
        if (SignUpPrompt* prompt = self.Get())
            prompt->RefreshFacebookText();
    };
    if (FacebookManager::IsLoggedIn(false))
    {
        if (Engine::UI::Text* text = m_ConnectionText.Get())
            text->SetText(LocalizationManager::Get("FACEBOOK_DISCONNECT"));
        FacebookManager::AttemptLogout(refresh);
    }
    else
    {
        if (Engine::UI::Text* text = m_ConnectionText.Get())
            text->SetText(LocalizationManager::Get("FACEBOOK_CONNECT"));
        FacebookManager::AttemptLogin(refresh, true);
    }
}

void SignUpPrompt::OnPlatform()
{
    const Engine::WeakRef<SignUpPrompt> self = this;
    // Both result flags are ignored; the refresh asks the managers for the current state instead,
    // so a failed sign-in simply redraws the label.
    GooglePlayManager::SignIn(
        [self](bool, bool)
        {
            if (SignUpPrompt* prompt = self.Get())
                prompt->RefreshPlatformText();
        });
}

void SignUpPrompt::OnPopOut()
{
    ScreenBase::OnPopOut();
    // The next boot stores 1, so with a limit of 3 the prompt is due again on the third boot after
    // this.
    Engine::PlayerPrefs::SetInt(SIGN_IN_SESSION_COUNT, 0);
}

void SignUpPrompt::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<SignUpPrompt>("SignUpPrompt"))
        .Field("m_PlatformText", &SignUpPrompt::m_PlatformText)
        .Field("m_FacebookText", &SignUpPrompt::m_FacebookText)
        .Field("m_ConnectionScreen", &SignUpPrompt::m_ConnectionScreen)
        .Field("m_ConnectionText", &SignUpPrompt::m_ConnectionText)
        .Field("m_GameCenterLabel", &SignUpPrompt::m_GameCenterLabel)
        .Field("m_PlatformIcon", &SignUpPrompt::m_PlatformIcon)
        .Field("m_GooglePlayIcon", &SignUpPrompt::m_GooglePlayIcon);
    using Registry = Engine::UI::EventMethodRegistry;
    // Handlers are registered under these strings, separately from the C++ names, so renaming a
    // method does not change the name it is looked up by.
    Registry::Register<SignUpPrompt>("OnFacebook", &SignUpPrompt::OnFacebook);
    Registry::Register<SignUpPrompt>("OnPlatform", &SignUpPrompt::OnPlatform);
    Registry::Register<SignUpPrompt>("Close", &SignUpPrompt::Close);
}
