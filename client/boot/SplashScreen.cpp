/*
 * Counts the splash timer down by each frame's delta and, once it reaches zero, hands over to the
 * configured scene.
 */
#include "boot/SplashScreen.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

void SplashScreen::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SplashScreen>("SplashScreen")
        .Field("m_Timer", &SplashScreen::m_Timer)
        .Field("OnSplashCompleteScene", &SplashScreen::OnSplashCompleteScene);
}

void SplashScreen::Update()
{
    if (m_Done)
        return;
    m_Timer -= Engine::Time::GetDeltaTime();
    if (m_Timer > 0.0f)
        return;
    // Set before the name is checked, so an empty scene name logs its error once instead of every
    // frame.
    m_Done = true;
    if (OnSplashCompleteScene.empty())
    {
        Engine::Debug::LogError("SplashScreen: no scene to load after the splash");
        return;
    }
    Engine::SceneManager::LoadScene(OnSplashCompleteScene);
}
