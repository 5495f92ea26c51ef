/*
 * Waits for tuned conditions after a boot, pushes itself as a screen when one set is met, and
 * walks the player from a question page to a rating or support page. The two boot events lead to
 * OnBootComplete, which arms the sets; a met set calls OnShowConditionsMet, which checks the
 * stored preferences before pushing. OnPush starts at the question page, the answers move on
 * through ShowSubscreen, and the closing buttons go through CloseAndReport, so analytics hears of
 * a choice once. OnPopOut then adds to the display count that later pushes are checked against.
 */
#include "offers/RateUsPrompt.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "platform/AnalyticsManager.h"
#include "platform/HelpShiftManager.h"
#include "platform/LinkPolicy.h"
#include "tuning/UnlockConditions.h"
#include "ui/LocToText.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Application.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/Sprite.h"

RateUsPrompt::RateUsPrompt() = default;
RateUsPrompt::~RateUsPrompt() = default;

void RateUsPrompt::Awake()
{
    // The handles are kept because OnDestroy needs them to remove listeners bound to this object.
    m_Handles.push_back(EventManager::AddListener(this, &RateUsPrompt::OnPostOfflineEarnings));
    m_Handles.push_back(EventManager::AddListener(this, &RateUsPrompt::OnWarmBootComplete));
}

void RateUsPrompt::OnDestroy()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // The armed conditions are cleared explicitly before the map itself goes, as OnBootComplete
    // does when it arms again.
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    m_DisplayConditions.reset();
    ScreenBase::OnDestroy();
}

void RateUsPrompt::OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&)
{
    OnBootComplete();
}

void RateUsPrompt::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    OnBootComplete();
}

void RateUsPrompt::OnBootComplete()
{
    // Each boot event arms the sets from the start, so those armed earlier are cleared first;
    // otherwise one condition could fire twice.
    if (m_DisplayConditions != nullptr)
        UnlockConditions<std::string>::ClearAll(*m_DisplayConditions);
    m_DisplayConditions = std::make_unique<Sets>();
    const QSDK::JSONNode sets = GameManager::GetTuning("game").Get({"UnlockConditions", TARGET_PREFIX});
    // Without an array the maximum is 0, and a display count of 0 already reaches it, so the
    // prompt cannot appear.
    m_maxTriggerCount = sets != nullptr && sets.IsArray() ? static_cast<int>(sets.GetChildCount()) : 0;
    // The callback holds a weak reference, so a set that fires after the prompt is gone does
    // nothing.
    const Engine::WeakRef<RateUsPrompt> self = this;
    UnlockConditions<std::string>::ArmNumbered(*m_DisplayConditions, sets, TARGET_PREFIX,
                                               [self](const std::string& id)
                                               {
                                                   if (RateUsPrompt* prompt = self.Get())
                                                       prompt->OnShowConditionsMet(id);
                                               });
}

void RateUsPrompt::OnShowConditionsMet(const std::string& id)
{
    if (m_DisplayConditions == nullptr)
    {
        Engine::Debug::LogError("Could not launch screen: " + id);
        return;
    }
    // The set is dropped before the preference checks, so it is spent even when no push follows;
    // the next boot event arms it again.
    UnlockConditions<std::string>::Drop(*m_DisplayConditions, id);
    // An integer of another type reads as missing (0).
    if (Engine::PlayerPrefs::GetInt(RATE_US_RATE, 0) != 0)
        return;
    // With 3 sets, stored counts of 0, 1 and 2 let the prompt through and 3 stops it.
    if (Engine::PlayerPrefs::GetInt(RATE_US_DISPLAY_COUNT, 0) >= m_maxTriggerCount)
        return;
    ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr && ScreenID() != nullptr)
        screens->PushWithWait(ScreenID(), {});
}

void RateUsPrompt::SetButtonsShown(const RateUsSubscreen& subscreen, bool shown)
{
    for (const Engine::WeakRef<Engine::GameObject>& button : subscreen.ActiveButtons)
        if (Engine::GameObject* object = button.Get())
            object->SetActive(shown);
}

void RateUsPrompt::OnPush(const ScreenInitInfo&)
{
    // Buttons of the two later pages may still be visible from the scene or an earlier showing;
    // the question page's are shown just below.
    SetButtonsShown(m_RateUsSubscreen, false);
    SetButtonsShown(m_SupportSubscreen, false);
    m_currentSubscreen = nullptr;
    ShowSubscreen(&m_IntroSubscreen);
}

