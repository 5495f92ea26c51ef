// The optimistic-reward apology and the tracking pre-prompt, on the game-screen fixture: a granted
// reward waits in the bundled scripts, the apology finds it after the offline-earnings step and shows
// the bundled OK popup, read and tapped as a player does; the pre-prompt is the bundled
// TrackingRequestPopup.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "qsdk/Plugin.h"
#include "store/AdManager.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"

#include "Services/TrackingConsent.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

class ApologyTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        PatchTuning("game", {{"optimistic_rewards", {{"enabled", true}, {"show_popup", true}}}});
        Bus().Record<GameEvents::ShowRewardsEvent>();
        RunFrames(1);
    }
    void PatchTuning(const std::string& root, const nlohmann::json& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
        for (const auto& [key, value] : patch.items())
            tuning[key] = value;
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << tuning.dump(2);
        Call("RetrieveTuning");
    }
    void Grant(const nlohmann::json& rewards)
    {
        RunCommand("team.setdefault('Ads', {})['Granted'] = " + rewards.dump());
    }
    static bool PopupGone(const char* id)
    {
        const auto* screenID = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
        const ScreenBase* popup = screenID != nullptr ? screenID->Reference() : nullptr;
        return popup == nullptr || !popup->IsPushed();
    }
    static bool GrantedLeft()
    {
        return Call("GetGrantedOptimisticRewards").GetJSONNode().GetChildCount() > 0;
    }
};

// Each placement's granted reward is told with its own texts, cleared once on OK and presented: the
// reward toaster for currencies, the video multiplier read again for "vid_mult".
TEST_F(ApologyTest, EachPlacementIsToldClearedAndPresentedOnOk)
{
    const auto L = [](const std::string& id) { return LocalizationManager::Get(id); };
    struct Case
    {
        nlohmann::json granted;
        std::string title;
        std::string body;
        // The toaster's currency, or "" for none.
        const char* presented;
        double amount;
    };
    std::string vidMult = L("AD_APOLOGY_vid_mult_DESC");
    vidMult.replace(vidMult.find("{0}"), 3, "300");
    const Case cases[] = {
        {{{"placement", "offline_earnings"}, {"value", 4200}},
         L("AD_APOLOGY_offline_earnings_TITLE"),
         StringExtension::FormatSafe(L("AD_APOLOGY_offline_earnings_DESC"), std::string("Regular"), 4200),
         "Regular",
         4200},
        {{{"placement", "vid_mult"}, {"currencyType", ""}, {"value", 300}},
         L("AD_APOLOGY_vid_mult_TITLE"),
         vidMult,
         "",
         0},
        {{{"placement", "vip"}, {"currencyType", "Premium"}, {"value", 5}},
         L("AD_APOLOGY_vip_TITLE"),
         StringExtension::FormatSafe(L("AD_APOLOGY_vip_DESC"), std::string("Premium"), 5),
         "Premium",
         5},
        // A placement beyond the first three is told as well, not left with the script for good.
        {{{"placement", "bus_service"}, {"currencyType", "Regular"}, {"value", 900}},
         L("AD_APOLOGY_bus_service_TITLE"),
         StringExtension::FormatSafe(L("AD_APOLOGY_bus_service_DESC"), std::string("Regular"), 900),
         "Regular",
         900},
    };
    for (const Case& c : cases)
    {
        const std::string name = c.granted["placement"];
        Bus().Clear();
        Grant(nlohmann::json::array({c.granted}));
        EventManager::Raise(GameEvents::PostOfflineEarnings{});
        ASSERT_TRUE(UntilShown("OkPopup")) << name;
        EXPECT_EQ(TextAt("OkPopup/Title"), c.title) << name;
        EXPECT_EQ(TextAt("OkPopup/Description"), c.body) << name;
        EXPECT_TRUE(GrantedLeft()) << name << ": cleared before OK";
        ASSERT_TRUE(Tap("OkPopup/Buttons/OK")) << name;
        ASSERT_TRUE(FramesUntil([] { return PopupGone("OkPopup"); })) << name;
        RunFrames(2);
        EXPECT_FALSE(GrantedLeft()) << name << ": not cleared";
        const auto& shown = Bus().Records<GameEvents::ShowRewardsEvent>();
        if (*c.presented == '\0')
        {
            EXPECT_TRUE(shown.empty()) << name << ": a boost was presented as a currency";
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_FALSE(shown[0].m_IsSimple) << name;
        ASSERT_EQ(shown[0].m_RewardAmounts.count(c.presented), 1u) << name;
        EXPECT_DOUBLE_EQ(shown[0].m_RewardAmounts.at(c.presented), c.amount) << name;
    }
}

// Without "show_popup" the granted reward stays with the script; a tutorial and an open screen defer
// it until they end.
TEST_F(ApologyTest, ItWaitsForTutorialsAndScreensAndStaysOffWithoutShowPopup)
{
    Grant(nlohmann::json::array({{{"placement", "vip"}, {"value", 700}}}));
    PatchTuning("game", {{"optimistic_rewards", {{"enabled", true}, {"show_popup", false}}}});
    EventManager::Raise(GameEvents::PostOfflineEarnings{});
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("OkPopup")) << "shown with show_popup false";
    EXPECT_TRUE(GrantedLeft()) << "cleared with show_popup false";
    PatchTuning("game", {{"optimistic_rewards", {{"enabled", true}, {"show_popup", true}}}});

    // A tutorial of one popup, which stays until its button is tapped.
    PatchTuning("tutorials",
                {{"Tutorials",
                  {{"Tutorial_Test",
                    {{"Steps", {{{"Name", "Wait"}, {"Popup", {{"Text", "TUT_FIRST_UPGRADE"}}}}}}}}}}});
    TutorialManager::Instance().SetTutorial("Tutorial_Test", true);
    ASSERT_TRUE(TutorialManager::Instance().IsInTutorial());
    EventManager::Raise(GameEvents::PostOfflineEarnings{});
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("OkPopup")) << "shown during a tutorial";
    TutorialManager::Instance().SetTutorial("", true);

    // The tutorial ends while a screen is open: the apology waits for that screen to close.
    ASSERT_NE(OpenScreen("MarketingBoost"), nullptr);
    ASSERT_TRUE(UntilShown("MarketingBoost"));
    EventManager::Raise(GameEvents::TutorialCompleted{"Tutorial_Test"});
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("OkPopup")) << "shown over an open screen";
    const auto* marketing = Engine::Resources::Load<ScreenIDObject>("ui/ids/MarketingBoost");
    ASSERT_NE(marketing, nullptr);
    marketing->Reference()->Close();
    ASSERT_TRUE(UntilShown("OkPopup")) << "not shown once the screen closed";
    EXPECT_EQ(TextAt("OkPopup/Title"), LocalizationManager::Get("AD_APOLOGY_vip_TITLE"));
}

