#pragma once

// CrossPromotionContentHandler: prepares a cross promotion's video or image ahead of time and opens
// the cross-promotion screen with it. Requests come over the bus (GameEvents::CacheCrossPromoAd and
// GameEvents::ShowCrossPromoAd) and are served only when their interstitial flag equals
// m_Interstitial (one handler serves the interstitial, another the video-ad loading popup's fallback).
// A video link wins over an image link, a direct link over its localization id; a link that may not
// be fetched is logged and counts as none.
//
// Preparation reports to the request's callbacks: prepared (the video player's prepared event, or
// the image downloaded), or an error with its message (the player's error text, or "Failed to cache
// image: " followed by the download's error, which is also logged).

#include "core/EventManager.h"
#include "core/IReference.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/Event.h"
#include "Engine/WeakRef.h"

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
class Texture2D;
namespace Web
{
class VideoPlayer;
}
} // namespace Engine
namespace GameEvents
{
struct CacheCrossPromoAd;
struct ShowCrossPromoAd;
} // namespace GameEvents
class ScreenIDObject;

class CrossPromotionContentHandler final : public Engine::Behaviour,
                                           public IReference<CrossPromotionContentHandler>
{
public:
    static constexpr const char* GET_CROSS_PROMOTION_DATA = "GetCrossPromotionData";
    static constexpr const char* TAG_LINE_ID = "TagLineID";
    static constexpr const char* DESCRIPTION_ID = "DescriptionID";
    static constexpr const char* VIDEO_URL = "VideoURL";
    static constexpr const char* VIDEO_URL_ID = "VideoURLID";
    static constexpr const char* IMAGE_URL = "ImageURL";
    static constexpr const char* IMAGE_URL_ID = "ImageURLID";

    bool IsContentCached() const { return m_IsContentCached; }
    CrossPromotionContentHandler* Reference() const override
    {
        return const_cast<CrossPromotionContentHandler*>(this);
    }

    void CacheContent(const GameEvents::CacheCrossPromoAd& request);
    void ShowCrossPromotion(const GameEvents::ShowCrossPromoAd& request);
    void ShowCrossPromotion(const QSDK::JSONNode& promotionData, const std::string& type,
                            std::function<void(bool)> onAccept);
    void CacheVideo(const std::string& videoURL);
    void VideoPrepareComplete(Engine::Web::VideoPlayer& source);
    void VideoErrorReceived(Engine::Web::VideoPlayer& source, const std::string& message);

    // Registers the component type "CrossPromotionContentHandler" and its fields.
    static void RegisterType();

    bool m_Interstitial = false;
    Engine::WeakRef<ScreenIDObject> m_CrossPromotionID;
    Engine::WeakRef<Engine::Web::VideoPlayer> m_VideoPlayer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Coroutine DownloadImage(std::string imageURL);
    void Hook();
    void Unhook();
    void VideoErrorReceivedText(const std::string& message);

    Engine::WeakRef<Engine::Texture2D> m_AdTexture;
    std::function<void()> m_OnPrepareComplete;
    std::function<void(const std::string&)> m_OnErrorReceived;
    bool m_IsContentCached = false;
    EventManager::EventListenerHandle m_ShowHandle;
    EventManager::EventListenerHandle m_CacheHandle;
    Engine::WeakRef<Engine::Web::VideoPlayer> m_HookedPlayer;
    std::uint64_t m_PreparedHook = 0;
    std::uint64_t m_ErrorHook = 0;
    Engine::RoutineHandle m_Download;
};
