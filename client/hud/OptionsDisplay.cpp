#include "hud/OptionsDisplay.h"

#include "boot/GameOptions.h"
#include "core/GameEvents/OfferEvents.h"
#include "hud/HudTuning.h"
#include "platform/HelpShiftManager.h"
#include "platform/vtganalytics/Corvid.h"
#include "platform/vtganalytics/Event.h"
#include "store/IAPManager.h"
#include "tutorials/TipsManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/Toggle.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
void Bind(const Engine::WeakRef<Toggle>& toggle, bool stored, std::function<void(bool)> handler)
{
    Toggle* live = toggle.Get();
    if (live == nullptr)
        return;
    live->On(stored);
    live->OnToggle().RemoveAllListeners();
    live->OnToggle().AddListener(std::move(handler));
}
} // namespace

void OptionsDisplay::Awake()
{
    // Writing the stored values back applies the buses' mute state.
    GameOptions::MusicOn(GameOptions::MusicOn());
    GameOptions::SoundOn(GameOptions::SoundOn());
}

void OptionsDisplay::OnPush(const ScreenInitInfo&)
{
    Bind(m_MusicToggle, GameOptions::MusicOn(), [this](bool on) { OnToggleMusic(on); });
    Bind(m_SoundToggle, GameOptions::SoundOn(), [this](bool on) { OnToggleSecond(on); });
    Bind(m_TipsToggle, GameOptions::TipsOn(), [this](bool on) { OnToggleTips(on); });
    if (Toggle* tips = m_TipsToggle.Get())
        if (Engine::Transform* row = tips->GetTransform()->GetParent())
            row->GetGameObject()->SetActive(TipsManager::ShowToggle());
    const bool messaging = HudTuning::GetBool("messaging", "Enabled");
    if (Engine::GameObject* inbox = m_InboxPanel.Get())
        inbox->SetActive(messaging);
    if (VerticalList* content = m_Content.Get())
        content->Reposition();
    if (Engine::GameObject* pip = m_InboxPip.Get())
        pip->SetActive(false);
    Unsubscribe();
    if (messaging)
    {
        m_UnreadHandle = EventManager::AddListener(this, &OptionsDisplay::OnUnreadMessageEvent);
        EventManager::Raise(GameEvents::CheckUnreadMessageEvent());
    }
}

void OptionsDisplay::OnPop()
{
    Unsubscribe();
}

void OptionsDisplay::OnDestroy()
{
    Unsubscribe();
    ScreenBase::OnDestroy();
}

void OptionsDisplay::Unsubscribe()
{
    EventManager::RemoveListener(m_UnreadHandle);
    m_UnreadHandle = {};
}

void OptionsDisplay::OnUnreadMessageEvent(const GameEvents::UnreadMessageEvent& e)
{
    if (Engine::GameObject* pip = m_InboxPip.Get())
        pip->SetActive(e.message_count > 0);
}

void OptionsDisplay::OnToggleMusic(bool on)
{
    GameOptions::MusicOn(on);
}

void OptionsDisplay::OnToggleSecond(bool on)
{
    GameOptions::SoundOn(on);
}

void OptionsDisplay::OnToggleTips(bool on)
{
    GameOptions::TipsOn(on);
}

void OptionsDisplay::OnNeedHelp()
{
    HelpShiftManager::ShowFAQ();
}

bool OptionsDisplay::IsSecureAddress(const std::string& address)
{
    static constexpr std::string_view SCHEME = "https://";
    if (address.size() <= SCHEME.size())
        return false;
    for (std::size_t i = 0; i < SCHEME.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != SCHEME[i])
            return false;
    const char host = address[SCHEME.size()];
    const bool control = std::any_of(address.begin(), address.end(),
                                     [](unsigned char c) { return std::iscntrl(c) != 0 || c == ' '; });
    return !control && host != '/' && host != '.' && host != ':' && host != '@';
}

void OptionsDisplay::OpenLink(const std::string& textID)
{
    const std::string address = LocalizationManager::Get(textID);
    if (!IsSecureAddress(address))
    {
        Engine::Debug::LogWarning("Options: the link " + textID +
                                  " is not an https address and is not opened: \"" + address + "\"");
        return;
    }
    Engine::Application::OpenURL(address);
}

void OptionsDisplay::OnPrivacy()
{
    OpenLink(m_PrivacyURL);
}

void OptionsDisplay::OnTerms()
{
    OpenLink(m_TermsURL);
}

void OptionsDisplay::OnRestorePurchases()
{
    if (IAPManager* store = Engine::FindObjectOfType<IAPManager>())
        store->Restore();
    else
        Engine::Debug::LogWarning("Options: no store manager; nothing to restore");
}

void OptionsDisplay::OnCloudSaveOpened()
{
    VTGAnalytics::Corvid::uiView("cloud-save-settings", 1).record();
}

void OptionsDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<OptionsDisplay>("OptionsDisplay"))
        .Field("m_MusicToggle", &OptionsDisplay::m_MusicToggle)
        .Field("m_SoundToggle", &OptionsDisplay::m_SoundToggle)
        .Field("m_TipsToggle", &OptionsDisplay::m_TipsToggle)
        .Field("m_Content", &OptionsDisplay::m_Content)
        .Field("m_InboxPanel", &OptionsDisplay::m_InboxPanel)
        .Field("m_InboxPip", &OptionsDisplay::m_InboxPip)
        .Field("m_ScrollSpeed", &OptionsDisplay::m_ScrollSpeed)
        .Field("m_PrivacyURL", &OptionsDisplay::m_PrivacyURL)
        .Field("m_TermsURL", &OptionsDisplay::m_TermsURL);
    using Registry = Engine::UI::EventMethodRegistry;
    Registry::Register<OptionsDisplay>("OnNeedHelp", &OptionsDisplay::OnNeedHelp);
    Registry::Register<OptionsDisplay>("OnPrivacy", &OptionsDisplay::OnPrivacy);
    Registry::Register<OptionsDisplay>("OnTerms", &OptionsDisplay::OnTerms);
    Registry::Register<OptionsDisplay>("OnRestorePurchases", &OptionsDisplay::OnRestorePurchases);
    Registry::Register<OptionsDisplay>("OnCloudSaveOpened", &OptionsDisplay::OnCloudSaveOpened);
    Registry::Register<OptionsDisplay>("Close", &OptionsDisplay::Close);
}
