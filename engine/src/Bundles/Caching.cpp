#include "Engine/Bundles/Caching.h"

#include "Engine/Application.h"

#include <filesystem>

namespace Engine
{
std::string Caching::GetCachePath()
{
    return (std::filesystem::path(Application::GetPersistentDataPath()) / "AssetBundleCache").string();
}

std::string Caching::GetCachedFilePath(std::string_view url, Hash128 hash)
{
    // One folder per URL (named by the URL's own content hash, so any URL makes a safe name), one file
    // per version in it.
    return (std::filesystem::path(GetCachePath()) / Hash128::OfContent(url).ToString() / hash.ToString())
        .string();
}

bool Caching::IsVersionCached(std::string_view url, Hash128 hash)
{
    if (!hash.IsValid())
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(GetCachedFilePath(url, hash), error);
}

bool Caching::ClearCachedVersion(std::string_view url, Hash128 hash)
{
    std::error_code error;
    return std::filesystem::remove(GetCachedFilePath(url, hash), error);
}

bool Caching::ClearCache()
{
    std::error_code error;
    std::filesystem::remove_all(GetCachePath(), error);
    return !error;
}
} // namespace Engine
