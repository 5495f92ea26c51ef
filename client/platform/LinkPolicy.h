#pragma once
// LinkPolicy: which outside links the game may open or fetch, and which packaged view paths it may
// load. Links and paths come from tuning and from the SDK's answers, so each is checked before use;
// every refusal is logged (with what asked for it) and the caller then does nothing with the value.
//
//   if (LinkPolicy::CanOpen(url, "inbox message")) Engine::Application::OpenURL(url);
//   if (LinkPolicy::CanFetch(imageURL, "promotion image")) ... start the download ...
//   if (LinkPolicy::IsAllowedViewPath(path, "HUD button view")) ... load the view ...
//
// Opening allows "https://" links with a host and the store's own "market://" links; fetching
// allows "https://" links only. A view path must lie under the packaged cross-promotion views
// folder (VIEWS_FOLDER, relative, '/'-separated) and may hold no "." or ".." segment, no
// backslash, no empty segment and no control character.

#include <string_view>

class LinkPolicy
{
public:
    static constexpr std::string_view VIEWS_FOLDER = "CrossPromotion/";

    static bool CanOpen(std::string_view url, std::string_view purpose);
    static bool CanFetch(std::string_view url, std::string_view purpose);
    static bool IsAllowedViewPath(std::string_view path, std::string_view purpose);

    // The same answers without a log line.
    static bool IsOpenable(std::string_view url);
    static bool IsFetchable(std::string_view url);
    static bool IsViewPath(std::string_view path);
};
