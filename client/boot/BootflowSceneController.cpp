/*
 * Works as a polled state machine. The lower half of Update reacts once to each change of the boot
 * state and may arm a countdown; the upper half runs that countdown in later frames and then has
 * GameManager reboot or post the queue. sStatusText keeps the base line of the state, to which the
 * countdowns append the seconds left. Reaching TeamLoaded ends the polling for good and leaves the
 * rest, scene loading, fade and unload, to a coroutine.
 */
#include "boot/BootflowSceneController.h"

#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "tuning/detail/Documents.h"
#include "world/DownloadProgress.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cstdio>

ENGINE_STRUCT_FIELDS(BootflowSceneUI)

namespace
{
// One decimal keeps a countdown's text the same for about a tenth of a second, so Show can skip
// the frames in between.
std::string OneDecimal(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

void ReportTiming(std::string_view step)
{
    GameDebug::StatsTiming(GameManager::GetTimingKey(step));
}
} // namespace

void BootflowSceneController::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<BootflowSceneUI>("BootflowSceneUI")
        .Field("StatusText", &BootflowSceneUI::StatusText);
    Engine::ComponentRegistry::RegisterComponent<BootflowSceneController>("BootflowSceneController")
        .Field("UIObjects", &BootflowSceneController::UIObjects)
        .Field("m_CanvasGroup", &BootflowSceneController::m_CanvasGroup)
        .Field("m_FadeTime", &BootflowSceneController::m_FadeTime)
        .Field("m_DownloadProgress", &BootflowSceneController::m_DownloadProgress)
        .Field("sBootFlow_BackoffTime_Max", &BootflowSceneController::sBootFlow_BackoffTime_Max)
        .Field("sStrataTime_WaitTime", &BootflowSceneController::sStrataTime_WaitTime);
}

std::string BootflowSceneController::StatusLine(GameManager::BootFlowState state)
{
    using State = GameManager::BootFlowState;
    switch (state)
    {
    case State::CreatingInstallation:
        return "Creating Installation...";
    case State::CreateInstallationFailed:
        return "Create Installation Failed.";
    case State::CreatingNewTeam:
        return "Creating New Team...";
    case State::CreateNewTeamFailed:
        return "Create New Team Failed.";
    case State::PostingFirstBulkCommand:
        return "Posting First Bulk Command...";
    case State::PostFirstBulkCommandFailed:
        return "Post First Bulk Command Failed.";
    case State::TeamLoadFailed:
        return "Team Load Failed.";
    case State::StrataBulkCommandQueueContainsOldVersionCommands:
        return "Bulk Command Queue Contains Older Version Commands.";
    // Update does not ask for the line of these four: it composes the text for TeamLoaded itself
    // and leaves the shown line alone for the others.
    case State::TeamLoaded:
    case State::DownloadAssetBundles:
    case State::DownloadAssetBundelsFailed:
    case State::None:
        return "";
    }
    return "";
}

std::string BootflowSceneController::OnBooftlowCompleteScene()
{
    // Empty when the tuning has no text here; LoadSceneRoutine then skips the main scene with a
    // warning.
    QSDK::JSONNode scene = GameManager::GetTuning(GAME).Get(MAIN_SCENE);
    return scene.IsString() ? scene.GetString() : "";
}

void BootflowSceneController::Start()
{
    Engine::Debug::Log("BootflowSceneController: " + OnBooftlowCompleteScene());
    Show("Booting...");
    sBootFlow_StartTime = Engine::Time::GetTime();
    m_DownloadListener = EventManager::AddListener(this, &BootflowSceneController::OnDownloadStarted);
}

void BootflowSceneController::OnDestroy()
{
    // The listener was added with this object as its receiver, so it must not outlive it.
    m_DownloadListener.Remove();
}

void BootflowSceneController::OnDownloadStarted(const GameEvents::DownloadedStarted& e)
{
    if (DownloadProgress* progress = m_DownloadProgress.Get())
        progress->SetBundleRequest(e.BundleRequest);
}

void BootflowSceneController::Show(std::string text)
{
    if (text == m_ShownText)
        return;
    // Remembered before the element is looked up, so an element that is assigned later gets its
    // text only at the next change.
    m_ShownText = std::move(text);
    if (Engine::UI::Text* status = UIObjects.StatusText.Get())
        status->SetText(m_ShownText);
}

void BootflowSceneController::SetCanvasAlpha(float alpha)
{
    m_CanvasAlpha = alpha;
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(alpha);
}

