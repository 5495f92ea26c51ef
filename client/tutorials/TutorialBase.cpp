/*
 * Runs a tutorial as one coroutine: OnPush loads the steps and starts DoTutorial, which loops
 * until CurrentStep() answers null. Each pass goes through DoStep or a custom routine, and an
 * ordinary step ends in DoPopup, which pushes the speech popup and moves m_CurrentStep on once the
 * popup lets go. The waits for UI and scene events share m_ContinueFlag, so only one of them may
 * be under way at a time. Push, Pop and the released waits pass the touch-lock keys on to one
 * another, so a change to one must keep the others' locks and releases paired.
 */
#include "tutorials/TutorialBase.h"

#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "platform/AnalyticsManager.h"
#include "simulation/SimManager.h"
#include "simulation/WorldRepopulator.h"
#include "tuning/detail/Documents.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/ICameraFocus.h"

#include "core/EventManager.h"
#include "core/GameEvents/CameraEvents.h"
#include "core/GameEvents/SimulationEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace
{
// Being [[noreturn]], it lets the bool methods below end without a return statement.
[[noreturn]] void NotSupported(const char* operation)
{
    throw std::logic_error(std::string("TutorialBase::") + operation +
                           " is not supported on a tutorial screen");
}
} // namespace

// ---- the screen --------------------------------------------------------------------------------

void TutorialBase::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The run's state starts afresh, so nothing is carried over from an earlier push of the same
    // screen.
    m_CurrentStep = 0;
    m_InReleasedWait = false;
    m_ContinueFlag = false;
    m_CompleteFlag = false;
    if (TutorialPopup* popup = m_TutorialPopup.Get())
        popup->SetReference(this);
    // Only the first init entry is read; with no entries the id is the empty string.
    m_TutorialID =
        screenInitInfo.empty() ? std::string() : ScreenInitInfoReader::Text(screenInitInfo.front());
    m_Steps.clear();
    QSDK::JSONNode tutorial = TutorialManager::GetTutorialTuning(m_TutorialID);
    QSDK::JSONNode steps = tutorial.Get(STEPS);
    if (tutorial.HasKey(STEPS) && !steps.IsArray())
        Engine::Debug::LogWarning("Tutorial " + m_TutorialID +
                                  ": \"Steps\" is no list; the tutorial has no steps");
    // Anything but a list counts as no steps, so DoTutorial finds no current step and closes the
    // screen straight away.
    const std::int64_t count = steps.IsArray() ? steps.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
        m_Steps.emplace_back(steps.Get(i), TutorialStep::Context{m_TutorialID, static_cast<int>(i)});
    QSDK::JSONNode fullScreenFade = tutorial.Get(FULL_SCREEN_FADE);
    ::Fade* fade = m_Fade.Get();
    // The swap needs both the fade and the full-screen image; if either is absent the fade keeps
    // its usual image.
    if (fullScreenFade.IsBool() && fullScreenFade.GetBool() && fade != nullptr &&
        m_FullScreenFade.Get() != nullptr)
    {
        // The usual image is switched off, not its object: it may share its object with the fade.
        if (Engine::UI::Image* current = fade->FadeImage();
            current != nullptr && current != m_FullScreenFade.Get())
            current->SetEnabled(false);
        Engine::UI::Image* fullScreen = m_FullScreenFade.Get();
        fade->FadeImage(fullScreen);
        fullScreen->SetEnabled(true);
        fullScreen->GetGameObject()->SetActive(true);
    }
    // Started last, because the run reads the steps and flags set above.
    StartCoroutine(DoTutorial());
}

void TutorialBase::OnPop()
{
    if (TutorialPopup* popup = m_TutorialPopup.Get())
        popup->UnsetReference();
}

void TutorialBase::OnPopOut()
{
    // The flag is set when a step has already marked the tutorial, so this covers tutorials whose
    // steps never did, including a run cut short before its marking step.
    if (!m_CompleteFlag)
        TutorialManager::Instance().MarkTutorialComplete(m_TutorialID);
    // DoTutorial unlocks panning when it runs out of steps; this also covers a screen popped in
    // the middle of a run.
    LockPanning(false);
}

