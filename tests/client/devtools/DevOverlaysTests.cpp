// The developer overlays placed in a scene of the test's own: the frame-rate label's average and its
// refresh on unscaled time, the quality buttons without a matched device rule, the debug panel's
// object toggle, the test component that hides itself, the example notification prompt and the log
// viewer's set-up.

#include "devtools/DisableOnRun.h"
#include "devtools/ExamplePrompt.h"
#include "devtools/GraphicsQualityDebugUIComponent.h"
#include "devtools/InGameLogViewer.h"
#include "devtools/LogViewerInitializer.h"
#include "devtools/QualitySettingsButtonListCreator.h"
#include "devtools/RenderStatsLabel.h"
#include "platform/LocalNotificationManager.h"
#include "vantor/QualitySettingsManager.h"

#include "Services/LogViewer.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class DevOverlaysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
        m_Runtime->Start();
    }
    void TearDown() override
    {
        Services::LogViewer::Reset();
        m_Runtime.reset();
    }
    // A frame-rate label refreshed at most every `rate` seconds of unscaled time.
    Engine::UI::Text* MakeLabel(float rate)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Stats");
        Engine::UI::Text* text = go->AddComponent<Engine::UI::Text>();
        go->AddComponent<Vantor::RenderStatsLabel>()->UpdateRate = rate;
        return text;
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
};

TEST_F(DevOverlaysTest, TheFrameRateLabelAveragesTheFramesSeenThenTheLast30)
{
    // Refreshed every frame, so each frame's average is seen.
    Engine::UI::Text* text = MakeLabel(0.0f);
    // Ten frames of 25 ms: the mean of those ten (40 fps).
    for (int i = 0; i < 10; ++i)
        m_Runtime->Tick(0.025f);
    EXPECT_EQ(text->GetText(), "40.00 fps / 25.00 ms");
    // Twenty more of 25 ms, then thirty of 10 ms: the ten of 25 ms have left the history.
    for (int i = 0; i < 20; ++i)
        m_Runtime->Tick(0.025f);
    for (int i = 0; i < 30; ++i)
        m_Runtime->Tick(0.010f);
    EXPECT_EQ(text->GetText(), "100.00 fps / 10.00 ms");
    // Ten frames of 40 ms more: 20 of 10 ms and 10 of 40 ms are averaged (20 ms).
    for (int i = 0; i < 10; ++i)
        m_Runtime->Tick(0.040f);
    EXPECT_EQ(text->GetText(), "50.00 fps / 20.00 ms");
}

TEST_F(DevOverlaysTest, TheFrameRateLabelRefreshesEvery02SecondsOfUnscaledTimeAlsoAtTimeScale0)
{
    Engine::Time::SetTimeScale(0.0f);
    Engine::UI::Text* text = MakeLabel(0.2f);
    for (int i = 0; i < 12; ++i)
        m_Runtime->Tick(0.02f);
    const std::string first = text->GetText();
    EXPECT_EQ(first, "50.00 fps / 20.00 ms");
    // Frames of 50 ms: the label keeps its text until 0.2 s have passed since its refresh.
    m_Runtime->Tick(0.05f);
    m_Runtime->Tick(0.05f);
    m_Runtime->Tick(0.05f);
    EXPECT_EQ(text->GetText(), first);
    m_Runtime->Tick(0.05f);
    EXPECT_NE(text->GetText(), first);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(DevOverlaysTest, NoQualityButtonsWithoutAMatchedRuleAndPressesAreIgnored)
{
    Engine::GameObject* prefab = Engine::GameObject::Create("Button");
    Engine::GameObject* list = Engine::GameObject::Create("Profiles");
    auto* creator = list->AddComponent<Vantor::QualitySettingsButtonListCreator>();
    creator->ButtonPrefab = prefab;
    Vantor::QualitySettingsManager* quality = Vantor::QualitySettingsManager::Instance();
    ASSERT_NE(quality, nullptr);
    ASSERT_EQ(quality->GetNumQualityProfiles(), 0);
    m_Runtime->Tick(0.016f);
    EXPECT_EQ(list->GetTransform()->GetChildCount(), 0);
    creator->OnClick(3);
    EXPECT_EQ(quality->LastAppliedProfile(), nullptr);
}

TEST_F(DevOverlaysTest, TheDebugPanelFlipsAnObjectAndDisableOnRunHidesItsOwn)
{
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    Vantor::GraphicsQualityDebugUIComponent::ToggleObjectActive(panel);
    EXPECT_FALSE(panel->GetActiveSelf());
    Vantor::GraphicsQualityDebugUIComponent::ToggleObjectActive(panel);
    EXPECT_TRUE(panel->GetActiveSelf());
    Vantor::GraphicsQualityDebugUIComponent::ToggleObjectActive(nullptr);

    Engine::GameObject* editorOnly = Engine::GameObject::Create("EditorOnly");
    editorOnly->AddComponent<DisableOnRun>();
    m_Runtime->Tick(0.016f);
    EXPECT_FALSE(editorOnly->GetActiveSelf());
}

TEST_F(DevOverlaysTest, TheLogViewerIsSetUpOnlyWhenItsObjectHoldsOne)
{
    Services::LogViewer::Initialize(10);
    Services::LogViewer::SetChangeList("unset");
    Engine::LogCapture log;
    Engine::GameObject* bare = Engine::GameObject::Create("BareViewer");
    bare->AddComponent<LogViewerInitializer>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "LogViewerInitializer: BareViewer holds no in-game log viewer"));
    EXPECT_EQ(Services::LogViewer::ChangeList(), "unset");

    Engine::GameObject* viewer = Engine::GameObject::Create("LogViewer");
    viewer->SetActive(false);
    viewer->AddComponent<InGameLogViewer>();
    viewer->AddComponent<LogViewerInitializer>();
    viewer->SetActive(true);
    EXPECT_NE(Services::LogViewer::ChangeList(), "unset");
}
TEST_F(DevOverlaysTest, TheExamplePromptRecordsItsAnswerForTheNotificationShown)
{
    using Vantor::LocalNotifications::LocalNotificationManager;
    Engine::GameObject* go = Engine::GameObject::Create("Prompt");
    auto* prompt = go->AddComponent<ExamplePrompt>();
    prompt->Show("daily_reward");
    prompt->UI_OnAskAgainLaterButtonClicked();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("daily_rewardPrompt", 0), 1);
    EXPECT_FALSE(LocalNotificationManager::GetIsNotificationEnabled("offline_earnings"));

    prompt->Show("offline_earnings");
    prompt->OnTurnOn();
    m_Runtime->Tick(0.016f);
    EXPECT_TRUE(LocalNotificationManager::GetIsNotificationEnabled("offline_earnings"));
}
} // namespace
