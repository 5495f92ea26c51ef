// A tutorial run on its host as the manager starts it: the host makes the tutorial screen from its
// template and pushes it, the screen runs the tuning's steps (popups dismissed as a player would, by
// the button or the back key), reports each step, marks the tutorial complete once and closes; the
// host then finishes the tutorial. Tuning "tutorials" is the test's own.

#include "support/FolderCopy.h"
#include "support/MapsTestWorld.h"

#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialHandlerReference.h"
#include "tutorials/TutorialLookup.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "tuning/detail/Documents.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "ui/UITypes.h"
#include "world/CameraHandlerReference.h"

#include "Engine/Analytics.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Coroutine.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
constexpr const char* TUTORIALS = R"({
    "TutorialLabel": "FTUE",
    "Rewards": {"Welcome": "gems_80"},
    "Tutorials": {
        "Empty": {"Steps": []},
        "Rewarding": {"Steps": [
            {"Name": "Gift", "GrantReward": "Welcome", "Popup": {"Text": "A"}},
            {"Name": "GiftAgain", "GrantReward": "Welcome", "Popup": {"Text": "B"}}]},
        "Skips": {"Steps": [
            {"Name": "Skipped", "SkipIf": ["teamdoc", "Flags", "On"], "MarkComplete": true,
             "Popup": {"Text": "A"}},
            {"Name": "Shown", "Popup": {"Text": "B"}}]},
        "Marks": {"Steps": [{"Name": "Only", "MarkComplete": true, "Popup": {"Text": "A"}}]},
        "Jumps": {"Steps": [
            {"Name": "First", "CustomStep": "TriggerVIP", "Popup": {"Text": "A"}},
            {"Name": "Second", "CustomStep": "NoSuchStep", "Popup": {"Text": "B"}},
            {"Name": "Third", "Popup": {"Text": "C"}}]},
        "NoPopup": {"Steps": [{"Name": "Silent"}, {"Name": "Spoken", "Popup": {"Text": "B"}}]},
        "Templated": {"TutorialToUse": "Missing", "Steps": [{"Name": "A", "Popup": {"Text": "A"}}]},
        "Jumping": {"TutorialToUse": "Jumping", "Steps": [
            {"Name": "A", "CustomStep": "Jump", "SkipToStep": "C", "Popup": {"Text": "A"}},
            {"Name": "B", "Popup": {"Text": "B"}},
            {"Name": "C", "CustomStep": "ForcedJump", "SkipToStep": "A", "Popup": {"Text": "C"}},
            {"Name": "D", "CustomStep": "Jump", "SkipToStep": "A", "Popup": {"Text": "D"}},
            {"Name": "E", "CustomStep": "Jump", "SkipToStep": "E", "Popup": {"Text": "E"}},
            {"Name": "F", "CustomStep": "Jump", "SkipToStep": "Nowhere", "Popup": {"Text": "F"}},
            {"Name": "G", "Popup": {"Text": "G"}}]},
        "Highlights": {"Steps": [
            {"Name": "Late", "Popup": {"Text": "A", "HighlightUI": ["HUD", "Shop"], "RegisterEvent": "OnClick"}},
            {"Name": "Buttoned", "Popup": {"Text": "B", "HighlightUI": ["HUD", "Shop"], "ShowButton": true}}]},
        "Waits": {"Steps": [
            {"Name": "Scene", "WaitForScene": false, "Popup": {"Text": "A"}},
            {"Name": "Screen", "WaitForScreenPop": ["Screens", "Quest"], "Popup": {"Text": "B"}},
            {"Name": "Allowed", "AllowPopup": ["Screens", "Store"], "PanTo": ["World", "Nowhere"],
             "Popup": {"Text": "C", "PanelOffset": [0, 100]}}]},
        "Fading": {"Steps": [
            {"Name": "Dim", "Popup": {"Text": "A", "PanelOffset": [0, 100]}},
            {"Name": "Clear", "Popup": {"Text": "B", "ShowFade": false}},
            {"Name": "DimAgain", "Popup": {"Text": "C", "PanelOffset": [0, 100]}},
            {"Name": "Last", "Popup": {"Text": "D", "PanelOffset": [0, 100]}}]},
        "FullFade": {"FullScreenFade": true, "Steps": [
            {"Name": "Dim", "Popup": {"Text": "A", "PanelOffset": [0, 100]}}]}
    }
})";

