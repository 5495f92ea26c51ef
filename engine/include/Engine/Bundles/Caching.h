#pragma once
// Caching: the engine's cache of downloaded asset bundles, in the writable data folder
// ("<data>/AssetBundleCache"), keyed by URL and content hash.
//
//   if (!Engine::Caching::IsVersionCached(url, hash)) { /* a download needs the network */ }
//   Engine::Caching::ClearCache();

#include "Engine/Bundles/Hash128.h"

#include <string>
#include <string_view>

namespace Engine
{
class Caching
{
public:
    // Whether a bundle fetched from this URL with this hash is stored.
    static bool IsVersionCached(std::string_view url, Hash128 hash);
    // Removes that entry; false when there was none.
    static bool ClearCachedVersion(std::string_view url, Hash128 hash);
    // Removes every entry; false when the folder could not be emptied.
    static bool ClearCache();
    static std::string GetCachePath();
    // Where the entry for (url, hash) lives (whether or not it exists).
    static std::string GetCachedFilePath(std::string_view url, Hash128 hash);
};
} // namespace Engine
