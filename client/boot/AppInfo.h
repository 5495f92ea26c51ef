#pragma once

// vantor::game::AppInfo: the app's identity constants and the built-in link to its store page.

#include <array>
#include <string>
#include <string_view>

namespace vantor::game
{
class AppInfo
{
public:
    static constexpr std::string_view Version = "2.0.3";
    // The short name, which is also the SDK's app name.
    static constexpr std::string_view ShortName = "bramblecove";
    static constexpr std::string_view Company = "vantor";
    static constexpr std::string_view DisplayName = "Bramble Cove";
    static constexpr std::string_view GooglePackageId = "com.vantor.bramblecove";
    static constexpr std::array<std::string_view, 1> EnabledLanguages = {"English"};
    static constexpr std::array<std::string_view, 5> AsianLanguages = {
        "Japanese", "Korean", "Russian", "Chinese_Simplified", "Chinese_Traditional"};

    AppInfo() = delete;

    // The store page of this edition, used when tuning gives none.
    static std::string GetAppRatingURL() { return "market://details?id=" + std::string(GooglePackageId); }
};
} // namespace vantor::game
