/*
 * Prepares a promotion's video or image and later opens its screen, each step driven by its own
 * event. CacheContent stores the requester's callbacks and starts a video preparation or an image
 * download, which ends in one of those callbacks. ShowCrossPromotion passes the screen whatever
 * m_VideoPlayer or m_AdTexture then holds, so caching has to come before showing. Both handlers
 * ignore requests whose interstitial flag differs from their own, which lets handlers for the two
 * kinds listen side by side.
 */
#include "offers/CrossPromotionContentHandler.h"

#include "core/GameEvents/OfferEvents.h"
#include "offers/CrossPromotionLinks.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Texture.h"
#include "Engine/Web/VideoPlayer.h"
#include "Engine/Web/WebImageRequest.h"

void CrossPromotionContentHandler::Awake()
{
    // Removing both handles first keeps one subscription per event if Awake runs again.
    EventManager::RemoveListener(m_ShowHandle);
    EventManager::RemoveListener(m_CacheHandle);
    // ShowCrossPromotion is overloaded, so the cast selects the version that takes the event.
    m_ShowHandle = EventManager::AddListener<GameEvents::ShowCrossPromoAd>(
        EventManager::EventDelegate<GameEvents::ShowCrossPromoAd>(
            this, static_cast<void (CrossPromotionContentHandler::*)(const GameEvents::ShowCrossPromoAd&)>(
                      &CrossPromotionContentHandler::ShowCrossPromotion)));
    m_CacheHandle = EventManager::AddListener(this, &CrossPromotionContentHandler::CacheContent);
    Hook();
}

// Held once: the hooks are removed first; a player set after the handler awoke is hooked at use.
void CrossPromotionContentHandler::Hook()
{
    Engine::Web::VideoPlayer* player = m_VideoPlayer.Get();
    // Already hooked to this player, so subscribing again would deliver each result twice.
    if (player != nullptr && player == m_HookedPlayer.Get())
        return;
    Unhook();
    if (player == nullptr)
        return;
    // The hooked player is remembered apart from m_VideoPlayer: if that field later changes from
    // one player to another, Unhook can still reach the first one.
    m_HookedPlayer = player;
    m_PreparedHook = player->PrepareCompleted().Subscribe([this](Engine::Web::VideoPlayer& p)
                                                          { VideoPrepareComplete(p); });
    m_ErrorHook = player->ErrorReceived().Subscribe(
        [this](Engine::Web::VideoPlayer& p, const std::string& message) { VideoErrorReceived(p, message); });
}

void CrossPromotionContentHandler::Unhook()
{
    // The subscription ids belong to the remembered player, and a player that is already destroyed
    // needs no unsubscribing.
    if (Engine::Web::VideoPlayer* player = m_HookedPlayer.Get())
    {
        player->PrepareCompleted().Unsubscribe(m_PreparedHook);
        player->ErrorReceived().Unsubscribe(m_ErrorHook);
    }
    m_HookedPlayer = nullptr;
    m_PreparedHook = 0;
    m_ErrorHook = 0;
}

void CrossPromotionContentHandler::OnDestroy()
{
    EventManager::RemoveListener(m_ShowHandle);
    EventManager::RemoveListener(m_CacheHandle);
    // The hooks capture this, so they must be gone before the handler is.
    Unhook();
}

void CrossPromotionContentHandler::CacheContent(const GameEvents::CacheCrossPromoAd& request)
{
    if (request.m_Interstitial != m_Interstitial)
        return;
    // The flag and both callbacks are replaced before any work starts, so even a link refused at
    // once reports to the new requester.
    m_IsContentCached = false;
    m_OnPrepareComplete = request.m_OnPrepareComplete;
    m_OnErrorReceived = request.m_OnErrorReceived;
    const QSDK::JSONNode data =
        QSDK::Plugin::CallQSDKFunction(GET_CROSS_PROMOTION_DATA, request.m_Type).GetJSONNode();
    // A link that may not be fetched is refused (logged) and reported as this preparation's error,
    // so the requester does not wait for content that never comes.
    const std::string video = CrossPromotionLinks::Link(data, VIDEO_URL, VIDEO_URL_ID);
    const std::string image = CrossPromotionLinks::Link(data, IMAGE_URL, IMAGE_URL_ID);
    // Video wins: data with both links prepares the video and leaves the image alone.
    const bool hasVideo = !CrossPromotionLinks::IsBlank(video);
    if (!hasVideo && CrossPromotionLinks::IsBlank(image))
        return;
    const std::string link = CrossPromotionLinks::Fetchable(
        hasVideo ? video : image, hasVideo ? "cross-promotion video" : "cross-promotion image");
    if (link.empty())
    {
        VideoErrorReceivedText("Refused link: " + (hasVideo ? video : image));
        return;
    }
    if (hasVideo)
    {
        CacheVideo(link);
        return;
    }
    // An earlier download still running would otherwise store its texture and call the new
    // request's callbacks.
    StopCoroutine(m_Download);
    m_Download = StartCoroutine(DownloadImage(link));
}

