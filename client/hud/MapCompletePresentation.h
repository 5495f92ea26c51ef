#pragma once

// MapCompletePresentation: the road from a completed map to the next one. Pushed with the init info
// [false] (the map is complete) or [true] (the claim has just unlocked the next map):
//
//   normal mode     the map's celebration (MapCelebration), m_DelayTime seconds, then the splash
//   unlocked mode   the splash at once
//
// The splash plays "CelebrateIn"; its continue button opens the map selection screen in "Present"
// mode on the map after the current one of TheaterSelect::MapsList. A ribbon is laid over that map's
// panel and cut once the selection screen is in; then only the panel's main button takes input (the
// input window), with the tutorial arrow pointing at it. Pressing it chooses the map; the
// presentation closes when the loading screen is up (GameEvents::LoadScreenUp). Without a next map
// (the last regular map, or a next id that gets no panel: it contains "Event_" or ends with "_Custom")
// continue stops the celebration and closes after "CelebrateOut". With early map completion on, the
// normal mode's continue only closes; that choice is made afresh at every push.

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "ui/ScreenBase.h"
#include "ui/UIRegister.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Transform;
}
namespace Engine::UI
{
class CanvasGroup;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class MapCelebration;
class MapCelebrationReference;
class RibbonAnimator;
class ScreenIDObject;
class TheaterPanel;
class TutorialArrow;
class TutorialInputWindow;

class MapCompletePresentation final : public ScreenBase
{
public:
    static const AnimationKey CELEBRATE_IN;
    static const AnimationKey CELEBRATE_OUT;

    void OnContinue();
    void OnPresentPanel(TheaterPanel* panel);
    void OnRibbonCut();

    bool MapUnlockedMode() const { return m_MapUnlockedMode; }
    bool ExitOnContinue() const { return m_ExitOnContinue; }
    RibbonAnimator* Ribbon() const;

    // Registers the component type "MapCompletePresentation", its fields and OnContinue.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_TheaterSelectID;
    Engine::WeakRef<MapCelebrationReference> m_MapCelebrationReference;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_CanvasGroup;
    Engine::WeakRef<TutorialInputWindow> m_InputWindow;
    Engine::WeakRef<TutorialArrow> m_Arrow;
    float m_DelayTime = 1.0f;
    Engine::WeakRef<RibbonAnimator> m_RibbonPrefab;
    Engine::WeakRef<Engine::UI::Text> m_PanelText;
    Engine::WeakRef<Engine::UI::Text> m_SplashText;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnDestroy() override;

private:
    void Initialize(bool mapUnlockedMode);
    Engine::Coroutine Present();
    void PushTheaterSelect();
    void OnTheaterSelectInEvent(Engine::Transform* element);
    void OnButtonReleaseEvent(Engine::Transform* element);
    void OnLoadScreenUp();
    MapCelebration* Celebration() const;
    void StopListening();
    void SetSplashInput(bool on);

    Engine::WeakRef<RibbonAnimator> m_Ribbon;
    Engine::WeakRef<AnimatedButton> m_PanelButton;
    bool m_ExitOnContinue = false;
    bool m_OnContinueStarted = false;
    bool m_MapUnlockedMode = false;
    EventManager::EventListenerHandle m_LoadScreenHandle;
    ::UIRegister::Callback m_TheaterSelectIn;
    Engine::WeakRef<::UIRegister> m_TheaterSelectRegister;
    ::UIRegister::Callback m_ButtonRelease;
    Engine::WeakRef<::UIRegister> m_ButtonRegister;
};