// A tutorial class whose steps jump: "Jump" and "ForcedJump" move the index as a scripted tutorial's
// routine does, by SetToSkipStep.
class JumpingTutorial : public TutorialBase
{
protected:
    const CustomStepTable& CustomSteps() const override
    {
        static const CustomStepTable table = {
            {"Jump", [](TutorialBase& t) { return Jump(t, false); }},
            {"ForcedJump", [](TutorialBase& t) { return Jump(t, true); }},
        };
        return table;
    }

private:
    static Engine::Coroutine Jump(TutorialBase& tutorial, bool force)
    {
        tutorial.SetToSkipStep(force);
        co_return;
    }
};

class TutorialRunnerTest : public MapsTestWorld::MapsTest
{
protected:
    TutorialRunnerTest() : m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        m_Tuning.Write("tutorials.json", TUTORIALS);
    }

    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.TuningFolder = m_Tuning.Path();
        return options;
    }

    void SetUp() override
    {
        MapsTestWorld::MapsTest::SetUp();
        RegisterUITypes();
        Engine::Analytics::ClearRecorded();
        auto* registry = Engine::Resources::Load<UIRegistry>("ui/UIRegistry");
        auto* reference =
            Engine::Resources::Load<TutorialHandlerReference>(TutorialManager::TUTORIAL_HANDLER_REFERENCE);
        Engine::GameObject* layer = Engine::GameObject::Create("Tutorials");
        m_Blocker = layer->AddComponent<TouchBlocker>();

        // The template: a tutorial screen with its popup, inactive as prefab templates are.
        Engine::GameObject* fade = Engine::UI::RectTransform::Create("Fade", nullptr)->GetGameObject();
        auto* dimming = fade->AddComponent<Engine::UI::Image>();
        m_Fade = fade->AddComponent<Fade>();
        m_Fade->FadeImage(dimming);
        m_Dimming = dimming;
        m_FullScreenImage = Engine::UI::RectTransform::Create("FullScreenFade", nullptr)
                                ->GetGameObject()
                                ->AddComponent<Engine::UI::Image>();
        m_FullScreenImage->GetGameObject()->SetActive(false);
        auto* lookup = Engine::DataAsset::Create<TutorialLookup>();
        lookup->Add("Default", MakeTemplate<TutorialBase>("Default Tutorial", registry));
        auto builder = Engine::ComponentRegistry::RegisterComponent<JumpingTutorial>("JumpingTutorial");
        TutorialBase::RegisterTutorialFields(builder);
        lookup->Add("Jumping", MakeTemplate<JumpingTutorial>("Jumping Tutorial", registry));

        m_Handler = layer->AddComponent<TutorialHandler>();
        m_Handler->SetParts(m_Blocker, lookup, layer->GetTransform(), reference);
    }

    template <class T> TutorialBase* MakeTemplate(const char* name, UIRegistry* registry)
    {
        Engine::GameObject* screen = Engine::GameObject::Create(name);
        screen->SetActive(false);
        Engine::GameObject* popupObject = Engine::GameObject::Create("Tutorial PopupNew");
        popupObject->GetTransform()->SetParent(screen->GetTransform());
        auto* popup = popupObject->AddComponent<TutorialPopup>();
        popup->SetParts(registry, nullptr, nullptr, nullptr);
        auto* base = screen->AddComponent<T>();
        base->SetParts(m_Fade, m_Blocker, popup, registry, nullptr, m_FullScreenImage);
        return base;
    }

    void TearDown() override
    {
        for (const EventManager::EventListenerHandle& handle : m_TutorialEventHandles)
            handle.Remove();
        TutorialManager::Instance().ResetForTests();
        MapsTestWorld::MapsTest::TearDown();
    }

    // Records the ids of GameEvents::TutorialStarted and GameEvents::TutorialCompleted into m_Started and
    // m_Completed until the test ends, a failed assertion included.
    void RecordTutorialEvents()
    {
        m_TutorialEventHandles.push_back(EventManager::AddListener<GameEvents::TutorialStarted>(
            EventManager::EventDelegate<GameEvents::TutorialStarted>(
                [this](const GameEvents::TutorialStarted& e) { m_Started.push_back(e.m_TutorialID); })));
        m_TutorialEventHandles.push_back(EventManager::AddListener<GameEvents::TutorialCompleted>(
            EventManager::EventDelegate<GameEvents::TutorialCompleted>(
                [this](const GameEvents::TutorialCompleted& e) { m_Completed.push_back(e.m_TutorialID); })));
    }

    TutorialBase* Running() const { return dynamic_cast<TutorialBase*>(m_Handler->ActiveScreen()); }
    TutorialPopup* Popup() const { return Running() != nullptr ? Running()->GetTutorialPopup() : nullptr; }
    bool PopupShown() const { return Popup() != nullptr && Popup()->IsPushed() && Popup()->KeepWaiting(); }
    // The popup's button pressed once it shows, and the frames for the run to move on.
    void Dismiss()
    {
        ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60)) << "no popup showed";
        Popup()->OnButtonPressed();
        Session().PumpFrames(3);
    }
    std::vector<std::string> StepReports() const
    {
        std::vector<std::string> reports;
        for (const Engine::Analytics::Record& record : Engine::Analytics::GetRecorded())
            if (record.Type == Engine::Analytics::Kind::TutorialStep)
                reports.push_back(record.TutorialName + " " + std::to_string(record.StepIndex));
        return reports;
    }
    static int CompletionCommands(const std::string& tutorialID)
    {
        return MarqueeTest::ClientTestSession::CountInRecords(
            "commands", "\"name\":\"CommandSetTutorialComplete\",\"args\":[\"" + tutorialID + "\"]");
    }

    // The names in the step reports' log lines, in order.
    static std::vector<std::string> ReportedNames(const Engine::LogCapture& log)
    {
        static const std::string prefix = "!!!! Analytic Event- FTUEStep ";
        std::vector<std::string> names;
        for (const Engine::LogLine& line : log.GetLines())
            if (line.Text.rfind(prefix, 0) == 0)
                names.push_back(
                    line.Text.substr(prefix.size(), line.Text.find(' ', prefix.size()) - prefix.size()));
        return names;
    }

    std::vector<std::string> m_Started;
    std::vector<std::string> m_Completed;
    std::vector<EventManager::EventListenerHandle> m_TutorialEventHandles;
    TouchBlocker* m_Blocker = nullptr;
    Fade* m_Fade = nullptr;
    Engine::UI::Image* m_Dimming = nullptr;
    Engine::UI::Image* m_FullScreenImage = nullptr;
    TutorialHandler* m_Handler = nullptr;

