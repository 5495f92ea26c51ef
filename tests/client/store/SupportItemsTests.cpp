// The backend's side of rewarded videos and the offerwall, over the real path: the ad network's server
// sends its signed reward notice through the SDK's server-to-server entry when a video the game shows
// pays out, and the bundled scripts check it, credit it at most once and turn it into what the player
// gets (a granted optimistic reward at the next team load, or a support item the game claims).

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/AdManager.h"

#include "Engine/LogCapture.h"

#include "Services/RewardedVideo.h"

#include "qsdkplugin/ServerToServer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using Services::RewardedVideo;

class SupportItemsTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RewardedVideo::Reset();
        AdManager::m_UseServerCallback = false;
        ASSERT_NE(AdManager::Instance(), nullptr);
        // The SDK learns the team id at the cold boot: the network's notices name it.
        EventManager::Raise(GameEvents::ColdBootCompleteEvent{});
        PatchTuning("game", {{"optimistic_rewards", {{"enabled", true}, {"show_popup", true}}}});
        RunCommand("team['VIP'] = {'PendingReward': 1250}");
        RunScript(
            "@qsdk.function\n"
            "def TestAdsRecord():\n"
            "    team = qsdk.team()\n"
            "    return {'Ads': dict(team.get('Ads') or {}), 'Items': list(team.get('SupportItems') or []),\n"
            "            'Regular': team['Currencies'].get('Regular', 0),\n"
            "            'Premium': team['Currencies'].get('Premium', 0)}\n");
        RunFrames(1);
    }
    void TearDown() override
    {
        RewardedVideo::Reset();
        AdManager::m_UseServerCallback = false;
        GameScreenWorld::TearDown();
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
    static nlohmann::json Record()
    {
        return nlohmann::json::parse(Call("TestAdsRecord").GetJSONNode().WriteJson(false));
    }
    // Plays a video of the placement through the ad manager to its end.
    void Watch(const std::string& placement)
    {
        AdManager::ShowAd([this](const std::string& paid) { m_Paid.push_back(paid); }, placement);
        RunFrames(3);
    }
    // A backend request as the game makes it, answered in a later frame.
    nlohmann::json Request(const std::string& function)
    {
        bool done = false;
        nlohmann::json answer;
        QSDKStrataRequest::Call(function,
                                [&](bool success, QSDK::JSONNode response, const std::string&)
                                {
                                    done = true;
                                    answer =
                                        success ? nlohmann::json::parse(response.WriteJson(false)) : nullptr;
                                });
        FramesUntil([&] { return done; }, 30);
        EXPECT_TRUE(done) << function << " never answered";
        return answer;
    }
    std::vector<std::string> m_Paid;
};

// What a notice must be to credit anything: signed by the network, for a team the backend holds, and a
// transaction never taken before. Each refusal logs why and changes nothing.
TEST_F(SupportItemsTest, ANoticeCreditsOnceOnlyWhenSignedForThisTeamAndNew)
{
    AdManager::m_UseServerCallback = true;
    RewardedVideo::HoldNotices(true);
    Watch("vip");
    ASSERT_EQ(m_Paid, std::vector<std::string>{"vip"});
    ASSERT_TRUE(Record()["Items"].empty()) << "a reward was credited before the network's notice";
    RewardedVideo::ReleaseNotices();
    ASSERT_EQ(RewardedVideo::Notices().size(), 1u);
    ASSERT_TRUE(RewardedVideo::Notices()[0].Accepted) << "the genuine notice was refused";
    const nlohmann::json credited = Record();
    ASSERT_EQ(credited["Items"].size(), 1u);
    EXPECT_EQ(credited["Items"][0]["type"], "VideoReward");
    EXPECT_EQ(credited["Items"][0]["reward"]["Currency"]["Regular"], 1250);

    const std::string genuine = RewardedVideo::Notices()[0].Text;
    nlohmann::json forged = nlohmann::json::parse(genuine);
    forged["Payload"] = nlohmann::json{
        {"userId", QSDK::Plugin::GetTeamId()},
        {"placement", "vip"},
        {"transactionId",
         "rv-forged"}}.dump();
    struct Case
    {
        const char* name;
        std::string notice;
        const char* why;
    };
    const Case cases[] = {
        {"replayed", genuine, "was taken before"},
        {"forged", forged.dump(), "its signature is not the partner's"},
        {"another team's", RewardedVideo::SignedNotice("team-not-on-this-device", "vip", "rv-other"),
         "is unknown to this backend"},
        {"an unknown placement",
         RewardedVideo::SignedNotice(QSDK::Plugin::GetTeamId(), "jackpot", "rv-jackpot"),
         "which the game does not show"},
    };
    for (const Case& c : cases)
    {
        Engine::LogCapture log;
        EXPECT_EQ(QSDKServer_Notify("AdNetwork", c.notice.c_str()), 0) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Server notice from \"AdNetwork\" refused"))
            << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.why)) << c.name;
        EXPECT_EQ(Record(), credited) << c.name << " changed the team";
    }

    // The claim grants the item and removes it in one command: a claim retried after a lost answer
    // finds nothing more.
    const nlohmann::json claim = Request("ClaimSupportItems");
    ASSERT_EQ(claim["ClaimedRewards"].size(), 1u);
    EXPECT_EQ(claim["ClaimedRewards"][0]["reward"]["Currency"]["Regular"], 1250);
    EXPECT_TRUE(Record()["Items"].empty());
    EXPECT_TRUE(Request("ClaimSupportItems")["ClaimedRewards"].empty()) << "the retried claim found more";
}

