/*
 * Polls one bundle request every frame and switches between a progress bar and a loading
 * indicator. Setting a request, enabling the component and each update all go through
 * ShowProgress, so the display depends only on the request's current progress.
 */
#include "world/DownloadProgress.h"

#include "boot/GameManager.h"
#include "ui/UIProgressBar.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

#include <utility>

void DownloadProgress::SetBundleRequest(std::shared_ptr<BundleRequest> request)
{
    m_BundleRequest = std::move(request);
    ShowProgress();
}

void DownloadProgress::OnEnable()
{
    FillTeamID();
    ShowProgress();
}

void DownloadProgress::Update()
{
    FillTeamID();
    ShowProgress();
}

// Writes only into an empty text, so it can run every frame: it retries until a game manager
// exists and leaves text that is already there alone.
void DownloadProgress::FillTeamID()
{
    Engine::UI::Text* text = m_TeamIDText.Get();
    if (text == nullptr || !text->GetText().empty())
        return;
    if (const GameManager* manager = GameManager::Instance())
        text->SetText(manager->CipheredTeamID());
}

void DownloadProgress::ShowProgress()
{
    // Progress is read once so that the visibility test and the fill use the same value. At 0.4
    // the bar shows 0.4 and the indicator hides; at 1.0 the bar hides and ShownProgress returns to
    // 0.
    const float progress = m_BundleRequest != nullptr ? m_BundleRequest->Progress() : 0.0f;
    // Nothing received yet (0) and nothing to fetch or all arrived (1) both show the indicator.
    const bool showBar = m_BundleRequest != nullptr && progress > 0.0f && progress < 1.0f;
    m_ShownProgress = showBar ? progress : 0.0f;
    if (Engine::GameObject* bar = m_ProgressBar.Get())
    {
        bar->SetActive(showBar);
        if (UIProgressBar* fill = ProgressBar(); fill != nullptr && showBar)
            fill->SetPercent(progress);
    }
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(!showBar);
}

UIProgressBar* DownloadProgress::ProgressBar() const
{
    Engine::GameObject* bar = m_ProgressBar.Get();
    return bar != nullptr ? bar->GetComponent<UIProgressBar>() : nullptr;
}

void DownloadProgress::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DownloadProgress>("DownloadProgress")
        .Field("m_Loading", &DownloadProgress::m_Loading)
        .Field("m_ProgressBar", &DownloadProgress::m_ProgressBar)
        .Field("m_TeamIDText", &DownloadProgress::m_TeamIDText);
}