private:
    MarqueeTest::FolderCopy m_Tuning;
};

TEST_F(TutorialRunnerTest, ATutorialWithoutStepsClosesAtOnceAndIsFinishedComplete)
{
    RecordTutorialEvents();
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Empty", false));
    Session().PumpFrames(3);
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
    EXPECT_EQ(m_Completed, std::vector<std::string>{"Empty"});
    EXPECT_TRUE(TutorialManager::Instance().IsTutorialComplete("Empty"));
    EXPECT_FALSE(TutorialManager::Instance().IsInTutorial());
}

TEST_F(TutorialRunnerTest, ASkippedStepIsStillReportedAndStillMarksTheTutorialComplete)
{
    RunCommand(R"(team["Flags"] = {"On": True})");
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Skips", false));
    Session().PumpFrames(2);
    EXPECT_EQ(StepReports(), std::vector<std::string>{"Skips 0"});
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Skips"));
    EXPECT_FALSE(TutorialManager::Instance().IsTutorialComplete("Skips")) << "it still runs";
    Dismiss();
    EXPECT_EQ(StepReports(), (std::vector<std::string>{"Skips 0", "Skips 1"}));
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
    EXPECT_EQ(CompletionCommands("Skips"), 1) << "the pop-out does not mark it again";
}

TEST_F(TutorialRunnerTest, AStepThatMarksTheTutorialCompleteSendsTheCommandOnce)
{
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Marks", false));
    Dismiss();
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
    EXPECT_EQ(CompletionCommands("Marks"), 1);
    EXPECT_TRUE(TutorialManager::Instance().IsTutorialComplete("Marks"));
}

TEST_F(TutorialRunnerTest, TheBackKeyClosesAPopupWithItsButtonOnlyWhileNoLockIsHeld)
{
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Marks", false));
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    for (const char* key : {TutorialBase::TUTORIAL, TutorialBase::TUTORIAL_IN, TutorialBase::TUTORIAL_OUT})
    {
        SCOPED_TRACE(key);
        ASSERT_NE(m_Handler->ActiveScreen(), nullptr);
        m_Blocker->Lock(key);
        m_Handler->ActiveScreen()->OnAndroidBack();
        Session().PumpFrames(2);
        EXPECT_TRUE(PopupShown());
        m_Blocker->Release(key);
    }
    m_Handler->ActiveScreen()->OnAndroidBack();
    Session().PumpFrames(3);
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr) << "the popup closed and the tutorial ended";
}

