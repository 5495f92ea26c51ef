// The ribbon-cut presentation: the UI state "Cut" first, then the ribbon's trigger, two frames and
// the clip's length before the callback (once); a ribbon without the UI state is cut at once.

#include "ui/RibbonAnimator.h"
#include "ui/UIAnimationClip.h"
#include "ui/UIAnimator.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Gives each test a ribbon with a working controller and a 0.5 s cut clip. The controller has two
// states, Whole and CutDown, joined by the trigger "Cut", so the name of the current state tells
// whether the trigger has been fired.
class RibbonAnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();

        Engine::AnimatorState whole;
        whole.Name = "Whole";
        whole.Length = 1.0f;
        Engine::AnimatorState cut;
        cut.Name = "CutDown";
        cut.Length = 1.0f;
        // The transition has to be in place before whole is copied into the layer's States below;
        // one added afterwards would stay in the local copy.
        whole.Transitions.push_back({"CutDown", false, {{"Cut", Engine::AnimatorConditionMode::If}}});
        auto* controller = Engine::DataAsset::Create<Engine::AnimatorController>();
        controller->GetParameters().push_back({"Cut", Engine::AnimatorControllerParameterType::Trigger});
        Engine::AnimatorControllerLayer layer;
        layer.Name = "Base Layer";
        layer.DefaultState = "Whole";
        layer.States = {whole, cut};
        controller->GetLayers().push_back(layer);
        controller->Build();

        Engine::GameObject* holder = Engine::GameObject::Create("Ribbon");
        // The holder stays inactive while its components are added and wired. Each test activates
        // it after its own setup, which lets the first test still add the UI state.
        holder->SetActive(false);
        m_Ribbon = holder->AddComponent<Engine::Animator>();
        m_Ribbon->SetController(controller);
        m_UI = holder->AddComponent<UIAnimator>();
        m_Presentation = holder->AddComponent<RibbonAnimator>();
        m_Presentation->m_UIAnimator = m_UI;
        m_Presentation->m_RibbonAnimator = m_Ribbon;
        auto* clip = Engine::DataAsset::Create<Engine::AnimationClip>();
        clip->SetLength(0.5f);
        m_Presentation->m_CutClip = clip;
    }

    void Frames(int count) { m_Runtime->AdvanceFrames(count, 1.0f / 60.0f); }

    std::unique_ptr<Engine::Runtime> m_Runtime;
    Engine::Animator* m_Ribbon = nullptr;
    UIAnimator* m_UI = nullptr;
    RibbonAnimator* m_Presentation = nullptr;
};

TEST_F(RibbonAnimatorTest, TheRibbonIsCutAfterTheUIStateAndCallsBackOnceItsClipHasEnded)
{
    m_UI->AddState("Cut", Engine::DataAsset::Create<UIAnimationClip>());
    m_Presentation->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(m_UI->IsInState(RibbonAnimator::CUT)) << "the first frame of the state when it starts";

    int calls = 0;
    m_Presentation->Trigger([&calls] { ++calls; });
    Frames(1);
    EXPECT_EQ(m_Ribbon->GetCurrentStateName(), "CutDown") << "the trigger is the key's name hash";
    // That makes 27 frames since Trigger, or 0.45 s, while two frames and 0.5 s need about 32.
    Frames(26);
    EXPECT_EQ(calls, 0) << "two frames and the clip's 0.5 s have not passed";
    // Now 37 frames have passed, a few more than the 32 needed.
    Frames(10);
    EXPECT_EQ(calls, 1);
    // Another second of frames shows that the callback is dropped after its one call.
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_Presentation->HasPendingCallback());
}

TEST_F(RibbonAnimatorTest, WithoutTheUIStateTheRibbonIsCutAtOnceInsteadOfWaitingForever)
{
    m_Presentation->GetGameObject()->SetActive(true);
    Frames(1);
    // Opened before Trigger, because the warning is expected during that call and is checked
    // before any frame runs.
    Engine::LogCapture log;
    int calls = 0;
    m_Presentation->Trigger([&calls] { ++calls; });
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no UI state \"Cut\""));
    // Without the UI state the ribbon's own wait still applies, and 40 frames cover its 32.
    Frames(40);
    EXPECT_EQ(calls, 1);
}
} // namespace
