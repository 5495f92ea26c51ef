// Attribution through a real boot: the SDK starts after the cold boot with the team id and the
// consent that the privacy step handed in before it; consent withdrawn and given again later.

#include "support/BootTestSession.h"
#include "support/FolderCopy.h"

#include "platform/FBAdTrackingWrapper.h"
#include "platform/SingularManager.h"
#include "qsdk/Plugin.h"

#include "qsdkplugin/TestControl.h"

#include "Services/Attribution.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
using Calls = std::vector<std::string>;

class AttributionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Session = std::make_unique<BootTestSession>();
        ASSERT_TRUE(m_Session->BootToCompletion());
    }
    void TearDown() override { m_Session.reset(); }

    // The calls made since the given count of calls.
    static Calls CallsSince(std::size_t from)
    {
        const Calls all = Services::Attribution::Calls();
        return Calls(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
    }

    std::unique_ptr<BootTestSession> m_Session;
};

TEST_F(AttributionTest, ConsentGivenBeforeTheColdBootIsAppliedRightAfterTheStart)
{
    const std::string teamId = QSDK::Plugin::GetTeamId();
    ASSERT_FALSE(teamId.empty());
    EXPECT_EQ(Services::Attribution::Calls(),
              (Calls{"Start", "SetCustomUserId(" + teamId + ")", "RegisterAppForAdNetworkAttribution",
                     "TrackingOptIn", "LimitDataSharing(false)"}));
    EXPECT_TRUE(Services::Attribution::StartedWithKey());
    ASSERT_NE(SingularManager::Instance(), nullptr);
    EXPECT_TRUE(SingularManager::Instance()->Instantiated());
    EXPECT_TRUE(Services::Attribution::IsTracking());
}

TEST_F(AttributionTest, WithdrawnConsentStopsTrackingAndGivenAgainResumesBeforeOptingIn)
{
    SingularManager* attribution = SingularManager::Instance();
    ASSERT_NE(attribution, nullptr);
    std::size_t seen = Services::Attribution::Calls().size();
    attribution->SetGDPRStatus(false);
    EXPECT_EQ(CallsSince(seen), (Calls{"StopAllTracking", "LimitDataSharing(true)"}));
    EXPECT_FALSE(Services::Attribution::IsTracking());

    // Withdrawn twice: tracking is already stopped.
    seen = Services::Attribution::Calls().size();
    attribution->SetGDPRStatus(false);
    EXPECT_EQ(CallsSince(seen), (Calls{"LimitDataSharing(true)"}));

    seen = Services::Attribution::Calls().size();
    attribution->SetGDPRStatus(true);
    EXPECT_EQ(CallsSince(seen), (Calls{"ResumeAllTracking", "TrackingOptIn", "LimitDataSharing(false)"}));
    EXPECT_TRUE(Services::Attribution::IsTracking());
}

TEST_F(AttributionTest, WithoutProcessingOptionsInTuningNothingIsHandedToTheSocialSdk)
{
    // The bundled tuning "game" has no "FacebookProcessingOptions".
    EXPECT_FALSE(FBAdTrackingWrapper::LastDataProcessingOptions().has_value());
    // The privacy step handed the tracking status over: not authorised on this platform.
    EXPECT_EQ(FBAdTrackingWrapper::LastAdvertiserTrackingEnabled(), std::optional<bool>(false));
}

TEST(FacebookProcessingOptionsTest, TheTuningsOptionsAreReadAndHandedOverAtThePrivacyStep)
{
    MarqueeTest::FolderCopy tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning");
    nlohmann::json game =
        nlohmann::json::parse(std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/game.json"));
    // A member of the wrong type reads as 0, a text-less option is left out.
    game["FacebookProcessingOptions"] = {{"State", 1000}, {"Country", "one"}, {"Options", {"LDU", 5}}};
    tuning.Write("game.json", game.dump());
    MarqueeTest::BootTestSession::Options options;
    options.BeforeStart = [&] { QSDKTest_SetTuningFolder(tuning.Path().c_str()); };
    MarqueeTest::BootTestSession session(options);
    ASSERT_TRUE(session.BootToCompletion());
    EXPECT_EQ(FBAdTrackingWrapper::LastDataProcessingOptions(),
              (FBAdTrackingWrapper::DataProcessingOptions{0, 1000, {"LDU"}}));
}
} // namespace