void TutorialBase::Start()
{
    // Held until a popup has pushed in; a popup that pushed in before this first frame has released
    // it already, and locking it now would leave that popup's button out of reach.
    const TutorialPopup* popup = m_TutorialPopup.Get();
    if (popup != nullptr && popup->IsPushed() && !popup->IsTransitioning())
        return;
    // A first step that lets the player act has released it on purpose.
    if (m_InReleasedWait)
        return;
    // If the popup is still moving in, the lock taken here is released together with "TutorialIn"
    // by the callback in Push.
    TouchBlockerLock(TUTORIAL);
}

void TutorialBase::OnAndroidBack()
{
    // The back button is swallowed while touches are blocked, so it cannot dismiss a popup that is
    // moving or get in between two popups.
    const ::TouchBlocker* blocker = m_TouchBlocker.Get();
    if (blocker != nullptr && blocker->Active())
        return;
    if (TutorialPopup* popup = m_TutorialPopup.Get())
        popup->OnAndroidBack();
}

// ---- the popup's handler -----------------------------------------------------------------------

ScreenBase* TutorialBase::ActiveScreen() const
{
    // The popup is returned whether or not it is pushed at the moment.
    return m_TutorialPopup.Get();
}

TouchBlocker* TutorialBase::TouchBlocker() const
{
    return m_TouchBlocker.Get();
}

// The handler has one fixed popup, so there is nothing to find or create by screen id. This method
// and the three after it throw std::logic_error when called.
bool TutorialBase::IsHandlerFor(const ScreenIDObject*) const
{
    NotSupported("IsHandlerFor");
}

void TutorialBase::InstantiateScreen(ScreenIDObject*)
{
    NotSupported("InstantiateScreen");
}

bool TutorialBase::PushOver(IScreenPushBackInitializer*, ScreenIDObject*, ScreenInitInfo)
{
    NotSupported("PushOver");
}

bool TutorialBase::Push(ScreenIDObject*, bool, ScreenInitInfo)
{
    NotSupported("Push");
}

bool TutorialBase::Push(ScreenIDObject*, ScreenInitInfo screenInitInfo)
{
    // The screen id is ignored, since only one popup can be meant.
    return Push(std::move(screenInitInfo));
}

bool TutorialBase::Push(ScreenInitInfo screenInitInfo)
{
    TutorialPopup* popup = m_TutorialPopup.Get();
    if (popup == nullptr)
        return false;
    // Locked before the popup is told to push, so the key is already held whenever the callback
    // releases it.
    TouchBlockerLock(TUTORIAL_IN);
    // The callback may come after this screen is destroyed, so it holds the screen weakly and then
    // does nothing.
    Engine::WeakRef<TutorialBase> self(this);
    popup->Push(
        [self](ScreenBase*)
        {
            if (TutorialBase* tutorial = self.Get())
            {
                tutorial->TouchBlockerRelease(TUTORIAL_IN);
                // This ends the lock held since Start, the last dismissal or a released wait; from
                // here the player can reach the popup.
                tutorial->TouchBlockerRelease(TUTORIAL);
            }
        },
        false, screenInitInfo);
    const TutorialStep* step = CurrentStep();
    FadeToggle(step != nullptr && step->ShouldShowFade());
    return true;
}

bool TutorialBase::Pop(ScreenBase*)
{
    TutorialPopup* popup = m_TutorialPopup.Get();
    if (popup == nullptr)
        return false;
    // Two keys overlap here: "TutorialOut" covers the popup's way out, while "Tutorial", locked
    // below, stays on after it and keeps touches blocked until the next popup is in or a released
    // wait begins.
    TouchBlockerLock(TUTORIAL_OUT);
    Engine::WeakRef<TutorialBase> self(this);
    popup->Pop(
        [self](ScreenBase*)
        {
            if (TutorialBase* tutorial = self.Get())
                tutorial->TouchBlockerRelease(TUTORIAL_OUT);
        },
        false);
    TouchBlockerLock(TUTORIAL);
    // DoPopup moves the index on only after its wait, so m_CurrentStep still names the dismissed
    // step and the fade is taken from the one after it. After the last step there is none, and the
    // fade goes off.
    const TutorialStep* next = NextStep();
    FadeToggle(next != nullptr && next->ShouldShowFade());
    return true;
}