// Only arms the countdown; Update does the reboot once the current back-off has passed. Calling it
// again restarts the wait and replaces the reason.
void BootflowSceneController::AttemptReboot(GameManager::BootReason reason)
{
    sBootFlow_StartTime = Engine::Time::GetTime();
    sAttemptingReboot = true;
    sAttemptingRebootReason = reason;
}

void BootflowSceneController::AttemptRepostBulkCommand()
{
    sBulkCommand_StartTime = Engine::Time::GetTime();
    sAttemptingPostBulkCommand = true;
    QSDK::JSONNode interval =
        GameManager::GetTuning("client_config").Get("BCQ_Interval_BootFlowForceCatchup");
    // A tuned value of 0 or less makes the repost due at the next Update that reaches the
    // countdown.
    sBulkCommand_WaitTime = interval.IsValid() ? static_cast<float>(interval.GetDouble()) : 1.0f;
}

void BootflowSceneController::Update()
{
    using State = GameManager::BootFlowState;
    if (mAllDone)
        return;
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        return;
    if (manager->ServerErrorShown)
    {
        mServerErrorShown = true;
        return;
    }
    const float now = Engine::Time::GetTime();
    // Only the stall timer restarts, so time spent at the error does not count as missing
    // progress. A reboot or repost countdown keeps its start time and may be due at once.
    if (mServerErrorShown)
    {
        mServerErrorShown = false;
        sStrataTime_StartTime = now;
    }

    // One countdown runs at a time, in the order reboot, repost, stall, so the stall timeout
    // cannot fire while either of the others is armed.
    if (sAttemptingReboot)
    {
        // Armed at 10 s with a back-off of 4 s, this gives 1.5 at 12.5 s, and the reboot follows
        // in the first frame at or after 14 s.
        const float remaining = sBootFlow_BackoffTime - (now - sBootFlow_StartTime);
        if (remaining > 0.0f)
        {
            Show(sStatusText + " Attempting Reboot in " + OneDecimal(remaining));
        }
        else
        {
            sAttemptingReboot = false;
            sBootFlow_StartTime = now;
            // Sets the wait before the next reboot, not this one. Zero needs its own branch
            // because doubling it would stay at zero; after 16 s the limit applies, as min(32, 30)
            // gives 30.
            sBootFlow_BackoffTime = sBootFlow_BackoffTime > 0.0f
                                        ? std::min(2.0f * sBootFlow_BackoffTime, sBootFlow_BackoffTime_Max)
                                        : 1.0f;
            manager->Reboot(sAttemptingRebootReason, false);
        }
    }
    else if (sAttemptingPostBulkCommand)
    {
        const float remaining = sBulkCommand_WaitTime - (now - sBulkCommand_StartTime);
        if (remaining > 0.0f)
        {
            Show(sStatusText + " Attempting repost in " + OneDecimal(remaining));
        }
        else
        {
            sAttemptingPostBulkCommand = false;
            manager->PostBulkCommandQueue(FORCE_CATCHUP_REASON, FORCE_CATCHUP_SESSION, true);
        }
    }
    else if (mLastState != State::None)
    {
        // With a wait of 30 s and the last change at 100 s, the line shows 18.0 at 112 s and the
        // queue is posted at 130 s. The timer then restarts, so a state that still does not change
        // is posted again at 160 s.
        const float remaining = sStrataTime_WaitTime - (now - sStrataTime_StartTime);
        if (remaining > 0.0f)
        {
            Show(sStatusText + " Timeout in " + OneDecimal(remaining));
        }
        else
        {
            sAttemptingPostBulkCommand = false;
            sStrataTime_StartTime = now;
            Engine::Debug::LogWarning(std::string("BootflowSceneController: no progress in 30 s at ") +
                                      GameManager::BootFlowStateName(mLastState) + "; posting the queue");
            manager->PostBulkCommandQueue(FORCE_CATCHUP_REASON, FORCE_CATCHUP_SESSION, true);
        }
    }

    // Read after the countdowns, so a change made during the Reboot or post call above is handled
    // in this same frame.
    const State state = manager->CurrentBootFlowState();
    // The cases below run on entering a state, not in each frame; otherwise a failure would keep
    // restarting its own countdown.
    if (state == mLastState)
        return;
    switch (state)
    {
    case State::CreateInstallationFailed:
    case State::CreateNewTeamFailed:
    case State::PostFirstBulkCommandFailed:
    case State::TeamLoadFailed:
        sStatusText = StatusLine(state);
        Show(sStatusText);
        // The last arm stands for TeamLoadFailed, the one label not tested. A further label added
        // to this group would get that reason too unless it has its own test.
        AttemptReboot(
            state == State::CreateInstallationFailed     ? GameManager::BootReason::CreateInstallationFailed
            : state == State::CreateNewTeamFailed        ? GameManager::BootReason::CreateNewTeamFailed
            : state == State::PostFirstBulkCommandFailed ? GameManager::BootReason::PostFirstBulkCommandFailed
                                                         : GameManager::BootReason::LoadTeam_NoTeamdoc);
        break;
    case State::CreatingInstallation:
    case State::CreatingNewTeam:
    case State::PostingFirstBulkCommand:
        sStatusText = StatusLine(state);
        Show(sStatusText);
        break;
    case State::StrataBulkCommandQueueContainsOldVersionCommands:
        sStatusText = StatusLine(state);
        Show(sStatusText);
        AttemptRepostBulkCommand();
        break;
    case State::TeamLoaded:
        Show("Team Loaded! - " + OnBooftlowCompleteScene());
        LoadScene();
        mAllDone = true;
        break;
    case State::DownloadAssetBundles:
        // A retry of the server-error scene has started the start-up itself.
        if (!manager->IsAssetStartupRunning())
            manager->InitializeAssetManager();
        break;
    // No reaction of their own, but the change is still recorded below: the stall countdown then
    // runs for a failed download and stays off for None.
    case State::DownloadAssetBundelsFailed:
    case State::None:
        break;
    }
    mLastState = state;
    sStrataTime_StartTime = now;
}

