#pragma once

// CrossPromotionLinks: what the cross-promotion parts read from a promotion's data, each link and path
// passed through LinkPolicy: the media links (a direct link wins over its localization id), the
// packaged view path, the icon download that puts a centred sprite of the whole texture on an
// image, and the opening of a promoted app's link. A refused link or path reads as none.
//
//   std::string video = CrossPromotionLinks::MediaLink(data, "VideoURL", "VideoURLID");
//   if (CrossPromotionLinks::OpenPromotedLink(answer.Get("URL"), "HudButton")) ... converted ...

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include "qsdk/JSONNode.h"

#include <string>

namespace Engine
{
class Texture2D;
namespace UI
{
class Image;
}
} // namespace Engine

class CrossPromotionLinks
{
public:
    static constexpr const char* FAILED_TO_CACHE_IMAGE = "Failed to cache image: ";

    // The text of data[key] when it is a string, else "".
    static std::string Text(const QSDK::JSONNode& data, const char* key);
    // data[key], else the localized text of data[idKey]; "" when neither is a usable text.
    static std::string Link(const QSDK::JSONNode& data, const char* key, const char* idKey);
    // Whether data carries key or idKey at all (what chooses between video and image).
    static bool Has(const QSDK::JSONNode& data, const char* key, const char* idKey);
    // A link that is blank (none, empty, white space only).
    static bool IsBlank(const std::string& link);
    // The link when it may be fetched, else "" (a refused one logged with the purpose).
    static std::string Fetchable(const std::string& link, const char* purpose);
    // Opens the answer's link with the platform when it is a text, not blank and may be opened;
    // true when opened. A refused link is logged.
    static bool OpenPromotedLink(const QSDK::JSONNode& url, const char* purpose);

    // Downloads the link as a texture and shows it on the image as a centred sprite of the whole
    // texture; on failure logs "Failed to cache image: " and the error, and the image keeps its own
    // sprite. A blank or refused link does nothing.
    static Engine::Coroutine CacheIcon(std::string link, Engine::WeakRef<Engine::UI::Image> icon,
                                       std::string purpose);
    // A centred sprite of the whole texture on the image.
    static void ShowTexture(Engine::UI::Image* image, Engine::Texture2D* texture);
};
