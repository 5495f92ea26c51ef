#pragma once

// BootflowSceneController: the boot scene's driver of the boot flow's recovery. Every frame it looks
// at GameManager::CurrentBootFlowState: it shows the state's status line, reboots after a failure
// with back-off (0 s before the first reboot, then 1, 2, 4, 8, 16 and from then on 30 s, for as long
// as the scene stays loaded), reposts the bulk command queue when it holds old commands or a state
// lasts 30 s, starts the asset and manager start-up, and at the end hands over: the map-load scene
// (tuning "game" -> "MapLoad", default "MapLoader") and the main scene (tuning "game" ->
// "MainScene") load additively, the scene fades out and unloads itself. Nothing of this runs while a
// server error is shown. All times are game time in seconds.
//
// The scene's canvas holds the status text element (UIObjects.StatusText), the canvas group faded out
// at the end (m_CanvasGroup) and the download progress widget (m_DownloadProgress), which follows the
// mandatory bundles' request of the asset start-up. Each may be left unset: the controller then only
// keeps the line the element would show (GetShownText) and the alpha the group would have.

#include "boot/GameManager.h"

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class CanvasGroup;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct DownloadedStarted;
}
class DownloadProgress;

// The boot scene's UI elements.
struct BootflowSceneUI
{
    Engine::WeakRef<Engine::UI::Text> StatusText;
};

class BootflowSceneController : public Engine::Behaviour
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* MAPLOAD_SCENE = "MapLoad";
    static constexpr const char* DEFAULT_MAPLOAD_SCENE = "MapLoader";
    static constexpr const char* FORCE_CATCHUP_REASON = "BootflowForceCatchup";
    static constexpr const char* FORCE_CATCHUP_SESSION = "Reboot";

    // The status line of a state (what the table of states shows; "" for states that keep the line).
    static std::string StatusLine(GameManager::BootFlowState state);
    // Tuning "game" -> "MainScene".
    static std::string OnBooftlowCompleteScene();

    void AttemptReboot(GameManager::BootReason reason);
    void AttemptRepostBulkCommand();
    void LoadScene();

    // What the status text element shows.
    const std::string& GetShownText() const { return m_ShownText; }
    float GetBackoffTime() const { return sBootFlow_BackoffTime; }
    bool IsAllDone() const { return mAllDone; }
    bool IsHandOverComplete() const { return m_HandOverComplete; }
    // The canvas group's alpha during the fade.
    float GetCanvasAlpha() const { return m_CanvasAlpha; }

    BootflowSceneUI UIObjects;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_CanvasGroup;
    float m_FadeTime = 1.0f;
    Engine::WeakRef<DownloadProgress> m_DownloadProgress;
    float sBootFlow_BackoffTime_Max = 30.0f;
    float sStrataTime_WaitTime = 30.0f;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDownloadStarted(const GameEvents::DownloadedStarted& e);
    void Show(std::string text);
    void SetCanvasAlpha(float alpha);
    Engine::Coroutine LoadSceneRoutine();

    std::string sStatusText;
    std::string m_ShownText;
    float sBootFlow_StartTime = 0.0f;
    float sBootFlow_BackoffTime = 0.0f;
    bool sAttemptingReboot = false;
    GameManager::BootReason sAttemptingRebootReason = GameManager::BootReason::None;
    float sBulkCommand_StartTime = 0.0f;
    float sBulkCommand_WaitTime = 1.0f;
    bool sAttemptingPostBulkCommand = false;
    float sStrataTime_StartTime = 0.0f;
    bool mAllDone = false;
    GameManager::BootFlowState mLastState = GameManager::BootFlowState::None;
    bool mServerErrorShown = false;
    float m_CanvasAlpha = 1.0f;
    bool m_HandOverComplete = false;
    EventManager::EventListenerHandle m_DownloadListener;
};