// The team-load rule: a pending reward the game never cleared is granted only when the network's notice
// for it arrived (the video paid out, the game never heard), once; without a notice it is dropped.
TEST_F(SupportItemsTest, AnUnclearedRewardIsGrantedAtTheNextLoadOnlyWithItsNotice)
{
    for (const bool noticed : {true, false})
    {
        RewardedVideo::Reset();
        RewardedVideo::HoldNotices(!noticed);
        // The video plays but none of its callbacks reaches the game (it ended while the video played).
        RewardedVideo::SetManualDelivery(true);
        AdManager::ShowAd([this](const std::string& paid) { m_Paid.push_back(paid); }, "vip");
        RunFrames(2);
        ASSERT_TRUE(Record()["Ads"].contains("Pending")) << noticed;
        const double regular = Record()["Regular"].get<double>();

        Call("BootFlow_LoadCode");
        const nlohmann::json after = Record();
        EXPECT_FALSE(after["Ads"].contains("Pending")) << noticed;
        EXPECT_DOUBLE_EQ(after["Regular"].get<double>(), regular + (noticed ? 1250 : 0)) << noticed;
        const QSDK::JSONNode granted = Call("GetGrantedOptimisticRewards").GetJSONNode();
        EXPECT_EQ(granted.GetChildCount() > 0, noticed);
        if (noticed)
        {
            EXPECT_EQ(granted.Get("placement").GetString(), "vip");
            EXPECT_EQ(granted.Get("value").GetInt(), 1250);
        }
        Call("BootFlow_LoadCode");
        EXPECT_DOUBLE_EQ(Record()["Regular"].get<double>(), regular + (noticed ? 1250 : 0))
            << "a second load granted again";
        Call("CommandClearGrantedOptimisticRewards");
        EXPECT_TRUE(m_Paid.empty()) << "the game heard a video it should not have";
    }
}

