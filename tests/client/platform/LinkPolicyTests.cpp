// Which links may be opened or fetched and which packaged view paths may be loaded: a table of
// links and paths as the SDK's answers or tuning could carry them.
#include "platform/LinkPolicy.h"

#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Opening and fetching are separate answers, because a link may be allowed for one and refused for
// the other.
struct LinkCase
{
    const char* Name;
    std::string Url;
    bool Open;
    bool Fetch;
};

const LinkCase LINK_CASES[] = {
    {"https link", "https://apps.example.org/promo?id=7", true, true},
    {"https in capitals", "HTTPS://apps.example.org/", true, true},
    {"store link", "market://details?id=org.example.game", true, false},
    {"plain http", "http://apps.example.org/promo", false, false},
    {"script link", "javascript:alert(1)", false, false},
    {"local file", "file:///data/data/app/prefs.xml", false, false},
    {"intent scheme", "intent://scan/#Intent;scheme=zxing;end", false, false},
    {"data link", "data:text/html;base64,PHNjcmlwdD4=", false, false},
    {"empty", "", false, false},
    {"white space only", "   ", false, false},
    {"https without host", "https:///etc/passwd", false, false},
    {"https with user part", "https://user@evil.example/", false, false},
    {"leading space", " https://apps.example.org/", false, false},
    {"embedded newline", "https://apps.example.org/\nfile:///x", false, false},
    {"bare store scheme", "market://", false, false},
    {"scheme-relative", "//apps.example.org/", false, false},
};

TEST(LinkPolicyTest, OpensHttpsAndStoreLinksAndFetchesHttpsOnly)
{
    Engine::Runtime runtime;
    for (const LinkCase& c : LINK_CASES)
    {
        // A new capture per row; otherwise a warning from an earlier refused row would satisfy the
        // checks of a later one.
        Engine::LogCapture log;
        EXPECT_EQ(LinkPolicy::CanOpen(c.Url, "test"), c.Open) << c.Name;
        EXPECT_EQ(LinkPolicy::CanFetch(c.Url, "test"), c.Fetch) << c.Name;
        // Every refusal leaves a line naming what was refused; an allowed link logs nothing.
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "Refused link for test"), !c.Open) << c.Name;
        // Both answers share one capture and are told apart by their text. The store link must
        // leave the download warning but not the link warning.
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "Refused download for test"), !c.Fetch) << c.Name;
    }
}

// The name is used only in failure messages, to tell which row broke.
struct PathCase
{
    const char* Name;
    std::string Path;
    bool Allowed;
};

// The folder counts only as a whole segment, so "CrossPromotionX/" does not match, and something
// must follow it. Segments that are empty, "." or ".." are refused wherever they stand, even at
// the end.
const PathCase PATH_CASES[] = {
    {"a view in the folder", "CrossPromotion/HudButton", true},
    {"a view in a sub-folder", "CrossPromotion/Map/TheaterPanel", true},
    {"parent segment", "CrossPromotion/../GameManagerConfig", false},
    {"parent segment at the end", "CrossPromotion/Map/..", false},
    {"current segment", "CrossPromotion/./HudButton", false},
    {"outside the folder", "ui/Screens/OptionsScreen", false},
    {"folder name as prefix only", "CrossPromotionX/HudButton", false},
    {"the folder itself", "CrossPromotion/", false},
    {"absolute path", "/CrossPromotion/HudButton", false},
    {"backslash", "CrossPromotion\\..\\GameManagerConfig", false},
    {"drive or scheme", "CrossPromotion/C:x", false},
    {"empty segment", "CrossPromotion//HudButton", false},
    {"empty", "", false},
};

TEST(LinkPolicyTest, LoadsViewsOnlyFromThePackagedFolderWithoutParentSegments)
{
    Engine::Runtime runtime;
    for (const PathCase& c : PATH_CASES)
    {
        // Captured per path, so that an allowed row can also prove that it logged no refusal.
        Engine::LogCapture log;
        EXPECT_EQ(LinkPolicy::IsAllowedViewPath(c.Path, "view"), c.Allowed) << c.Name;
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "Refused view path for view"), !c.Allowed) << c.Name;
    }
}
} // namespace