// ---- parts -------------------------------------------------------------------------------------

Fade* TutorialBase::GetFade() const
{
    return m_Fade.Get();
}

TutorialPopup* TutorialBase::GetTutorialPopup() const
{
    return m_TutorialPopup.Get();
}

UIRegistry* TutorialBase::GetUIRegistry() const
{
    return m_UIRegistry.Get();
}

CameraHandler* TutorialBase::GetCameraHandler() const
{
    // Both the reference component and the handler it points to may be absent, so callers must
    // check for null.
    const CameraHandlerReference* reference = m_CameraHandlerReference.Get();
    return reference != nullptr ? reference->Reference() : nullptr;
}

void TutorialBase::SetParts(::Fade* fade, ::TouchBlocker* touchBlocker, TutorialPopup* popup,
                            UIRegistry* registry, CameraHandlerReference* camera,
                            Engine::UI::Image* fullScreenFade)
{
    m_Fade = fade;
    m_TouchBlocker = touchBlocker;
    m_TutorialPopup = popup;
    m_UIRegistry = registry;
    m_CameraHandlerReference = camera;
    m_FullScreenFade = fullScreenFade;
}

// ---- steps -------------------------------------------------------------------------------------

const TutorialStep* TutorialBase::CurrentStep() const
{
    // Null past the end is what tells DoTutorial to finish. The pointer leads into m_Steps and
    // holds only until OnPush rebuilds the list.
    if (m_CurrentStep < 0 || m_CurrentStep >= static_cast<int>(m_Steps.size()))
        return nullptr;
    return &m_Steps[static_cast<std::size_t>(m_CurrentStep)];
}

const TutorialStep* TutorialBase::PreviousStep() const
{
    if (m_Steps.empty())
        return nullptr;
    // Clamped at both ends: with 3 steps, index 0 gives step 0, index 2 gives step 1, and index 3,
    // just past the end, gives step 2. The last step can thus still be reported after the index
    // has left the list.
    const int index =
        m_CurrentStep <= 0 ? 0 : std::min<int>(m_CurrentStep - 1, static_cast<int>(m_Steps.size()) - 1);
    return &m_Steps[static_cast<std::size_t>(index)];
}

const TutorialStep* TutorialBase::NextStep() const
{
    const int index = m_CurrentStep + 1;
    if (index < 0 || index >= static_cast<int>(m_Steps.size()))
        return nullptr;
    return &m_Steps[static_cast<std::size_t>(index)];
}

std::string TutorialBase::Describe() const
{
    // Past the last step there is no name to give, and the text stops after the index.
    const TutorialStep* step = CurrentStep();
    return "Tutorial " + m_TutorialID + " step " + std::to_string(m_CurrentStep) +
           (step != nullptr ? " \"" + step->Name() + "\"" : std::string());
}

void TutorialBase::SetToSkipStep(bool force)
{
    const TutorialStep* current = CurrentStep();
    // A blank target is treated like a missing one.
    if (force || current == nullptr || TuningDetail::IsBlank(current->SkipToStep()))
    {
        ++m_CurrentStep;
        return;
    }
    const std::string& target = current->SkipToStep();
    // Counts the steps after the current one up to and including the target. With steps A, B, C,
    // D, current B (index 1) and target D, C makes it 1 and D makes it 2, so the index becomes 3.
    // A target at or before the current step is met while the count is still 0.
    int counter = 0;
    bool currentFound = false;
    bool targetFound = false;
    for (const TutorialStep& step : m_Steps)
    {
        if (step.Name() == current->Name())
            currentFound = true;
        else if (currentFound)
            ++counter;
        if (step.Name() == target)
        {
            targetFound = true;
            break;
        }
    }
    // An unknown name moves one step on without a log line.
    if (!targetFound)
    {
        ++m_CurrentStep;
        return;
    }
    if (counter == 0)
    {
        // The jump would land on this step again, and the run would repeat it for ever.
        Engine::Debug::LogError(Describe() + ": \"SkipToStep\" \"" + target +
                                "\" is not a later step; the tutorial goes on with the next step");
        ++m_CurrentStep;
        return;
    }
    m_CurrentStep += counter;
}

// ---- the run -----------------------------------------------------------------------------------

