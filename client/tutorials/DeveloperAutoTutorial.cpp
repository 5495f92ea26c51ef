/*
 * Plays tutorials unattended by pressing popup buttons after a delay. A startup hook creates one
 * persistent object; its Update polls the active tutorial's popup each frame, and the shown popup,
 * step index and elapsed time together decide when to log and when to press. Completions arrive
 * separately, through an event listener held from Awake to OnDestroy.
 */
#include "tutorials/DeveloperAutoTutorial.h"

#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "boot/GameManagerConfig.h"
#include "ui/LocalizationManager.h"
#include "vantor/ConfigSystem.h"

#include "core/GameEvents/TutorialEvents.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

void DeveloperAutoTutorial::Install()
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, STARTUP_HOOK_NAME,
                                    []
                                    {
                                        // Keeps a single player when one exists already; two would
                                        // each press the same popup.
                                        if (Engine::FindObjectOfType<DeveloperAutoTutorial>() != nullptr)
                                            return;
                                        Engine::GameObject* holder = Engine::GameObject::Create(OBJECT_NAME);
                                        holder->AddComponent<DeveloperAutoTutorial>();
                                        Engine::DontDestroyOnLoad(holder);
                                    });
}

bool DeveloperAutoTutorial::AutoTutorialEnabled()
{
    const GameManagerConfig* config = Vantor::ConfigSystem::GetConfig<GameManagerConfig>();
    // Read at each call and not cached, so a changed setting counts from the next frame or event.
    return config != nullptr && config->m_AutoTutorial;
}

void DeveloperAutoTutorial::Awake()
{
    m_CompletedHandle = EventManager::AddListener(this, &DeveloperAutoTutorial::OnTutorialCompleted);
}

void DeveloperAutoTutorial::OnDestroy()
{
    m_CompletedHandle.Remove();
}

void DeveloperAutoTutorial::OnTutorialCompleted(const GameEvents::TutorialCompleted& e)
{
    if (AutoTutorialEnabled())
        Engine::Debug::Log("tutorial " + e.m_TutorialID + ": complete");
}

void DeveloperAutoTutorial::Update()
{
    TutorialHandler* handler = TutorialManager::Handler();
    auto* tutorial = handler != nullptr ? dynamic_cast<TutorialBase*>(handler->ActiveScreen()) : nullptr;
    TutorialPopup* popup = tutorial != nullptr ? tutorial->GetTutorialPopup() : nullptr;
    // Forgetting the popup here makes its next appearance count as new, with a fresh log line and
    // a full delay.
    if (popup == nullptr || !popup->KeepWaiting() || !AutoTutorialEnabled())
    {
        m_Shown = nullptr;
        return;
    }
    // The step index is compared too, because one popup object can serve several steps in a row.
    if (m_Shown.Get() != popup || m_ShownStep != tutorial->CurrentStepIndex())
    {
        m_Shown = popup;
        m_ShownStep = tutorial->CurrentStepIndex();
        m_ShownFor = 0.0f;
        const TutorialStep* step = tutorial->CurrentStep();
        const bool hasText = step != nullptr && step->PopupData() && !step->PopupData()->Text().empty();
        Engine::Debug::Log("tutorial " + tutorial->TutorialID() + ": step " + std::to_string(m_ShownStep) +
                           " " + (step != nullptr ? step->Name() : std::string()) + " \"" +
                           (hasText ? LocalizationManager::Get(step->PopupData()->Text()) : std::string()) +
                           "\"");
        return;
    }
    // Time does not count during the popup's transition, so the delay starts once it is fully
    // shown.
    if (!popup->IsPushed() || popup->IsTransitioning())
        return;
    m_ShownFor += Engine::Time::GetDeltaTime();
    // With frames of 0.25 s the sum reaches 1.0 on the fourth counted frame, which presses. A
    // popup without a button keeps counting but is not pressed.
    if (m_ShownFor < PRESS_DELAY || !popup->ShowsButton())
        return;
    ++m_Pressed;
    // Reset before the press, so a popup still waiting on the next frame is logged and timed
    // afresh instead of being pressed again at once.
    m_Shown = nullptr;
    m_ShownStep = -1;
    popup->OnButtonPressed();
}
