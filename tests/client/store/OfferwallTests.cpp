// The offerwall and the support items, on the game-screen fixture with the bundled scripts: the
// offerwall stand-in connects at the cold boot, opens behind the loading popup and closes as a player
// closes it; what the player earns on the wall reaches the backend as the offerwall server's signed
// notice, and the game learns of it only from the backend's support items.

#include "support/GameScreenWorld.h"

#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameClockHold.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "store/SupportItemsManager.h"
#include "store/TapjoyButton.h"
#include "store/TapjoyManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"

#include "Services/Offerwall.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using Services::Offerwall;

class OfferwallWorld : public ParkTest::GameScreenWorld
{
protected:
    // Whole-second frames: the offerwall's loop runs over minutes of game time.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Step = 0.5f;
        return options;
    }
    void Start(bool serverToServer)
    {
        Offerwall::Reset();
        PatchTuning("ads", [&](nlohmann::json& t) { t["ServerToServer"] = serverToServer; });
        Bus().Record<GameEvents::TapjoyConnected>();
        Bus().Record<GameEvents::ShowRewardsEvent>();
        ASSERT_NE(SupportItemsManager::Instance(), nullptr);
        ASSERT_NE(TapjoyManager::Instance(), nullptr);
        GameManager::Instance()->BootflowComplete = true;
        EventManager::Raise(GameEvents::ColdBootCompleteEvent{});
        RunFrames(3);
    }
    void TearDown() override
    {
        Offerwall::Reset();
        GameScreenWorld::TearDown();
    }
    void PatchTuning(const std::string& root, const std::function<void(nlohmann::json&)>& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
        patch(tuning);
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << tuning.dump(2);
        Call("RetrieveTuning");
    }
    static bool Gone(const char* id)
    {
        const auto* screenID = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
        const ScreenBase* popup = screenID != nullptr ? screenID->Reference() : nullptr;
        return popup == nullptr || !popup->IsPushed();
    }
    static TapjoyManager& Manager() { return *TapjoyManager::Instance(); }
};

class SupportItemsCheckTest : public OfferwallWorld
{
};
class OfferwallTest : public OfferwallWorld
{
};

// A blocking check that finds nothing closes its loading popup, gives the game clock back and tells
// the caller that nothing was claimed.
TEST_F(SupportItemsCheckTest, ABlockingCheckWithNothingRestoresTheClockAndSaysNothingWasClaimed)
{
    Start(true);
    Engine::Time::SetTimeScale(1.0f);
    std::vector<bool> answers;
    SupportItemsManager::CheckForRewards(true, [&](bool claimed) { answers.push_back(claimed); });
    EXPECT_TRUE(GameClockHold::IsHeldBy(SupportItemsManager::CLOCK_HOLDER));
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "the game ran on during the check";
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }, 120));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.0f);
    EXPECT_FALSE(GameClockHold::IsHeld());
    ASSERT_TRUE(FramesUntil([] { return Gone("LoadingPopup"); }, 60));
    RunFrames(10);
    EXPECT_EQ(answers.size(), 1u);
}

// Two earnings of 50 and 25 premium are claimed in one check, granted once and told in one popup of
// 75; a check asked for while one runs waits for it and then answers too.
TEST_F(SupportItemsCheckTest, EarningsAreClaimedOnceToldAsOneAmountAndASecondCheckWaits)
{
    Start(true);
    ASSERT_TRUE(Offerwall::Earn(50));
    ASSERT_TRUE(Offerwall::Earn(25));
    const double premium = Currency::GetCurrency(Currency::PREMIUM);
    std::vector<std::string> order;
    SupportItemsManager::CheckForRewards(false, [&](bool claimed)
                                         { order.push_back(claimed ? "first claimed" : "first"); });
    SupportItemsManager::CheckForRewards(false, [&](bool claimed)
                                         { order.push_back(claimed ? "second claimed" : "second"); });
    ASSERT_TRUE(FramesUntil([&] { return order.size() == 2; }, 240));
    EXPECT_EQ(order, (std::vector<std::string>{"first claimed", "second"}));
    EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), premium + 75);

    ASSERT_TRUE(UntilShown("OkPopup"));
    EXPECT_EQ(TextAt("OkPopup/Title"), LocalizationManager::Get("TAPJOY_REWARD_POPUP_TITLE"));
    EXPECT_NE(TextAt("OkPopup/Description").find("75"), std::string::npos) << TextAt("OkPopup/Description");
    ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
    ASSERT_TRUE(FramesUntil([] { return Gone("OkPopup"); }));
    const auto& shown = Bus().Records<GameEvents::ShowRewardsEvent>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].m_IsSimple);
    EXPECT_DOUBLE_EQ(shown[0].m_RewardAmounts.at("Premium"), 75.0);
    RunFrames(20);
    EXPECT_FALSE(ScreenShown("OkPopup")) << "the earnings were told twice";
}