const TutorialBase::CustomStepTable& TutorialBase::CustomSteps() const
{
    // Built on first use and shared by all instances, which is why each routine receives its
    // tutorial as an argument.
    static const CustomStepTable table = {
        {"TriggerVIP", [](TutorialBase& tutorial) { return tutorial.TriggerVIP(); }},
    };
    return table;
}

Engine::Coroutine TutorialBase::DoTutorial()
{
    // Panning stays locked for the whole run, across the waits and between the steps.
    LockPanning(true);
    while (true)
    {
        const TutorialStep* step = CurrentStep();
        if (step == nullptr)
        {
            LockPanning(false);
            Close();
            co_return;
        }
        // Read before the step runs, because the routine moves m_CurrentStep on; the saved index
        // shows afterwards whether it did.
        const bool markComplete = step->MarkComplete();
        const std::string customStep = step->CustomStep();
        const int index = m_CurrentStep;
        if (TuningDetail::IsBlank(customStep))
        {
            co_await DoStep();
        }
        else
        {
            const CustomStepTable& table = CustomSteps();
            auto routine = table.find(customStep);
            if (routine != table.end())
            {
                // A custom routine takes the place of DoStep, so it must call DoStep itself if it
                // wants the ordinary waits and popup.
                co_await routine->second(*this);
            }
            else
            {
                Engine::Debug::LogError(Describe() + ": the custom step \"" + customStep +
                                        "\" is no step of this tutorial; the ordinary step runs");
                co_await DoStep();
            }
        }
        if (m_CurrentStep == index)
        {
            // A step routine that left the index where it was would run again for ever.
            Engine::Debug::LogError(Describe() +
                                    ": the step did not move on; the tutorial goes on with the next step");
            ++m_CurrentStep;
        }
        const TutorialStep* reported = PreviousStep();
        // The index has already moved, so the finished step is one back: after step 0 the index is
        // 1, and 0 is reported with the name of step 0.
        AnalyticsManager::FTUEStep(m_CurrentStep - 1, m_TutorialID,
                                   reported != nullptr ? reported->Name() : "",
                                   TutorialManager::TutorialLabel());
        // Marked only once the step is over. Later steps still run, and the flag keeps OnPopOut
        // from marking the tutorial a second time.
        if (markComplete)
        {
            TutorialManager::Instance().MarkTutorialComplete(m_TutorialID);
            m_CompleteFlag = true;
        }
    }
}

Engine::Coroutine TutorialBase::DoStep()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    // The step list does not change during a run, so the step is copied only for safety of reading
    // after waits.
    const TutorialStep step = *current;
    // A skipped step has no waits, no reward and no popup, but DoTutorial still reports it and
    // honours its completion mark.
    if (step.Skip())
    {
        ++m_CurrentStep;
        co_return;
    }
    // The waits run in this fixed order, and a step that sets several of them passes through each
    // in turn.
    if (step.WaitForScene())
        co_await WaitForScene();
    if (step.WaitForScreenPush())
        co_await WaitForUIEvent(ScreenBase::ON_PUSH, *step.WaitForScreenPush());
    if (step.WaitForScreenPop())
        co_await WaitForUIEvent(ScreenBase::ON_POP, *step.WaitForScreenPop());
    if (step.AllowPopup())
        co_await AllowPopup();
    // Starts the move without waiting for it; only a step that also sets WaitForCamera is held
    // until the camera rests.
    if (step.PanTo())
        PanCameraTo(*step.PanTo(), step.PanTime());
    // Must follow the pan: asked earlier, the camera would not yet be moving and the wait would
    // end at once.
    if (step.WaitForCamera())
        co_await WaitForCamera();
    // Granted before the popup is pushed, so the reward is already given while the popup speaks,
    // and also when DoPopup has to pass the step over.
    if (!TuningDetail::IsBlank(step.GrantReward()))
        TutorialManager::Instance().GrantTutorialReward(step.GrantReward());
    co_await DoPopup();
}

