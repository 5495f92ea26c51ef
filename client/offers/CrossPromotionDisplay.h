#pragma once

// CrossPromotionDisplay: the cross-promotion screen. Init info pairs: "TagLine", "Description"
// (texts, already localized), "AdVideo" (Engine::Web::VideoPlayer*: played into a render texture
// shown by the raw image), "AdImage" (Engine::Texture2D*: shown by the still image), "AdPrefab"
// (recognised, no effect), "OnAccept" (std::function<void(bool)>). The HUD button's two-entry form
// (promotion data, std::function<void(bool)>) shows empty texts and no media and answers through
// that callback.
//
// The play button answers true and the close button or the back key false, each once per push: the
// callback is dropped when it is called. Popping out releases the render texture and stops the
// player.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>

namespace Engine
{
namespace UI
{
class Image;
class RawImage;
class Text;
} // namespace UI
namespace Web
{
class VideoPlayer;
}
} // namespace Engine
class UIRenderTexture;

class CrossPromotionDisplay final : public ScreenBase
{
public:
    static constexpr const char* TAG_LINE = "TagLine";
    static constexpr const char* DESCRIPTION = "Description";
    static constexpr const char* AD_VIDEO = "AdVideo";
    static constexpr const char* AD_IMAGE = "AdImage";
    static constexpr const char* AD_PREFAB = "AdPrefab";
    static constexpr const char* ON_ACCEPT = "OnAccept";

    void OnPlayNow();
    void Close() override;

    // Registers the component type "CrossPromotionDisplay", its fields and its buttons' methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TagLine;
    Engine::WeakRef<Engine::UI::Text> m_Description;
    Engine::WeakRef<UIRenderTexture> m_UIRenderTexture;
    Engine::WeakRef<Engine::UI::RawImage> m_AdImage;
    Engine::WeakRef<Engine::UI::Image> m_AdStatic;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void Answer(bool accept);

    Engine::WeakRef<Engine::Web::VideoPlayer> m_VideoPlayer;
    std::function<void(bool)> m_AcceptAction;
};
