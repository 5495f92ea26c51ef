#pragma once

// TutorialBase: the tutorial screen and its step runner. The host makes one from a template for each
// tutorial that runs and pushes it with the init info [tutorial id]; the screen builds the tutorial's
// steps from tuning and runs them one after the other as one routine resumed once per frame: for each
// step its waits (scene, screen push or pop, allowed popup, camera), its camera move, its reward, its
// speech popup, then the step's analytics report and, where the step says so, the tutorial's mark of
// completion. With no step left it closes; its pop-out marks the tutorial complete when no step did.
//
// It is also the screen handler of its speech popup, and holds the touch-lock keys "Tutorial" (from
// the start until a popup has pushed in, and from each dismissal to the next popup), "TutorialIn" and
// "TutorialOut" (while the popup moves) on its touch blocker.
//
// Custom steps are a table: each tutorial class answers CustomSteps() with the routines it declares
// under the names tuning writes in "CustomStep" (a plain TutorialBase answers "TriggerVIP"; a
// subclass answers only its own table, so it does not inherit the base's). A routine must leave the
// step index moved on (by DoStep, DoPopup or SetToSkipStep). A name the class does not resolve is a
// tuning error: it is logged and the ordinary step runs.
//
// Tuning errors that would hold the run forever are mended with an error line naming the tutorial and
// step: a "SkipToStep" at or before the current step moves one step on, and a step without "Popup"
// that reaches its popup is passed over.

#include "tutorials/TutorialStep.h"

#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI
{
class Image;
}
class CameraHandler;
class CameraHandlerReference;
class Fade;
class TouchBlocker;
class TutorialPopup;
class UIRegistry;

class TutorialBase : public ScreenBase, public IScreenHandler
{
public:
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* TUTORIAL_IN = "TutorialIn";
    static constexpr const char* TUTORIAL_OUT = "TutorialOut";
    static constexpr const char* STEPS = "Steps";
    static constexpr const char* FULL_SCREEN_FADE = "FullScreenFade";

    using StepRoutine = std::function<Engine::Coroutine(TutorialBase&)>;
    using CustomStepTable = std::map<std::string, StepRoutine, std::less<>>;

    const std::string& TutorialID() const { return m_TutorialID; }

    // The screen's own side of its push and pop, done by its host.
    using ScreenBase::Pop;
    using ScreenBase::Push;

    // IScreenHandler: the tutorial popup is the only screen of this handler.
    ScreenBase* ActiveScreen() const override;
    ::TouchBlocker* TouchBlocker() const override;
    bool IsHandlerFor(const ScreenIDObject* screenID) const override;
    void InstantiateScreen(ScreenIDObject* screenID) override;
    bool PushOver(IScreenPushBackInitializer* pushbackInitializer, ScreenIDObject* screenData,
                  ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenIDObject* screenData, bool isGlobalScreen, ScreenInitInfo screenInitInfo) override;
    // Pushes the tutorial popup with the init info ([step]).
    bool Push(ScreenIDObject* screenData, ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenInitInfo screenInitInfo);
    // Pops the tutorial popup, whatever screen is named.
    bool Pop(ScreenBase* screen) override;

    void OnAndroidBack() override;

    ::Fade* GetFade() const;
    TutorialPopup* GetTutorialPopup() const;
    UIRegistry* GetUIRegistry() const;
    CameraHandler* GetCameraHandler() const;
    void SetParts(::Fade* fade, ::TouchBlocker* touchBlocker, TutorialPopup* popup, UIRegistry* registry,
                  CameraHandlerReference* camera, Engine::UI::Image* fullScreenFade);

    // The step at the current index, or none past the last; the one before (the first at index 0);
    // the one after.
    const TutorialStep* CurrentStep() const;
    const TutorialStep* PreviousStep() const;
    const TutorialStep* NextStep() const;
    int CurrentStepIndex() const { return m_CurrentStep; }
    const std::vector<TutorialStep>& Steps() const { return m_Steps; }

    // Moves the index: by one when forced or without "SkipToStep", else onto the first later step of
    // that name (one step on when there is none, or when the name is at or before the current step).
    void SetToSkipStep(bool force);

    // Cleans up a tutorial cleared by the host: camera panning unlocked, customers and arrivals resumed.
    void Clean();

    // Registers the component type "TutorialBase" and its fields. A subclass registers its own type
    // with RegisterTutorialFields (its source includes the headers of the parts' types).
    static void RegisterType();
    template <class T> static Engine::TypeBuilder<T>& RegisterTutorialFields(Engine::TypeBuilder<T>& builder)
    {
        RegisterScreenFields(builder);
        return builder.Field("m_Fade", &TutorialBase::m_Fade)
            .Field("m_TouchBlocker", &TutorialBase::m_TouchBlocker)
            .Field("m_TutorialPopup", &TutorialBase::m_TutorialPopup)
            .Field("m_UIRegistry", &TutorialBase::m_UIRegistry)
            .Field("m_CameraHandlerReference", &TutorialBase::m_CameraHandlerReference)
            .Field("m_FullScreenFade", &TutorialBase::m_FullScreenFade);
    }

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnPopOut() override;
    void Start() override;

    // The step routines this class declares, by "CustomStep" name.
    virtual const CustomStepTable& CustomSteps() const;
    virtual Engine::Coroutine DoTutorial();

    void TouchBlockerLock(const std::string& key);
    void TouchBlockerRelease(const std::string& key);
    void FadeToggle(bool on);

    Engine::Coroutine DoStep();
    Engine::Coroutine DoPopup();
    Engine::Coroutine WaitForUIEvent(AnimationKey eventKey, TutorialStep::RegistryPath path);
    // A wait that lets the player act: "Tutorial" released and the fade off, the UI event awaited at
    // the path, then the fade set to the current step's and "Tutorial" locked again. Without a path
    // (or with `wait` false) nothing is awaited; the release and the lock happen all the same.
    Engine::Coroutine ReleasedWait(AnimationKey eventKey, std::optional<TutorialStep::RegistryPath> path,
                                   bool wait = true);
    Engine::Coroutine WaitForScene();
    Engine::Coroutine AllowPopup();
    void PanCameraTo(const TutorialStep::RegistryPath& path, float time);
    Engine::Coroutine WaitForCamera();

    // The names of the current tutorial and step in log lines.
    std::string Describe() const;
    void SetTutorialID(std::string tutorialID) { m_TutorialID = std::move(tutorialID); }

    bool m_ContinueFlag = false;
    bool m_CompleteFlag = false;
    // A released wait is under way (the first frame's lock leaves it alone).
    bool m_InReleasedWait = false;

private:
    Engine::Coroutine TriggerVIP();
    void LockPanning(bool locked);

    std::string m_TutorialID;
    Engine::WeakRef<::Fade> m_Fade;
    Engine::WeakRef<::TouchBlocker> m_TouchBlocker;
    Engine::WeakRef<TutorialPopup> m_TutorialPopup;
    Engine::WeakRef<UIRegistry> m_UIRegistry;
    Engine::WeakRef<CameraHandlerReference> m_CameraHandlerReference;
    Engine::WeakRef<Engine::UI::Image> m_FullScreenFade;
    std::vector<TutorialStep> m_Steps;
    int m_CurrentStep = 0;
};