// Server-callback mode with a late notice: the game marks the reward paid and clears it before the
// network's notice arrives; the notice still credits it, once, and a reward the client already cleared
// in client mode is never credited by a notice.
TEST_F(SupportItemsTest, ALateNoticeCreditsTheRewardTheGameMarkedPaid)
{
    AdManager::m_UseServerCallback = true;
    RewardedVideo::HoldNotices(true);
    Watch("vip");
    EXPECT_FALSE(Record()["Ads"].contains("Pending"));
    EXPECT_TRUE(Record()["Items"].empty());
    RewardedVideo::ReleaseNotices();
    ASSERT_EQ(Record()["Items"].size(), 1u);
    // Claimed in client mode's command: granted once.
    const double regular = Record()["Regular"].get<double>();
    Call("CommandConsumeSupportItems");
    EXPECT_DOUBLE_EQ(Record()["Regular"].get<double>(), regular + 1250);
    Call("CommandConsumeSupportItems");
    EXPECT_DOUBLE_EQ(Record()["Regular"].get<double>(), regular + 1250) << "a second claim granted again";

    AdManager::m_UseServerCallback = false;
    RewardedVideo::HoldNotices(false);
    Watch("vip");
    ASSERT_TRUE(RewardedVideo::Notices().back().Accepted);
    EXPECT_TRUE(Record()["Items"].empty()) << "a client-mode video became a support item";
    Call("BootFlow_LoadCode");
    EXPECT_EQ(Call("GetGrantedOptimisticRewards").GetJSONNode().GetChildCount(), 0)
        << "a reward the game cleared was granted at the load";
}
// A bus or cleaning video paid server to server earns the service, never cash: the bus's claim (one
// voucher, which the popup's video claim then spends) and the cleaning service itself, started by the
// backend and told to the game. The same holds for such a reward granted at the next team load.
TEST_F(SupportItemsTest, AServiceVideoPaidServerToServerEarnsItsServiceNotCash)
{
    RunScript("@qsdk.function\n"
              "def TestServiceRecord():\n"
              "    from features import cleaning\n"
              "    team = qsdk.team()\n"
              "    return {'Voucher': team['Currencies'].get('BusServiceVideoReward', 0),\n"
              "            'Cleaning': cleaning.time_left(team)}\n");
    const auto service = []
    { return nlohmann::json::parse(Call("TestServiceRecord").GetJSONNode().WriteJson(false)); };
    // The services of the bundled first map, on every map of this world.
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "maps.json";
    nlohmann::json maps = nlohmann::json::parse(std::ifstream(file));
    for (auto& [key, map] : maps.items())
        if (map.is_object())
        {
            map["BusService"] = {{"reward_amount", 6}, {"boost_duration", 120}};
            map["CleaningService"] = {{"reward_amount", 900}, {"cooldown", 600}};
        }
    fs::remove(file);
    std::ofstream(file) << maps.dump(2);
    Call("RetrieveTuning");
    // The game claims video rewards as support items.
    PatchTuning("ads", {{"ServerToServer", true}});
    struct Case
    {
        const char* placement;
        bool atNextLoad;
    };
    for (const Case c : {Case{"bus_service", false}, Case{"cleaning_service", false}, Case{"bus_service", true},
                         Case{"cleaning_service", true}})
    {
        const std::string name = std::string(c.placement) + (c.atNextLoad ? " at the next load" : " by its item");
        RewardedVideo::Reset();
        RunCommand("team['BusService'] = {}\nteam['CleaningService'] = {}\n"
                   "team['Currencies']['BusServiceVideoReward'] = 0");
        int activations = 0;
        const EventManager::EventListenerHandle heard =
            EventManager::AddListener<GameEvents::RefreshCleaningServiceStateEvent>(
                EventManager::EventDelegate<GameEvents::RefreshCleaningServiceStateEvent>(
                    [&](const GameEvents::RefreshCleaningServiceStateEvent&) { ++activations; }));
        const double regular = Record()["Regular"].get<double>();
        if (c.atNextLoad)
        {
            // The video paid out and the network told the backend, but the game never heard.
            RewardedVideo::SetManualDelivery(true);
            AdManager::ShowAd([this](const std::string& paid) { m_Paid.push_back(paid); }, c.placement);
            RunFrames(2);
            ASSERT_EQ(Record()["Ads"]["Pending"]["currencyType"], "Service") << name;
            Call("BootFlow_LoadCode");
        }
        else
        {
            AdManager::m_UseServerCallback = true;
            Watch(c.placement);
            const nlohmann::json items = Record()["Items"];
            ASSERT_EQ(items.size(), 1u) << name;
            EXPECT_EQ(items[0]["reward"], (nlohmann::json{{"Service", c.placement}})) << name;
            Request("ClaimSupportItems");
        }
        RunFrames(2);
        EXPECT_DOUBLE_EQ(Record()["Regular"].get<double>(), regular) << name << " paid cash";
        const nlohmann::json got = service();
        if (std::string(c.placement) == "bus_service")
        {
            ASSERT_EQ(got["Voucher"], 1) << name;
            EXPECT_EQ(activations, 0) << name;
            // The popup's video claim spends the voucher: the one video pays one bus.
            const QSDK::JSONNode claim =
                Call("CommandClaimBusService", {QSDK::Param(false), QSDK::Param(false)}).GetJSONNode();
            EXPECT_TRUE(claim.Get("success").GetBool()) << name;
            EXPECT_EQ(claim.Get("CustomerAmount").GetInt(), 6) << name;
            EXPECT_EQ(service()["Voucher"], 0) << name;
        }
        else
        {
            EXPECT_EQ(got["Voucher"], 0) << name;
            EXPECT_EQ(got["Cleaning"], 900) << name;
            EXPECT_EQ(activations, 1) << name << ": the game was not told of the service";
        }
        EventManager::RemoveListener(heard);
        AdManager::m_UseServerCallback = false;
        Call("CommandClearGrantedOptimisticRewards");
    }
}
// Server-callback mode without server-to-server claims: the game claims the bus itself once the paid
// video ends, and that claim is the video's reward; the network's notice, late or early, then earns no
// voucher besides, so one video pays one bus.
TEST_F(SupportItemsTest, ABusTheGameClaimedForAPaidVideoEarnsNoVoucherFromItsNotice)
{
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "maps.json";
    nlohmann::json maps = nlohmann::json::parse(std::ifstream(file));
    for (auto& [key, map] : maps.items())
        if (map.is_object())
            map["BusService"] = {{"reward_amount", 6}};
    fs::remove(file);
    std::ofstream(file) << maps.dump(2);
    Call("RetrieveTuning");
    RunScript("@qsdk.function\n"
              "def TestVoucher():\n"
              "    return qsdk.team()['Currencies'].get('BusServiceVideoReward', 0)\n");
    for (const bool lateNotice : {true, false})
    {
        SCOPED_TRACE(lateNotice ? "the notice comes after the claim" : "the notice comes before the claim");
        RewardedVideo::Reset();
        RunCommand("team['BusService'] = {}\nteam['Currencies']['BusServiceVideoReward'] = 0\n"
                   "team['SupportItems'] = []");
        AdManager::m_UseServerCallback = true;
        RewardedVideo::HoldNotices(lateNotice);
        Watch("bus_service");
        const QSDK::JSONNode claim =
            Call("CommandClaimBusService", {QSDK::Param(false), QSDK::Param(false)}).GetJSONNode();
        EXPECT_EQ(claim.Get("CustomerAmount").GetInt(), 6);
        RewardedVideo::ReleaseNotices();
        ASSERT_FALSE(RewardedVideo::Notices().empty());
        EXPECT_TRUE(RewardedVideo::Notices().back().Accepted);
        EXPECT_TRUE(Record()["Items"].empty()) << "the notice made a second reward of the claimed video";
        Call("CommandConsumeSupportItems");
        EXPECT_EQ(Call("TestVoucher").GetLong(), 0);
        AdManager::m_UseServerCallback = false;
    }
}
// Server-callback mode without server-to-server claims: the game sends no cleaning command for a paid
// video; the network's notice starts the service on the backend, which tells the game, and leaves no
// support item for anyone to claim.
TEST_F(SupportItemsTest, ACleaningVideoPaidServerToServerStartsTheServiceAtItsNotice)
{
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "maps.json";
    nlohmann::json maps = nlohmann::json::parse(std::ifstream(file));
    for (auto& [key, map] : maps.items())
        if (map.is_object())
            map["CleaningService"] = {{"reward_amount", 900}};
    fs::remove(file);
    std::ofstream(file) << maps.dump(2);
    Call("RetrieveTuning");
    RunCommand("team['CleaningService'] = {}");
    int activations = 0;
    const EventManager::EventListenerHandle heard =
        EventManager::AddListener<GameEvents::RefreshCleaningServiceStateEvent>(
            EventManager::EventDelegate<GameEvents::RefreshCleaningServiceStateEvent>(
                [&](const GameEvents::RefreshCleaningServiceStateEvent&) { ++activations; }));
    AdManager::m_UseServerCallback = true;
    RewardedVideo::HoldNotices(true);
    Watch("cleaning_service");
    EXPECT_EQ(Call("GetCleaningServiceTimeRemaining").GetDouble(), 0.0) << "started before the notice";
    RewardedVideo::ReleaseNotices();
    RunFrames(2);
    EXPECT_EQ(Call("GetCleaningServiceTimeRemaining").GetDouble(), 900.0);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Record()["Items"].empty());
    EventManager::RemoveListener(heard);
}
} // namespace