Engine::Coroutine TutorialBase::DoPopup()
{
    const TutorialStep* step = CurrentStep();
    if (step == nullptr)
        co_return;
    TutorialPopup* popup = m_TutorialPopup.Get();
    if (!step->PopupData() || popup == nullptr)
    {
        // Nothing would dismiss such a popup.
        Engine::Debug::LogError(
            Describe() +
            (popup == nullptr ? ": the tutorial screen has no popup" : ": the step has no \"Popup\"") +
            "; the step is passed over");
        ++m_CurrentStep;
        co_return;
    }
    Push(ScreenInitInfo{*step});
    // Held weakly, so a popup destroyed while it is shown ends the wait instead of being read
    // after its end.
    Engine::WeakRef<TutorialPopup> waited(popup);
    co_await Engine::WaitWhile{[waited]
                               {
                                   const TutorialPopup* shown = waited.Get();
                                   return shown != nullptr && shown->KeepWaiting();
                               }};
    // Moved on only now, since Push and Pop choose the fade by the index of the step being shown.
    ++m_CurrentStep;
}

// Key and path are taken by value, so the coroutine keeps its own copies for removing the listener
// after the wait.
Engine::Coroutine TutorialBase::WaitForUIEvent(AnimationKey eventKey, TutorialStep::RegistryPath path)
{
    // Cleared before the listener is added, so an event from an earlier wait cannot end this one.
    m_ContinueFlag = false;
    UIRegistry* registry = m_UIRegistry.Get();
    // Without a registry no event could ever arrive, so the wait returns at once and the step goes
    // on.
    if (registry == nullptr)
    {
        Engine::Debug::LogError(Describe() + ": the tutorial screen has no UI registry to wait on");
        co_return;
    }
    Engine::WeakRef<TutorialBase> self(this);
    auto listener = UIRegistry::MakeCallback(
        [self](Engine::Transform*)
        {
            if (TutorialBase* tutorial = self.Get())
                tutorial->m_ContinueFlag = true;
        });
    Engine::WeakRef<UIRegistry> weakRegistry(registry);
    registry->AddEvent(eventKey, path, listener);
    // Also ends when the screen is gone; the lines after it therefore use only locals, never
    // members.
    co_await Engine::WaitUntil{[self] { return self.Get() == nullptr || self.Get()->m_ContinueFlag; }};
    // The same listener object that was added is handed back, and the registry is looked up again
    // because it may have been destroyed during the wait.
    if (UIRegistry* still = weakRegistry.Get())
        still->RemoveEvent(eventKey, path, listener);
}

Engine::Coroutine TutorialBase::ReleasedWait(AnimationKey eventKey,
                                             std::optional<TutorialStep::RegistryPath> path, bool wait)
{
    TouchBlockerRelease(TUTORIAL);
    FadeToggle(false);
    m_ContinueFlag = false;
    // Set before the wait, so that Start, if it comes during this wait, does not lock the player
    // out again.
    m_InReleasedWait = true;
    if (wait && path)
        co_await WaitForUIEvent(eventKey, *path);
    m_InReleasedWait = false;
    // Looked up after the wait rather than held across it, so the fade matches the step that is
    // current now.
    const TutorialStep* step = CurrentStep();
    FadeToggle(step != nullptr && step->ShouldShowFade());
    TouchBlockerLock(TUTORIAL);
}

Engine::Coroutine TutorialBase::WaitForScene()
{
    m_ContinueFlag = false;
    Engine::WeakRef<TutorialBase> self(this);
    // The scene counts as ready when PostOfflineEarnings is raised. The listener only sets the
    // flag, and the coroutine goes on when its condition is next checked.
    EventManager::EventListenerHandle handle = EventManager::AddListener<GameEvents::PostOfflineEarnings>(
        EventManager::EventDelegate<GameEvents::PostOfflineEarnings>(
            [self](const GameEvents::PostOfflineEarnings&)
            {
                if (TutorialBase* tutorial = self.Get())
                    tutorial->m_ContinueFlag = true;
            }));
    co_await Engine::WaitUntil{[self] { return self.Get() == nullptr || self.Get()->m_ContinueFlag; }};
    // The listener belongs to this one wait; left in place, it would set m_ContinueFlag during
    // later waits and end them early.
    handle.Remove();
}

