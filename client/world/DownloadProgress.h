#pragma once

// DownloadProgress: the loading bar of the boot screen and of the map loading screens. It follows one
// bundle request and shows its progress while bytes are arriving, and an indeterminate loading
// indicator otherwise (nothing received yet, or nothing to fetch, or everything arrived); its optional
// text shows the player's team id.
//
//   screen->SetBundleRequest(AssetManager::Instance()->LoadAssetBundles(bundles));
//
// The bar's object is shown only while bytes are arriving (0 < progress < 1), filled to the progress
// through its UIProgressBar (when it has one); the indicator's object is shown otherwise. Either field
// may be left empty.

#include "world/BundleRequest.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>

namespace Engine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace Engine

class UIProgressBar;

class DownloadProgress final : public Engine::Behaviour
{
public:
    void SetBundleRequest(std::shared_ptr<BundleRequest> request);
    const std::shared_ptr<BundleRequest>& GetBundleRequest() const { return m_BundleRequest; }
    // The fill the bar shows (0 to 1): the request's progress while the bar is shown, else 0.
    float ShownProgress() const { return m_ShownProgress; }
    // The bar's fill: the UIProgressBar of the bar's object; null without one.
    UIProgressBar* ProgressBar() const;

    // Registers the component type "DownloadProgress" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Loading;
    // The bar's object (with a UIProgressBar for its fill).
    Engine::WeakRef<Engine::GameObject> m_ProgressBar;
    Engine::WeakRef<Engine::UI::Text> m_TeamIDText;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FillTeamID();
    void ShowProgress();

    std::shared_ptr<BundleRequest> m_BundleRequest;
    float m_ShownProgress = 0.0f;
};