// The pre-prompt's live-build test compares the versions number by number.
TEST_F(ApologyTest, ThePrePromptsLiveBuildTestComparesNumberByNumber)
{
    struct Case
    {
        const char* live;
        const char* app;
        bool isLive;
    };
    const Case cases[] = {
        {"2.0.3", "2.0.3", true}, {"3.0.4", "2.0.3", true},   {"2.1.0", "2.0.3", false},
        {"2.0", "2.0.3", false},  {"2.0.3.1", "2.0.3", true}, {"", "2.0.3", false},
        {"2.x.3", "2.0.3", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdManager::IsLiveBuild(c.live, c.app), c.isLive) << c.live << " against " << c.app;
}

// The in-game pre-prompt: asked once, the player's yes asks the platform, which never answers here:
// the wait times out and the continuation runs once; a no continues at once.
TEST_F(ApologyTest, ThePrePromptAsksOnceAndItsWaitTimesOut)
{
    Services::TrackingConsent::Reset();
    Engine::PlayerPrefs::DeleteKey(AdManager::AD_MANAGER_TRACKING_APPROVED_COUNT);
    Engine::PlayerPrefs::DeleteKey(AdManager::AD_MANAGER_TRACKING_REQUEST_TIME);
    PatchTuning("ads", {{"TrackingRequest",
                         {{"Enabled", true},
                          {"Bootflow", false},
                          {"LiveVersion", "2.0.3"},
                          {"MinCompletedQuests", 0},
                          {"TimeBetweenRequests", 3600},
                          {"ShowInGamePrompt", true}}}});
    int finished = 0;
    ASSERT_TRUE(AdManager::ShowTrackingPopup([&] { ++finished; }));
    ASSERT_TRUE(UntilShown("TrackingRequestPopup"));
    EXPECT_EQ(TextAt("TrackingRequestPopup/Title"), LocalizationManager::Get("TRACKING_REQUEST_POPUP_TITLE"));
    EXPECT_FALSE(AdManager::ShowTrackingPopup([&] { ++finished; }))
        << "asked twice within TimeBetweenRequests";

    // No: the flow ends at once, and nothing is counted.
    ASSERT_TRUE(Tap("TrackingRequestPopup/Buttons/Negative"));
    RunFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdManager::AD_MANAGER_TRACKING_APPROVED_COUNT, 0), 0);

    // Later, yes: the platform is asked and never answers; the wait gives up after its time-out.
    MoveServerTime(3601);
    const int requests = Services::TrackingConsent::RequestCount();
    ASSERT_TRUE(AdManager::ShowTrackingPopup([&] { ++finished; }));
    ASSERT_TRUE(UntilShown("TrackingRequestPopup"));
    ASSERT_TRUE(Tap("TrackingRequestPopup/Buttons/Positive"));
    RunFrames(2);
    EXPECT_EQ(Services::TrackingConsent::RequestCount(), requests + 1);
    EXPECT_EQ(finished, 1) << "went on before the platform's answer or the time-out";
    RunSeconds(AdManager::TRACKING_ANSWER_TIMEOUT + 1.0f);
    EXPECT_EQ(finished, 2) << "the wait for an answer that never comes did not end";
    RunSeconds(AdManager::TRACKING_ANSWER_TIMEOUT);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdManager::AD_MANAGER_TRACKING_APPROVED_COUNT, 0), 1);
    MoveServerTime(7200);
    EXPECT_FALSE(AdManager::ShowTrackingPopup([&] { ++finished; })) << "asked again after a request was made";
}
} // namespace