Engine::Coroutine TutorialBase::AllowPopup()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr || !current->AllowPopup())
        co_return;
    // Copied, because the step's fade setting is needed again after the wait.
    const TutorialStep step = *current;
    // Touches are let through and the fade taken off so the player can use the screen at the path;
    // both come back once it has popped.
    TouchBlockerRelease(TUTORIAL);
    FadeToggle(false);
    m_ContinueFlag = false;
    co_await WaitForUIEvent(ScreenBase::ON_POP, *step.AllowPopup());
    FadeToggle(step.ShouldShowFade());
    TouchBlockerLock(TUTORIAL);
}

void TutorialBase::PanCameraTo(const TutorialStep::RegistryPath& path, float time)
{
    UIRegistry* registry = m_UIRegistry.Get();
    // The path is checked before the object is fetched, so a path with nothing registered ends in
    // the warning below and not in a lookup.
    Engine::Transform* target =
        registry != nullptr && registry->HasObject(path) ? registry->GetObject(path) : nullptr;
    if (target == nullptr)
    {
        Engine::Debug::LogWarning(Describe() + ": nothing is registered at \"PanTo\" " +
                                  UIRegister::PathToString(path) + "; the camera stays");
        return;
    }
    // A target that knows how to focus itself takes precedence, and the step's zoom level is then
    // not passed on.
    if (auto* focus = target->GetGameObject()->GetComponent<ICameraFocus>())
    {
        focus->Focus(time);
        return;
    }
    const TutorialStep* step = CurrentStep();
    // Otherwise the camera is sent to the target's position by event, with the step's zoom, or 0
    // when there is no current step.
    EventManager::Raise(GameEvents::FocusCameraEvent(target->GetPosition(),
                                                     step != nullptr ? step->ZoomLevel() : 0.0f, time));
}

Engine::Coroutine TutorialBase::WaitForCamera()
{
    Engine::WeakRef<TutorialBase> self(this);
    co_await Engine::WaitWhile{[self]
                               {
                                   const TutorialBase* tutorial = self.Get();
                                   const CameraHandler* camera =
                                       tutorial != nullptr ? tutorial->GetCameraHandler() : nullptr;
                                   // The handler is fetched anew at each check; with no screen or
                                   // no camera there is nothing to wait for and the step goes on.
                                   return camera != nullptr && camera->IsLerping();
                               }};
}

Engine::Coroutine TutorialBase::TriggerVIP()
{
    // The ordinary step runs first and moves the index on, as a custom routine must; the VIP is
    // triggered only after its popup is done.
    co_await DoStep();
    if (SimManager* sim = SimManager::Instance())
        sim->TriggerVIP();
    // Reported even without a simulation, and before DoTutorial sends this step's own report.
    AnalyticsManager::FTUEComplete(TutorialManager::TutorialLabel());
}

// ---- locks and cleaning ------------------------------------------------------------------------

void TutorialBase::TouchBlockerLock(const std::string& key)
{
    // Locks go by key, so "Tutorial" can stay held while "TutorialIn" or "TutorialOut" comes and
    // goes. Without a blocker nothing happens.
    if (::TouchBlocker* blocker = m_TouchBlocker.Get())
        blocker->Lock(key);
}

void TutorialBase::TouchBlockerRelease(const std::string& key)
{
    if (::TouchBlocker* blocker = m_TouchBlocker.Get())
        blocker->Release(key);
}

void TutorialBase::FadeToggle(bool on)
{
    if (::Fade* fade = m_Fade.Get())
        fade->Toggle(on);
}

void TutorialBase::LockPanning(bool locked)
{
    if (CameraHandler* camera = GetCameraHandler())
        camera->SetLockPanning(locked);
}

void TutorialBase::Clean()
{
    // Done outside the try block, so panning is unlocked whatever the simulation calls below do.
    LockPanning(false);
    // A standard exception is logged and goes no further, so the caller can carry on. If unpausing
    // the customers throws, the repopulator is not resumed.
    try
    {
        if (SimManager* sim = SimManager::Instance())
        {
            sim->UnPauseCustomers();
            WorldRepopulator::ResumeFromFTUE(*sim);
        }
    }
    catch (const std::exception& exception)
    {
        Engine::Debug::LogError(std::string(typeid(exception).name()) + ": " + exception.what() + "\n");
    }
}

void TutorialBase::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TutorialBase>("TutorialBase");
    // The fields come from the template that subclasses use too, so a new part is added there and
    // not here.
    RegisterTutorialFields(builder);
}
