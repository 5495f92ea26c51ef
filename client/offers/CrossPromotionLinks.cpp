/*
 * Reads texts and links out of promotion data and carries out what is done with them: opening a
 * link or showing an image. Missing or wrongly typed data reads as an empty string, so callers
 * need to test only for that. Link returns the text without asking LinkPolicy; the policy is
 * applied in Fetchable for downloads and in OpenPromotedLink for opening.
 */
#include "offers/CrossPromotionLinks.h"

#include "platform/LinkPolicy.h"
#include "ui/LocalizationManager.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/Rect.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"
#include "Engine/UI/Image.h"
#include "Engine/Web/WebImageRequest.h"

#include <cctype>

std::string CrossPromotionLinks::Text(const QSDK::JSONNode& data, const char* key)
{
    if (data == nullptr || !data.IsValid() || !data.IsObject() || !data.HasKey(key))
        return {};
    QSDK::JSONNode value = data.Get(key);
    return value.IsValid() && value.IsString() ? value.GetString() : std::string();
}

// Tests for the keys alone, not their values: with an empty or non-text value this is true while
// Link still returns "".
bool CrossPromotionLinks::Has(const QSDK::JSONNode& data, const char* key, const char* idKey)
{
    return data != nullptr && data.IsValid() && data.IsObject() && (data.HasKey(key) || data.HasKey(idKey));
}

std::string CrossPromotionLinks::Link(const QSDK::JSONNode& data, const char* key, const char* idKey)
{
    // A direct link that is empty or not a string falls through to the id, so an empty "VideoURL"
    // beside a filled "VideoURLID" gives the localized text.
    std::string direct = Text(data, key);
    if (!direct.empty())
        return direct;
    std::string id = Text(data, idKey);
    return id.empty() ? std::string() : LocalizationManager::Get(id);
}

bool CrossPromotionLinks::IsBlank(const std::string& link)
{
    // The cast matters because isspace is undefined for negative values, which bytes above 127
    // have where char is signed. An empty string skips the loop and counts as blank.
    for (char c : link)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string CrossPromotionLinks::Fetchable(const std::string& link, const char* purpose)
{
    if (IsBlank(link) || !LinkPolicy::CanFetch(link, purpose))
        return {};
    return link;
}

bool CrossPromotionLinks::OpenPromotedLink(const QSDK::JSONNode& url, const char* purpose)
{
    if (url == nullptr || !url.IsValid() || !url.IsString())
        return false;
    std::string link = url.GetString();
    if (IsBlank(link) || !LinkPolicy::CanOpen(link, purpose))
        return false;
    Engine::Application::OpenURL(link);
    return true;
}

void CrossPromotionLinks::ShowTexture(Engine::UI::Image* image, Engine::Texture2D* texture)
{
    if (image == nullptr || texture == nullptr)
        return;
    // The rectangle covers the whole texture, for example 512 by 256 from the origin, and 0.5, 0.5
    // puts the pivot in its centre.
    image->SetSprite(Engine::Sprite::Create(texture,
                                            Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                                                         static_cast<float>(texture->GetHeight())),
                                            Engine::Vector2(0.5f, 0.5f)));
}

// The strings are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the co_await.
Engine::Coroutine CrossPromotionLinks::CacheIcon(std::string link, Engine::WeakRef<Engine::UI::Image> icon,
                                                 std::string purpose)
{
    link = Fetchable(link, purpose.c_str());
    if (link.empty())
        co_return;
    auto request = Engine::Web::WebImageRequest::Get(link);
    co_await request;
    if (request->GetResult() != Engine::Web::WebImageRequest::Result::Success)
    {
        Engine::Debug::LogError(std::string(FAILED_TO_CACHE_IMAGE) + request->GetError());
        co_return;
    }
    // The icon is looked up only now, since it may have been destroyed during the download;
    // ShowTexture ignores a null image.
    ShowTexture(icon.Get(), request->GetTexture());
}
