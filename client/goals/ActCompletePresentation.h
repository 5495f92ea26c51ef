#pragma once

// ActCompletePresentation: the celebration of a claimed act. In "act completed" mode (init info
// [false, description, reward ids, optional], as the goals screen shows it) it opens the curtain, runs
// the map's ActCelebration (camera and sound), shows the "YOUVE_COMPLETED_ACT" splash, plays
// "CelebrateIn" then "CelebrateOut", closes the curtain and hands the reward ids to the reward-opening
// screen (GachaPresentationEvent, the description as its title). It then waits under that screen for
// the acts manager's answer: ActStartedViewPresentationEvent switches it to "act started" mode (the
// "YOUVE_STARTED_ACT" splash, "ActBegin"), after which it reopens the goals screen and closes;
// ActStartedCancelPresentationEvent closes it at once (the map-complete presentation takes over).
//
// It never hangs: a celebration that is not registered is skipped, each wait for the celebration or for
// the curtain's call back ends after m_MaxWaitTime seconds with a log line, and when no reward-opening
// screen took the rewards the presentation's end is reported at once (ActCompletePresentationEndedEvent).
//
// Init info: [0] bool started, [1] string description, [2] reward ids (vector of strings, when there are
// at least three elements), [3] bool optional (when there are four).

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class CanvasGroup;
class Text;
} // namespace Engine::UI
class ActCelebrationReference;
class CurtainAnimator;
class ScreenIDObject;

class ActCompletePresentation final : public ScreenBase
{
public:
    static inline const AnimationKey CELEBRATE_IN{"CelebrateIn"};
    static inline const AnimationKey CELEBRATE_OUT{"CelebrateOut"};
    static inline const AnimationKey ACT_BEGIN{"ActBegin"};

    void OnCurtainAnimEnded() { m_CurtainAnimated = true; }
    void PushGacha();
    void PushActsScreen();

    bool IsStarted() const { return m_IsStarted; }
    bool IsOptional() const { return m_IsOptional; }
    const std::string& Description() const { return m_DescForGacha; }
    const std::vector<std::string>& RewardsList() const { return m_RewardsList; }
    CurtainAnimator* Curtain() const;

    // Registers the component type "ActCompletePresentation" and its fields, and the asset type
    // "ActCelebrationReference".
    static void RegisterType();

    Engine::WeakRef<ActCelebrationReference> m_ActCelebrationReference;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_CanvasGroup;
    Engine::WeakRef<Engine::UI::Text> m_SplashText;
    Engine::WeakRef<Engine::GameObject> m_DimScreen;
    Engine::WeakRef<ScreenIDObject> m_GoalsDisplayID;
    Engine::WeakRef<Engine::GameObject> m_CurtainContainer;
    Engine::WeakRef<Engine::GameObject> m_CurtainPrefab;
    // Seconds of game time.
    float m_DelayTime = 0.25f;
    float m_CelebrationAnimInTime = 1.0f;
    float m_CelebrationAnimOutTime = 0.5f;
    // The longest wait for the celebration or for a call back of the curtain.
    float m_MaxWaitTime = 8.0f;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnDestroy() override;

private:
    void StartPresent();
    Engine::Coroutine Present();
    Engine::Coroutine PresentCompleted();
    Engine::Coroutine PresentStarted();
    Engine::Coroutine WaitForCurtain();
    CurtainAnimator* EnsureCurtain();
    void DestroyCurtain();
    void SetSplash(const std::string& locID, const std::string& description);
    void OnActStarted(const std::string& description);
    void OnActStartedCancelled();
    void RemoveListeners();

    Engine::WeakRef<CurtainAnimator> m_Curtain;
    std::vector<std::string> m_RewardsList;
    std::string m_DescForGacha;
    bool m_IsOptional = false;
    bool m_IsStarted = false;
    bool m_CurtainAnimated = false;
    Engine::RoutineHandle m_Routine{};
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