void RateUsPrompt::ShowSubscreen(RateUsSubscreen* subscreen)
{
    // The old page's buttons go off before the new page's come on, so a button listed by both ends
    // up visible.
    if (m_currentSubscreen != nullptr)
        SetButtonsShown(*m_currentSubscreen, false);
    m_currentSubscreen = subscreen;
    if (subscreen == nullptr)
        return;
    // A page without a sprite keeps the picture already shown.
    if (Engine::UI::Image* image = m_ExecImage.Get(); image != nullptr && subscreen->ExecSprite.Get() != nullptr)
        image->SetSprite(subscreen->ExecSprite.Get());
    if (LocToText* text = m_DescriptionText.Get())
        text->SetTextById(subscreen->DescriptionId);
    SetButtonsShown(*subscreen, true);
}

void RateUsPrompt::OnEnjoying()
{
    ShowSubscreen(&m_RateUsSubscreen);
    AnalyticsManager::UserLikeGame(true);
}

void RateUsPrompt::OnNotEnjoying()
{
    ShowSubscreen(&m_SupportSubscreen);
    AnalyticsManager::UserLikeGame(false);
}

bool RateUsPrompt::CloseAndReport(bool rated)
{
    if (!CanClose())
        return false;
    ScreenBase::Close();
    AnalyticsManager::OnRatingsPrompt(rated);
    return true;
}

void RateUsPrompt::OnRateUs()
{
    // Tested ahead of CloseAndReport's own test, because a tap during the pop must neither store
    // the choice nor open the link.
    if (!CanClose())
        return;
    Engine::PlayerPrefs::SetInt(RATE_US_RATE, 1);
    CloseAndReport(true);
    const std::string url = GameManager::GetRatingsURL();
    if (LinkPolicy::CanOpen(url, "the rate-us store page"))
        Engine::Application::OpenURL(url);
}

void RateUsPrompt::OnRequestSupport()
{
    HelpShiftManager::ShowFAQ();
}

void RateUsPrompt::OnRemindLater()
{
    if (!CanClose())
        return;
    Engine::PlayerPrefs::SetInt(RATE_US_REMIND_LATER, 1);
    CloseAndReport(false);
}

// Closing through this override is reported as not rated, and unlike OnRemindLater it stores no
// preference.
void RateUsPrompt::Close()
{
    CloseAndReport(false);
}

void RateUsPrompt::OnPopOut()
{
    ScreenBase::OnPopOut();
    Engine::PlayerPrefs::SetInt(RATE_US_DISPLAY_COUNT, Engine::PlayerPrefs::GetInt(RATE_US_DISPLAY_COUNT, 0) + 1);
    EventManager::Raise(GameEvents::PlayerPrefsUpdated());
}

void RateUsPrompt::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<RateUsSubscreen>("RateUsPrompt.RateUsSubscreen")
        .Field("ExecSprite", &RateUsSubscreen::ExecSprite)
        .Field("DescriptionId", &RateUsSubscreen::DescriptionId)
        .Field("ActiveButtons", &RateUsSubscreen::ActiveButtons);
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<RateUsPrompt>("RateUsPrompt"))
        .Field("m_IntroSubscreen", &RateUsPrompt::m_IntroSubscreen)
        .Field("m_SupportSubscreen", &RateUsPrompt::m_SupportSubscreen)
        .Field("m_RateUsSubscreen", &RateUsPrompt::m_RateUsSubscreen)
        .Field("m_DescriptionText", &RateUsPrompt::m_DescriptionText)
        .Field("m_ExecImage", &RateUsPrompt::m_ExecImage);
    using Registry = Engine::UI::EventMethodRegistry;
    Registry::Register<RateUsPrompt>("OnEnjoying", &RateUsPrompt::OnEnjoying);
    Registry::Register<RateUsPrompt>("OnNotEnjoying", &RateUsPrompt::OnNotEnjoying);
    Registry::Register<RateUsPrompt>("OnRateUs", &RateUsPrompt::OnRateUs);
    Registry::Register<RateUsPrompt>("OnRequestSupport", &RateUsPrompt::OnRequestSupport);
    Registry::Register<RateUsPrompt>("OnRemindLater", &RateUsPrompt::OnRemindLater);
    Registry::Register<RateUsPrompt>("Close", &RateUsPrompt::Close);
}