TEST_F(TutorialRunnerTest, CustomStepsAreFoundByNameAndAnUnknownOneRunsTheOrdinaryStep)
{
    Engine::LogCapture log;
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Jumps", false));
    Dismiss(); // "TriggerVIP": the ordinary step, then the VIP and the completion report
    EXPECT_TRUE(std::find_if(Engine::Analytics::GetRecorded().begin(), Engine::Analytics::GetRecorded().end(),
                             [](const Engine::Analytics::Record& r) {
                                 return r.Type == Engine::Analytics::Kind::TutorialComplete;
                             }) != Engine::Analytics::GetRecorded().end());
    Dismiss(); // an unknown name: logged, and its popup shows as an ordinary step's
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Tutorial Jumps step 1 \"Second\": the custom step \"NoSuchStep\" is no step"));
    Dismiss();
    EXPECT_EQ(StepReports(), (std::vector<std::string>{"Jumps 0", "Jumps 1", "Jumps 2"}));
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}

TEST_F(TutorialRunnerTest, AStepWithoutPopupIsPassedOverWithAnError)
{
    Engine::LogCapture log;
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("NoPopup", false));
    Session().PumpFrames(2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Tutorial NoPopup step 0 \"Silent\": the step has no \"Popup\""));
    Dismiss();
    EXPECT_EQ(StepReports(), (std::vector<std::string>{"NoPopup 0", "NoPopup 1"}));
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}