void BootflowSceneController::LoadScene()
{
    StartCoroutine(LoadSceneRoutine());
}

Engine::Coroutine BootflowSceneController::LoadSceneRoutine()
{
    ReportTiming("BootFlow_StartLoadMainMenu");
    QSDK::JSONNode mapLoadNode = GameManager::GetTuning(GAME).Get(MAPLOAD_SCENE);
    std::string mapLoad = mapLoadNode.IsString() ? mapLoadNode.GetString() : "";
    // Blank text counts as unset here. The main scene has no such default.
    if (TuningDetail::IsBlank(mapLoad))
        mapLoad = DEFAULT_MAPLOAD_SCENE;
    const std::string mainScene = OnBooftlowCompleteScene();

    // The map-load scene comes first, and its load is awaited before the main scene's begins. The
    // loop compares addresses, not names, to choose the timing step, so the steps stay distinct
    // even if both names are equal.
    const std::string* scenes[] = {&mapLoad, &mainScene};
    for (const std::string* scene : scenes)
    {
        ReportTiming(scene == &mapLoad ? "BootFlow_SceneMapLoading" : "BootFlow_SceneMainMenu");
        // A missing scene is skipped and does not stop the hand-over: the fade and the unload
        // below still run.
        if (scene->empty() || !Engine::SceneManager::SceneExists(*scene))
        {
            Engine::Debug::LogWarning("BootflowSceneController: the scene \"" + *scene +
                                      "\" does not exist; not loaded");
            continue;
        }
        if (std::shared_ptr<Engine::AsyncOperation> load =
                Engine::SceneManager::LoadSceneAsync(*scene, Engine::LoadSceneMode::Additive))
            co_await load;
    }

    // With a fade time of 1 s and frames of 0.25 s the alpha goes 0.75, 0.5, 0.25, 0. The clamp
    // covers a last frame that overshoots.
    float timer = m_FadeTime;
    while (timer > 0.0f)
    {
        co_await Engine::NextFrame{};
        timer -= Engine::Time::GetDeltaTime();
        SetCanvasAlpha(m_FadeTime > 0.0f ? std::max(timer, 0.0f) / m_FadeTime : 0.0f);
    }
    // Needed when the fade time is 0 or less, as the loop then never runs.
    SetCanvasAlpha(0.0f);

    m_HandOverComplete = true;
    Engine::Debug::Log("Boot flow: handed over to \"" + mapLoad + "\" and \"" + mainScene + "\"");
    // Not awaited, because this coroutine runs on a component of the boot flow itself. The steps
    // after it follow without suspending, so they do not depend on being resumed once the unload
    // is under way.
    Engine::SceneManager::UnloadSceneAsync(GameManager::BOOTFLOW_SCENE);
    ReportTiming("BootFlow_FinishLoadMainMenu");
    if (AnalyticsManager::BootflowMeasurer* measurer = GameManager::BootflowMeasurer())
        measurer->Add("BootFlow_FinishLoadMainMenu");
}