void CrossPromotionContentHandler::CacheVideo(const std::string& videoURL)
{
    Engine::Web::VideoPlayer* player = m_VideoPlayer.Get();
    if (player == nullptr)
    {
        Engine::Debug::LogError("CrossPromotionContentHandler " + GetGameObject()->GetName() +
                                " has no video player for " + videoURL);
        return;
    }
    // Picks up a player assigned since Awake, and must precede Prepare so that its result is
    // heard.
    Hook();
    player->SetURL(videoURL);
    player->Prepare();
}

void CrossPromotionContentHandler::VideoPrepareComplete(Engine::Web::VideoPlayer&)
{
    m_IsContentCached = true;
    // The callback is copied before the call because it may request new content, which overwrites
    // the member while the old function is still running.
    if (std::function<void()> callback = m_OnPrepareComplete)
        callback();
}

void CrossPromotionContentHandler::VideoErrorReceived(Engine::Web::VideoPlayer&, const std::string& message)
{
    VideoErrorReceivedText(message);
}

// Shared end for player errors and refused links, so the requester gets both through the same
// callback.
void CrossPromotionContentHandler::VideoErrorReceivedText(const std::string& message)
{
    m_IsContentCached = false;
    if (std::function<void(const std::string&)> callback = m_OnErrorReceived)
        callback(message);
}

// The link is taken by value because the coroutine outlives the caller's string.
Engine::Coroutine CrossPromotionContentHandler::DownloadImage(std::string imageURL)
{
    auto request = Engine::Web::WebImageRequest::Get(imageURL);
    co_await request;
    if (request->GetResult() != Engine::Web::WebImageRequest::Result::Success)
    {
        m_IsContentCached = false;
        const std::string message =
            std::string(CrossPromotionLinks::FAILED_TO_CACHE_IMAGE) + request->GetError();
        if (std::function<void(const std::string&)> callback = m_OnErrorReceived)
            callback(message);
        Engine::Debug::LogError(message);
        co_return;
    }
    m_IsContentCached = true;
    // Stored before the callback, so a requester that shows the promotion from inside it finds the
    // texture in place.
    m_AdTexture = request->GetTexture();
    if (std::function<void()> callback = m_OnPrepareComplete)
        callback();
}

void CrossPromotionContentHandler::ShowCrossPromotion(const GameEvents::ShowCrossPromoAd& request)
{
    if (request.m_Interstitial != m_Interstitial)
        return;
    QSDK::JSONNode data = request.m_PromotionData;
    // Data carried by the request is preferred; the script is asked by type only when there is
    // none.
    if (data == nullptr || !data.IsValid())
        data = QSDK::Plugin::CallQSDKFunction(GET_CROSS_PROMOTION_DATA, request.m_Type).GetJSONNode();
    ShowCrossPromotion(data, request.m_Type, request.m_OnAccept);
}

void CrossPromotionContentHandler::ShowCrossPromotion(const QSDK::JSONNode& promotionData,
                                                      const std::string& type,
                                                      std::function<void(bool)> onAccept)
{
    const std::string tagLine =
        LocalizationManager::Get(CrossPromotionLinks::Text(promotionData, TAG_LINE_ID));
    const std::string description =
        LocalizationManager::Get(CrossPromotionLinks::Text(promotionData, DESCRIPTION_ID));
    // The list alternates names and values, for example "TagLine", its text, "Description", its
    // text, "AdVideo", the player, "OnAccept", the function. Each name must be followed directly
    // by its value.
    ScreenInitInfo info{std::string("TagLine"), tagLine, std::string("Description"), description};
    // Video is tested first, in the same order as in CacheContent, so the screen is given the kind
    // of media that was prepared.
    if (CrossPromotionLinks::Has(promotionData, VIDEO_URL, VIDEO_URL_ID))
    {
        info.push_back(std::string("AdVideo"));
        info.push_back(m_VideoPlayer.Get());
    }
    else if (CrossPromotionLinks::Has(promotionData, IMAGE_URL, IMAGE_URL_ID))
    {
        info.push_back(std::string("AdImage"));
        info.push_back(m_AdTexture.Get());
    }
    else
    {
        Engine::Debug::LogError("No URL's for video or images");
        AnalyticsManager::CrossPromotionInterstitialShown(type);
        return;
    }
    info.push_back(std::string("OnAccept"));
    info.push_back(std::move(onAccept));
    if (ScreenIDObject* screen = m_CrossPromotionID.Get())
        screen->ShowNew(false, info);
    else
        Engine::Debug::LogError("CrossPromotionContentHandler " + GetGameObject()->GetName() +
                                " has no screen id");
    AnalyticsManager::CrossPromotionInterstitialShown(type);
}

void CrossPromotionContentHandler::RegisterType()
{
    // The texture is not among the bound fields because DownloadImage fills it at run time.
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionContentHandler>("CrossPromotionContentHandler")
        .Field("m_Interstitial", &CrossPromotionContentHandler::m_Interstitial)
        .Field("m_CrossPromotionID", &CrossPromotionContentHandler::m_CrossPromotionID)
        .Field("m_VideoPlayer", &CrossPromotionContentHandler::m_VideoPlayer);
}