// Connected at the cold boot with the build configuration's key and the team id; the wall opens behind
// the loading popup, and its close has the support items checked.
TEST_F(OfferwallTest, ItConnectsOpensAndClosesAsThePlayerSeesIt)
{
    Start(true);
    EXPECT_EQ(Offerwall::Calls("Connect"),
              std::vector<std::string>{vantor::game::BuildConfig::TapjoySDKKey()});
    EXPECT_TRUE(TapjoyManager::IsConnected());
    EXPECT_EQ(Bus().Count<GameEvents::TapjoyConnected>(), 1u);
    Offerwall::SetContentDelay(5);
    TapjoyManager::ShowOfferwall();
    ASSERT_TRUE(UntilShown("LoadingPopup"));
    ASSERT_TRUE(FramesUntil([] { return Offerwall::IsShowing(); }, 60));
    ASSERT_TRUE(FramesUntil([] { return Gone("LoadingPopup"); }, 60)) << "the wait went on over the wall";
    ASSERT_TRUE(Offerwall::Earn(40));
    const double premium = Currency::GetCurrency(Currency::PREMIUM);
    Offerwall::Dismiss();
    ASSERT_TRUE(UntilShown("OkPopup")) << "the close did not check for what was earned";
    EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), premium + 40);
}

// Content that does not come within 10 s, or a request that fails, ends in the time-out popup; content
// that comes after the time-out is not shown.
TEST_F(OfferwallTest, ATimeOutOrAFailedRequestShowsTheTimeOutPopup)
{
    Start(true);
    for (const bool fails : {false, true})
    {
        Offerwall::SetContentNeverReady(!fails);
        Offerwall::SetRequestFails(fails);
        TapjoyManager::ShowOfferwall();
        EXPECT_TRUE(Manager().IsLoading());
        if (!fails)
        {
            ASSERT_TRUE(UntilShown("LoadingPopup"));
            RunSeconds(TapjoyManager::LOADING_TIMEOUT - 1.0f);
            EXPECT_FALSE(ScreenShown("OkPopup")) << "timed out early";
        }
        ASSERT_TRUE(UntilShown("OkPopup", 120)) << fails;
        EXPECT_EQ(TextAt("OkPopup/Title"), LocalizationManager::Get("TAPJOY_TIMEOUT_POPUP_TITLE")) << fails;
        EXPECT_FALSE(Manager().IsLoading());
        ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
        ASSERT_TRUE(FramesUntil([] { return Gone("OkPopup"); }));
        EXPECT_FALSE(Offerwall::IsShowing());
        RunFrames(30); // the popup's way out
    }
}

// Client mode: after a close, a check at once and then every 30 s of game time until more than 600 s
// have passed since the close, then every 300 s.
TEST_F(OfferwallTest, TheClientLoopChecksEvery30SecondsAfterACloseThenEvery300)
{
    Start(false);
    Offerwall::SetContentDelay(1);
    TapjoyManager::ShowOfferwall();
    ASSERT_TRUE(FramesUntil([] { return Offerwall::IsShowing(); }, 60));
    Offerwall::Dismiss();
    RunFrames(4);
    const float closed = Engine::Time::GetTime();
    std::vector<float> gaps;
    int checks = Manager().ChecksMade();
    float last = closed;
    while (Engine::Time::GetTime() - closed < 1300.0f)
    {
        RunFrames(1);
        if (Manager().ChecksMade() != checks)
        {
            checks = Manager().ChecksMade();
            gaps.push_back(Engine::Time::GetTime() - last);
            last = Engine::Time::GetTime();
        }
    }
    ASSERT_GE(gaps.size(), 22u);
    // gaps[i] ends at the check (i + 1) x 30 s after the close while that is within 600 s; the check
    // at the boundary falls on either side by a frame.
    for (std::size_t i = 0; i < gaps.size(); ++i)
    {
        if (i == 20)
            continue;
        EXPECT_NEAR(gaps[i], i < 20 ? 30.0f : 300.0f, 1.5f) << "gap " << i;
    }
}

// The button shows only while the script says the offerwall is available and the SDK is connected;
// available and not yet connected, it shows once the SDK connects.
TEST_F(OfferwallTest, TheButtonShowsOnlyWhenAvailableAndConnected)
{
    Offerwall::Reset();
    ASSERT_NE(TapjoyManager::Instance(), nullptr);
    Engine::GameObject* object = Engine::GameObject::Create("TapjoyButton");
    TapjoyButton* button = object->AddComponent<TapjoyButton>();
    button->m_ShowOnConnect = true;
    button->RefreshState();
    EXPECT_FALSE(button->IsShown()) << "shown before the SDK connected";
    EXPECT_TRUE(button->IsWaitingForConnection());
    Start(true);
    EXPECT_TRUE(button->IsShown()) << "not shown once the SDK connected";
    EXPECT_FALSE(button->IsWaitingForConnection());

    PatchTuning("ads", [](nlohmann::json& t) { t["Offerwall"]["Platforms"] = nlohmann::json::array(); });
    button->RefreshState();
    EXPECT_FALSE(button->IsShown()) << "shown while the script says the offerwall is unavailable";
    Engine::DestroyImmediate(object);
}
} // namespace
