// The script's tips manager: whether a tip may show is read from the tip's trigger and the team as it is
// at the moment asked, so the answer changes as the park does (cash earned, a station bought, an
// upgrade bought, customers served).

#include "support/FolderCopy.h"
#include "support/MapsTestWorld.h"

#include "qsdk/Param.h"
#include "qsdk/QSDKObject.h"
#include "tuning/detail/Documents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace
{
constexpr const char* TIPS = R"({
    "Enabled": true,
    "Active": ["BuyStation", "Upgrade", "Busy", "Plain", "Odd"],
    "Tips": {
        "BuyStation": {"Type": "Dynamic", "LocKey": "TIP_BUY", "Trigger": [[["Park", "AffordableStation"]]]},
        "Upgrade": {"Type": "Dynamic", "LocKey": "TIP_UPGRADE",
                    "Trigger": [[["Context", "MovieTheater"], ["Park", "AffordableUpgrade"]]]},
        "Busy": {"Type": "Static", "LocKey": "TIP_BUSY",
                 "Trigger": [[["Park", "CustomersServed", ">=", 10], ["Sim", "TurnedAway", "ParkingLot", ">", 0]]]},
        "Plain": {"Type": "Static", "LocKey": "TIP_PLAIN"},
        "Odd": {"Type": "Sometimes", "LocKey": "TIP_ODD"},
        "Broken": {"Type": "Static", "Trigger": [[["Park", "Sunshine"]]]}
    }
})";

class TipScriptTest : public MapsTestWorld::MapsTest
{
protected:
    TipScriptTest() : m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        m_Tuning.Write("tips.json", TIPS);
    }

    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.TuningFolder = m_Tuning.Path();
        return options;
    }

    static bool CanTrigger(const std::string& tip, const std::string& context,
                           std::optional<std::int64_t> index = std::nullopt)
    {
        QSDK::QSDKObject manager = Call("get_tips_manager").GetQSDKObject();
        return index ? TuningDetail::CallMethod(manager, "can_trigger_tip", {tip, context, *index}).GetBool()
                     : TuningDetail::CallMethod(manager, "can_trigger_tip", {tip, context}).GetBool();
    }

private:
    MarqueeTest::FolderCopy m_Tuning;
};

// On the first map the cheapest station not owned is the washroom (60), then the hedge maze (100); the
// movie theater's cheapest next level is its screen's (150).
TEST_F(TipScriptTest, ATipMayShowOnceTheParkMeetsItsTrigger)
{
    SetBalance(59, 0);
    EXPECT_FALSE(CanTrigger("BuyStation", "Main"));
    EXPECT_FALSE(CanTrigger("Upgrade", "MovieTheater", 0));
    SetBalance(60, 0);
    EXPECT_TRUE(CanTrigger("BuyStation", "Main"));
    EXPECT_FALSE(CanTrigger("Upgrade", "MovieTheater", 0));
    SetBalance(150, 0);
    EXPECT_TRUE(CanTrigger("Upgrade", "MovieTheater", 0));
    EXPECT_FALSE(CanTrigger("Upgrade", "Main", 0)) << "another context";
    EXPECT_FALSE(CanTrigger("Upgrade", "MovieTheater", 5)) << "no such theater";

    Call("CommandPurchaseStation", {"Washroom"});
    SetBalance(99, 0);
    EXPECT_FALSE(CanTrigger("BuyStation", "Main")) << "the washroom is owned; the hedge maze costs 100";
    SetBalance(100, 0);
    EXPECT_TRUE(CanTrigger("BuyStation", "Main"));
}

TEST_F(TipScriptTest, TheScriptLeavesTheSimulationsConditionsToTheClientAndRefusesWhatItCannotRead)
{
    EXPECT_FALSE(CanTrigger("Busy", "Main"));
    RunCommand(R"(team["Map_001"]["SaveState"]["CustomersServed"] = 12)");
    EXPECT_TRUE(CanTrigger("Busy", "Main")) << "the \"Sim\" condition is the simulation's to answer";
    EXPECT_TRUE(CanTrigger("Plain", "Anywhere"));
    EXPECT_FALSE(CanTrigger("Odd", "Anywhere")) << "a type that is neither static nor dynamic";
    EXPECT_FALSE(CanTrigger("Broken", "Anywhere"));
    EXPECT_FALSE(CanTrigger("Missing", "Anywhere"));
}
} // namespace