TEST_F(TutorialRunnerTest, ATemplateTheLookupLacksRunsTheDefaultOne)
{
    Engine::LogCapture log;
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Templated", false));
    EXPECT_NE(Running(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Tutorial Templated: \"TutorialToUse\" names no tutorial template"));
    EXPECT_FALSE(m_Handler->Push("Marks")) << "one tutorial screen at a time";
    Dismiss();
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}
// Jumps land on the first later step of the name; the report after a jump names the step before the
// new current one. A forced jump, a jump backwards or onto itself, and one to a missing name move one
// step on (the backward ones with an error, since they would repeat the step for ever).
TEST_F(TutorialRunnerTest, JumpsMoveTheIndexAsTheirTargetSays)
{
    Engine::LogCapture log;
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Jumping", false));
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    EXPECT_EQ(StepReports(),
              (std::vector<std::string>{"Jumping 1", "Jumping 2", "Jumping 3", "Jumping 4", "Jumping 5"}));
    EXPECT_EQ(ReportedNames(log), (std::vector<std::string>{"B", "C", "D", "E", "F"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Tutorial Jumping step 3 \"D\": \"SkipToStep\" \"A\" is not a later step"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Tutorial Jumping step 4 \"E\": \"SkipToStep\" \"E\" is not a later step"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->CurrentStepIndex(), 6);
    Dismiss();
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}

// The fade follows the popup that shows, and after a dismissal the step that comes next: off after a
// step whose successor does not fade, and off after the last step.
TEST_F(TutorialRunnerTest, TheFadeAfterAPopupFollowsTheNextStep)
{
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Fading", false));
    struct Expect
    {
        bool WhileShown;
        bool AfterDismissal;
    };
    for (const Expect e : {Expect{true, false}, Expect{false, true}, Expect{true, true}, Expect{true, false}})
    {
        ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
        SCOPED_TRACE(Running()->CurrentStep()->Name());
        EXPECT_EQ(m_Fade->IsOn(), e.WhileShown);
        Popup()->OnButtonPressed();
        EXPECT_EQ(m_Fade->IsOn(), e.AfterDismissal);
        Session().PumpFrames(2);
    }
    Session().PumpFrames(2);
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}
// A tutorial whose tuning asks for the full-screen fade dims with the template's full-screen image in
// place of the usual one; another tutorial keeps the usual image.
TEST_F(TutorialRunnerTest, AFullScreenFadeTutorialDimsWithTheFullScreenImage)
{
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Fading", false));
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    EXPECT_EQ(m_Fade->FadeImage(), m_Dimming);
    EXPECT_FALSE(m_FullScreenImage->GetGameObject()->GetActiveSelf());
    TutorialManager::Instance().SetTutorial("", true);
    m_Handler->Clear();
    Session().PumpFrames(2);

    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("FullFade", false));
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    EXPECT_EQ(m_Fade->FadeImage(), m_FullScreenImage);
    EXPECT_TRUE(m_FullScreenImage->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(m_Dimming->GetEnabled());
    EXPECT_TRUE(m_Fade->GetGameObject()->GetActiveSelf()) << "the fade itself still runs";
    EXPECT_TRUE(m_Fade->IsOn());
    Dismiss();
    Session().PumpFrames(2);
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
    EXPECT_FALSE(m_Fade->IsOn()) << "the fade is off after the last step";
}

// The manager and a live host: a tutorial made current while no host is live is pushed at the end of
// the offline-earnings presentation (announced only when started through a live host), and a forced
// start while a tutorial screen shows replaces the current id but pushes nothing.
TEST_F(TutorialRunnerTest, TheManagerPushesTheCurrentTutorialWhenAHostCanShowIt)
{
    RecordTutorialEvents();
    TutorialManager& tutorials = TutorialManager::Instance();
    m_Handler->SetEnabled(false);
    EXPECT_FALSE(tutorials.SetTutorial("Marks", true));
    m_Handler->SetEnabled(true);
    EXPECT_EQ(Running(), nullptr);
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->TutorialID(), "Marks");
    EXPECT_TRUE(m_Started.empty()) << "the push at the end of offline earnings announces nothing";

    TutorialBase* shown = Running();
    EXPECT_FALSE(tutorials.TryStartTutorial("Skips", true));
    EXPECT_TRUE(tutorials.IsInTutorial("Skips"));
    EXPECT_EQ(m_Started, std::vector<std::string>{"Skips"});
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_EQ(Running(), shown) << "one tutorial screen at a time";
}
// A popup that highlights an element which registers only later points at it from the moment it
// registers, and closes on the element's UI event; without its button the back key leaves it, with the
// button the back key closes it.
TEST_F(TutorialRunnerTest, AHighlightedElementThatRegistersLateIsPointedAtWhenItRegisters)
{
    auto* registry = Engine::Resources::Load<UIRegistry>("ui/UIRegistry");
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Highlights", false));
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    EXPECT_EQ(Popup()->Highlighted(), nullptr);
    m_Handler->ActiveScreen()->OnAndroidBack();
    Session().PumpFrames(2);
    EXPECT_TRUE(PopupShown()) << "no button: the back key does nothing";

    Engine::GameObject* shop = Engine::GameObject::Create("Shop");
    shop->SetActive(false);
    auto* entry = shop->AddComponent<UIRegister>();
    entry->SetRegistry(registry);
    entry->SetRegisterKeys({"HUD", "Shop"});
    shop->SetActive(true);
    EXPECT_EQ(Popup()->Highlighted(), shop->GetTransform());

    registry->PlayEvent(AnimationKey("OnClick"), {"HUD", "Shop"});
    Session().PumpFrames(3);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Running()->CurrentStep()->Name(), "Buttoned");
    EXPECT_EQ(Popup()->Highlighted(), shop->GetTransform()) << "registered already: pointed at at once";
    m_Handler->ActiveScreen()->OnAndroidBack();
    Session().PumpFrames(3);
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}
// A step waits for what it names: the end of the offline-earnings presentation (by the key's presence
// alone), a screen's pop, and the player's own use of an allowed screen, during which input and the fade
// are released. A camera move to a path where nothing is registered is logged and the step goes on.
TEST_F(TutorialRunnerTest, AStepWaitsForTheSceneAScreenAndAnAllowedPopup)
{
    Engine::LogCapture log;
    auto* registry = Engine::Resources::Load<UIRegistry>("ui/UIRegistry");
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Waits", false));
    Session().PumpFrames(5);
    EXPECT_FALSE(PopupShown()) << "waiting for the scene";
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    Dismiss();

    Session().PumpFrames(5);
    EXPECT_FALSE(PopupShown()) << "waiting for the quest screen to pop";
    registry->PlayEvent(ScreenBase::ON_POP, {"Screens", "Quest"});
    Dismiss();

    Session().PumpFrames(5);
    EXPECT_FALSE(PopupShown()) << "waiting for the allowed store screen";
    EXPECT_TRUE(m_Blocker->Locks().empty()) << "the player may use the store";
    EXPECT_FALSE(m_Fade->IsOn());
    registry->PlayEvent(ScreenBase::ON_POP, {"Screens", "Store"});
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    EXPECT_EQ(Running()->CurrentStep()->Name(), "Allowed");
    EXPECT_TRUE(m_Fade->IsOn());
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Warning,
                     "Tutorial Waits step 2 \"Allowed\": nothing is registered at \"PanTo\" World/Nowhere"));
    Dismiss();
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
}
// A step's reward is granted before its popup shows, and once, however many steps name it.
TEST_F(TutorialRunnerTest, AStepsRewardIsGrantedBeforeItsPopupAndOnlyOnce)
{
    const double before = TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble();
    ASSERT_TRUE(TutorialManager::Instance().TryStartTutorial("Rewarding", false));
    ASSERT_TRUE(Session().PumpUntil([this] { return PopupShown(); }, 60));
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble(), before + 80.0);
    Dismiss();
    Dismiss();
    EXPECT_EQ(m_Handler->ActiveScreen(), nullptr);
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble(), before + 80.0);
    EXPECT_TRUE(TutorialManager::HasTutorialReward("Welcome"));
}
} // namespace
