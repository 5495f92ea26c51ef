// The application's version text as the analytics library's packed version, including the forms a
// build should not have.

#include "platform/Analytics.h"
#include "platform/vtganalytics/Corvid.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using VTGAnalytics::Corvid;

TEST(VersionPackingTest, EveryFormPacksAndTheBadOnesAreToldOnce)
{
    // A part that is missing or not a number packs as 0. The minor part has 8 bits, so 256 becomes
    // 0 and "1.256.7" packs as 65536 + 7, without a warning.
    const struct
    {
        const char* Text;
        std::uint32_t Packed;
        bool Warned;
    } cases[] = {
        {"2.0.3", Corvid::makeVersion(2, 0, 3), false},
        {"2.3", Corvid::makeVersion(2, 3, 0), false},
        {"1.256.7", (1u << 16) | 7u, false},
        {"2.x.3", Corvid::makeVersion(2, 0, 3), true},
        {"2", Corvid::makeVersion(2, 0, 0), true},
        {"", 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // A new capture for each case, so the warning count starts from zero.
        Engine::LogCapture log;
        EXPECT_EQ(Analytics::PackApplicationVersion(c.Text), c.Packed);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.Warned ? 1u : 0u);
    }
    EXPECT_EQ(Corvid::makeVersion(2, 0, 3), 2u * 65536u + 3u);
    // 65792 is 65536 + 256: major from bit 16, minor from bit 8.
    EXPECT_EQ(Corvid::makeVersion(1, 1, 0), 65792u);
}
} // namespace
