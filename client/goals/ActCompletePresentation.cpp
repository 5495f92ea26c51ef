/*
 * Presents an act that has just been completed or started. OnPush reads the arguments and starts
 * the single routine m_Routine, and Present follows one of two paths. The completed path runs the
 * curtain, the map's celebration and the splash, then hands the rewards over in PushGacha without
 * closing this screen, so that an event can still restart it on the started path or cancel it. The
 * started path ends in PushActsScreen, which closes it. Waits for the curtain and the celebration
 * are bounded by m_MaxWaitTime, and OnPop undoes what the screen set up.
 */
#include "goals/ActCompletePresentation.h"

#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/SceneObjectExtension.h"
#include "core/StringExtension.h"
#include "goals/ActCelebration.h"
#include "goals/ActCelebrationReference.h"
#include "ui/CurtainAnimator.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace
{
// Resource path of the reward screen's ID object, through which PushGacha checks whether that
// screen is open.
constexpr const char* GACHA_SCREEN = "ui/ids/GachaScreen";
} // namespace

void ActCompletePresentation::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The screen starts transparent; each path raises the alpha when its splash is due.
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(0.0f);
    m_CurtainAnimated = false;
    m_IsStarted = false;
    m_DescForGacha.clear();
    m_RewardsList.clear();
    m_IsOptional = false;
    // Arguments go by position: started flag, description, reward list, optional flag. The pointer
    // form of any_cast answers null for another type, so a missing or mistyped argument keeps the
    // default set above. The match is exact: a description passed as a bare literal would be a
    // const char* and would be ignored.
    if (!screenInitInfo.empty())
        if (const auto* started = std::any_cast<bool>(&screenInitInfo[0]))
            m_IsStarted = *started;
    if (screenInitInfo.size() > 1)
        if (const auto* desc = std::any_cast<std::string>(&screenInitInfo[1]))
            m_DescForGacha = *desc;
    if (screenInitInfo.size() >= 3)
        if (const auto* rewards = std::any_cast<std::vector<std::string>>(&screenInitInfo[2]))
            m_RewardsList = *rewards;
    if (screenInitInfo.size() >= 4)
        if (const auto* optional = std::any_cast<bool>(&screenInitInfo[3]))
            m_IsOptional = *optional;
    if (Engine::GameObject* dim = m_DimScreen.Get())
        dim->SetActive(false);
    if (m_IsStarted)
    {
        // A started act without a description leaves the splash text as it was, but the
        // presentation still runs.
        if (!m_DescForGacha.empty())
        {
            m_DescForGacha = StringExtension::FormatSafe(m_DescForGacha, "");
            SetSplash("YOUVE_STARTED_ACT", m_DescForGacha);
        }
    }
    else
    {
        SetSplash("YOUVE_COMPLETED_ACT", m_DescForGacha);
    }
    StartPresent();
    // Clears handles from an earlier push, so that a second push without a pop does not answer
    // each event twice. The listeners capture this and must be gone before the screen is.
    RemoveListeners();
    m_Handles.push_back(EventManager::AddListener<GameEvents::ActStartedViewPresentationEvent>(
        EventManager::EventDelegate<GameEvents::ActStartedViewPresentationEvent>(
            [this](const GameEvents::ActStartedViewPresentationEvent& e) { OnActStarted(e.m_desc); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ActStartedCancelPresentationEvent>(
        EventManager::EventDelegate<GameEvents::ActStartedCancelPresentationEvent>(
            [this](const GameEvents::ActStartedCancelPresentationEvent&) { OnActStartedCancelled(); })));
}

void ActCompletePresentation::SetSplash(const std::string& locID, const std::string& description)
{
    // The localized text is itself a format, and the description is filled into it.
    if (Engine::UI::Text* splash = m_SplashText.Get())
        splash->SetText(StringExtension::FormatSafe(LocalizationManager::Get(locID), description));
}

void ActCompletePresentation::StartPresent()
{
    // Stopping the old routine first keeps two presentations from driving the same curtain and
    // splash.
    if (m_Routine.IsRunning())
        StopCoroutine(m_Routine);
    m_Routine = StartCoroutine(Present());
}

Engine::Coroutine ActCompletePresentation::Present()
{
    // The flag is read when the routine runs, so callers set it before StartPresent.
    if (m_IsStarted)
        co_await PresentStarted();
    else
        co_await PresentCompleted();
}

Engine::Coroutine ActCompletePresentation::PresentCompleted()
{
    // Cleared before the curtain is triggered; clearing it later could wipe out a callback that
    // had already come.
    m_CurtainAnimated = false;
    // This path starts with a new curtain. m_Curtain is cleared along with the children, as
    // otherwise EnsureCurtain could hand back the one being destroyed.
    if (Engine::GameObject* container = m_CurtainContainer.Get())
        SceneObjectExtension::DestroyChildren(container);
    m_Curtain = nullptr;
    if (CurtainAnimator* curtain = EnsureCurtain())
        curtain->Trigger([this] { OnCurtainAnimEnded(); }, true);
    if (::UIRegister* reg = UIRegister())
        reg->PlayEvent(CELEBRATE_IN);

    // The celebration of the map, when one is registered; a bounded wait.
    const ActCelebrationReference* holder = m_ActCelebrationReference.Get();
    if (ActCelebration* celebration = holder != nullptr ? holder->Reference() : nullptr)
    {
        // Only the handle is used from here on, so the loop does not touch the celebration again
        // if its map goes away.
        const Engine::RoutineHandle routine = celebration->Play(nullptr);
        const float start = Engine::Time::GetTime();
        while (routine.IsRunning())
        {
            // On a timeout only the waiting ends; the celebration's routine is left running.
            // WaitForCurtain starts its own clock, so with a limit of 10 seconds the two waits
            // together can take about 20.
            if (Engine::Time::GetTime() - start > m_MaxWaitTime)
            {
                GameDebug::LogWarning("ActCompletePresentation: the act celebration did not end in time; the "
                                      "presentation goes on");
                break;
            }
            co_await Engine::NextFrame{};
        }
    }
    else
    {
        GameDebug::LogWarning("ActCompletePresentation: no act celebration in the map; the camera stays put");
    }
    co_await WaitForCurtain();
    co_await Engine::WaitForSeconds{m_DelayTime};

    // The splash stays hidden until the curtain has called back and the delay has passed. From
    // here the waits follow the in and out animations, and their times have to be at least as long
    // as the animations for these to be seen whole.
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(1.0f);
    if (UIAnimator* animator = ScreenAnimator())
        animator->PlayAnim(CELEBRATE_IN);
    co_await Engine::WaitForSeconds{m_CelebrationAnimInTime};
    if (UIAnimator* animator = ScreenAnimator())
        animator->PlayAnim(CELEBRATE_OUT);
    co_await Engine::WaitForSeconds{m_CelebrationAnimOutTime};

    if (CurtainAnimator* curtain = m_Curtain.Get())
        curtain->TriggerClosed();
    // The routine has ended by the time the reward screen answers, which may restart it.
    m_Routine = {};
    PushGacha();
}

Engine::Coroutine ActCompletePresentation::PresentStarted()
{
    m_CurtainAnimated = false;
    if (::UIRegister* reg = UIRegister())
        reg->PlayEvent(CELEBRATE_OUT);
    // Here the splash shows at once, before the curtain. EnsureCurtain reuses the curtain of a
    // completed presentation when it is still there.
    if (UIAnimator* animator = ScreenAnimator())
        animator->PlayAnim(CELEBRATE_IN);
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(1.0f);
    if (CurtainAnimator* curtain = EnsureCurtain())
        curtain->Trigger([this] { OnCurtainAnimEnded(); }, false);
    if (::UIRegister* reg = UIRegister())
        reg->PlayEvent(ACT_BEGIN);
    co_await WaitForCurtain();
    co_await Engine::WaitForSeconds{m_DelayTime};
    if (UIAnimator* animator = ScreenAnimator())
        animator->PlayAnim(CELEBRATE_OUT);
    co_await Engine::WaitForSeconds{m_CelebrationAnimOutTime};
    // Cleared before PushActsScreen closes the screen, so that an OnPop reached from there does
    // not try to stop the routine it is called from.
    m_Routine = {};
    PushActsScreen();
}

Engine::Coroutine ActCompletePresentation::WaitForCurtain()
{
    if (m_Curtain.Get() == nullptr)
    {
        GameDebug::LogWarning("ActCompletePresentation: no curtain; the presentation does not wait for it");
        co_return;
    }
    const float start = Engine::Time::GetTime();
    // The flag is tested before the first wait, so a curtain that has already called back costs no
    // frame.
    while (!m_CurtainAnimated)
    {
        if (Engine::Time::GetTime() - start > m_MaxWaitTime)
        {
            GameDebug::LogWarning("ActCompletePresentation: the curtain did not call back in time; the "
                                  "presentation goes on");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// Answers the live curtain or makes one from the prefab, and null when that fails. Callers test
// for null, and WaitForCurtain then returns without waiting.
CurtainAnimator* ActCompletePresentation::EnsureCurtain()
{
    if (CurtainAnimator* curtain = m_Curtain.Get())
        return curtain;
    Engine::GameObject* prefab = m_CurtainPrefab.Get();
    if (prefab == nullptr)
        return nullptr;
    Engine::GameObject* container = m_CurtainContainer.Get();
    // Without a container the copy goes under this screen's own transform.
    Engine::GameObject* copy =
        Engine::Instantiate(prefab, container != nullptr ? container->GetTransform() : GetTransform());
    CurtainAnimator* curtain = copy != nullptr ? copy->GetComponent<CurtainAnimator>() : nullptr;
    if (curtain == nullptr)
    {
        GameDebug::LogWarning("ActCompletePresentation: the curtain template has no CurtainAnimator");
        // The useless copy is destroyed here, since m_Curtain was not set and DestroyCurtain would
        // not find it.
        if (copy != nullptr)
            Engine::Destroy(copy);
        return nullptr;
    }
    m_Curtain = curtain;
    return curtain;
}

void ActCompletePresentation::DestroyCurtain()
{
    // Destroys the whole object and not just the animator component.
    if (CurtainAnimator* curtain = m_Curtain.Get())
        Engine::Destroy(curtain->GetGameObject());
    m_Curtain = nullptr;
}

void ActCompletePresentation::PushGacha()
{
    const ActCelebrationReference* holder = m_ActCelebrationReference.Get();
    // The camera is released before the rewards are raised. The reference is read anew, since the
    // map may have changed during the waits.
    if (ActCelebration* celebration = holder != nullptr ? holder->Reference() : nullptr)
        celebration->Stop();
    EventManager::Raise(
        GameEvents::GachaPresentationEvent(m_RewardsList, false, false, std::string(), m_DescForGacha));
    // The reward screen reports the presentation's end when it closes; when none took the rewards (or the
    // description is empty, so that its close reports nothing), the end is reported here.
    auto* gacha = Engine::Resources::Load<ScreenIDObject>(GACHA_SCREEN);
    ScreenBase* screen = gacha != nullptr ? gacha->ScreenReference() : nullptr;
    // The test runs straight after the event, so a reward screen counts only if it is already
    // active by then. Exactly one side should report the end: this branch does so only when that
    // screen will not.
    if (screen == nullptr || !screen->GetGameObject()->GetActiveInHierarchy() || m_DescForGacha.empty())
    {
        GameDebug::LogWarning("ActCompletePresentation: no reward screen reports the act's end; it is "
                              "reported now");
        EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    }
}

void ActCompletePresentation::PushActsScreen()
{
    if (ScreenIDObject* goals = m_GoalsDisplayID.Get())
    {
        // Raised before the goals screen is shown, so listeners have refreshed by the time it
        // opens. Without a goals screen neither happens, and this screen just closes.
        EventManager::Raise(GameEvents::ActsRefreshedEvent());
        goals->ShowNew(true);
    }
    Close();
}

// Turns the open screen over to the started path, usually after the rewards. The flag and the
// texts are set before StartPresent, which stops a routine that is still running.
void ActCompletePresentation::OnActStarted(const std::string& description)
{
    m_IsStarted = true;
    m_DescForGacha = StringExtension::FormatSafe(description, "");
    SetSplash("YOUVE_STARTED_ACT", m_DescForGacha);
    StartPresent();
}

void ActCompletePresentation::OnActStartedCancelled()
{
    // Hides the curtain at once; destroying it is left to OnPop.
    if (CurtainAnimator* curtain = m_Curtain.Get())
        curtain->GetGameObject()->SetActive(false);
    Close();
}

void ActCompletePresentation::RemoveListeners()
{
    // Called on push, pop and destruction. Clearing the list makes a repeated call harmless.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        if (handle.IsValid())
            handle.Remove();
    m_Handles.clear();
}

void ActCompletePresentation::OnPop()
{
    // The routine is stopped before the curtain is destroyed, so it cannot go on to use it or open
    // another screen after the pop.
    if (m_Routine.IsRunning())
        StopCoroutine(m_Routine);
    m_Routine = {};
    DestroyCurtain();
    RemoveListeners();
    ScreenBase::OnPop();
}

void ActCompletePresentation::OnDestroy()
{
    // Only drops the reference; the object itself is destroyed in OnPop.
    m_Curtain = nullptr;
    RemoveListeners();
    ScreenBase::OnDestroy();
}

void ActCompletePresentation::RegisterType()
{
    // The reference the screen's layout names, also where no map scene's types are known.
    Engine::ComponentRegistry::RegisterAsset<ActCelebrationReference>("ActCelebrationReference");
    // RegisterScreenFields adds the fields shared by screens and passes the builder on. The times
    // registered here are the waits of the two paths, so they can be set without touching the
    // code.
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<ActCompletePresentation>("ActCompletePresentation"))
        .Field("m_ActCelebrationReference", &ActCompletePresentation::m_ActCelebrationReference)
        .Field("m_CanvasGroup", &ActCompletePresentation::m_CanvasGroup)
        .Field("m_SplashText", &ActCompletePresentation::m_SplashText)
        .Field("m_DimScreen", &ActCompletePresentation::m_DimScreen)
        .Field("m_GoalsDisplayID", &ActCompletePresentation::m_GoalsDisplayID)
        .Field("m_CurtainContainer", &ActCompletePresentation::m_CurtainContainer)
        .Field("m_CurtainPrefab", &ActCompletePresentation::m_CurtainPrefab)
        .Field("m_DelayTime", &ActCompletePresentation::m_DelayTime)
        .Field("m_CelebrationAnimInTime", &ActCompletePresentation::m_CelebrationAnimInTime)
        .Field("m_CelebrationAnimOutTime", &ActCompletePresentation::m_CelebrationAnimOutTime)
        .Field("m_MaxWaitTime", &ActCompletePresentation::m_MaxWaitTime);
}

// Null before the first curtain is made and after it has been destroyed.
CurtainAnimator* ActCompletePresentation::Curtain() const
{
    return m_Curtain.Get();
}
