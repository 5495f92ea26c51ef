/*
 * Presses the consent scene's continue button by code, for runs without a player. Install
 * registers a hook that makes one persistent object before the first scene, and that object's
 * Update then watches for the consent panel.
 */
#include "boot/DeveloperAutoBoot.h"

#include "boot/GDPRSceneController.h"
#include "boot/GameManager.h"
#include "boot/GameManagerConfig.h"
#include "vantor/ConfigSystem.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"

void DeveloperAutoBoot::Install()
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, STARTUP_HOOK_NAME,
                                    []
                                    {
                                        // The hook may run again while the object still lives; a
                                        // second one would answer the same panel too.
                                        if (Engine::FindObjectOfType<DeveloperAutoBoot>() != nullptr)
                                            return;
                                        Engine::GameObject* holder = Engine::GameObject::Create(OBJECT_NAME);
                                        holder->AddComponent<DeveloperAutoBoot>();
                                        Engine::DontDestroyOnLoad(holder);
                                    });
}

bool DeveloperAutoBoot::AutoBootEnabled()
{
    const GameManagerConfig* config = Vantor::ConfigSystem::GetConfig<GameManagerConfig>();
    return config != nullptr && config->m_AutoBoot;
}

void DeveloperAutoBoot::Update()
{
    if (Engine::SceneManager::GetActiveScene().GetName() != GameManager::GDPR_SCENE)
        return;
    GDPRSceneController* consent = Engine::FindObjectOfType<GDPRSceneController>();
    if (consent == nullptr || consent->IsDestroyed() || !consent->ShowsConsentPanel())
        return;
    if (!AutoBootEnabled())
        return;
    // Nothing here remembers which scene was answered: repeats stop only when the panel is no
    // longer shown, its controller is gone or the scene changes.
    ++m_Answered;
    Engine::Debug::Log("DeveloperAutoBoot: the consent is answered (developer configuration \"m_AutoBoot\")");
    consent->OnGDPRContinue();
}
