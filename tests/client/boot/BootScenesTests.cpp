// The boot scenes as the player sees them: the consent scene's panels and buttons, the boot scene's
// status line, download bar and fade, the server-error popup, the title graphic, the main scene's UI
// root, and the developer build's automatic boot.

#include "support/BootFaults.h"
#include "support/BootTestSession.h"

#include "boot/BootflowSceneController.h"
#include "boot/DeveloperAutoBoot.h"
#include "boot/GDPRSceneController.h"
#include "boot/GameManager.h"
#include "boot/GameManagerConfig.h"
#include "boot/GameTitle.h"
#include "boot/ServerErrorSceneController.h"
#include "ui/Fade.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenAssetLookup.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenManager.h"
#include "ui/TouchBlocker.h"
#include "vantor/ConfigSystem.h"
#include "world/DownloadProgress.h"
#include "world/InputUIToWorld.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/SystemLanguage.h"
#include "Engine/Transform.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
namespace BootFaults = MarqueeTest::BootFaults;
using State = GameManager::BootFlowState;

const Engine::UI::ViewNode* Node(const Engine::UI::ViewTree& tree, const std::string& path)
{
    const Engine::UI::ViewNode* node = tree.Find(path);
    EXPECT_NE(node, nullptr) << path << " is not shown:\n" << tree.ToString();
    return node;
}

bool Shown(const std::string& path)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find(path);
    return node != nullptr && node->Visible;
}

std::string ShownText(const std::string& path)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = Node(tree, path);
    return node != nullptr ? node->Text : "";
}

// ---- consent scene -------------------------------------------------------------------------------

// A fresh device shows the first-consent heading, the title and the consent panel; the privacy and
// terms buttons open their localised links; the continue button hands the consent to the boot flow.
TEST(ConsentSceneTest, ItsButtonsOpenTheLinksAndContinueStartsTheBoot)
{
    BootTestSession session;
    session.PumpFrames(2);
    EXPECT_TRUE(Shown("GDPRCanvas/ConsentPanel/InitialLabel"));
    EXPECT_FALSE(Shown("GDPRCanvas/ConsentPanel/UpdatedLabel"));
    EXPECT_EQ(ShownText("GDPRCanvas/ConsentPanel/Continue/Label"),
              "ACCEPT AND PLAY"); // localised and upper-cased
    EXPECT_TRUE(Shown("GDPRCanvas/Title/Title english(Clone)/Name"));

    ASSERT_TRUE(session.Tap("GDPRCanvas/ConsentPanel/Privacy"));
    ASSERT_TRUE(session.Tap("GDPRCanvas/ConsentPanel/Terms"));
    const std::vector<std::string> links = {LocalizationManager::Get("GDPR_PRIVACY_URL"),
                                            LocalizationManager::Get("GDPR_TERMS_URL")};
    EXPECT_EQ(Engine::Application::GetOpenedURLs(), links);
    EXPECT_EQ(session.State(), State::None) << "the links start nothing";

    ASSERT_TRUE(session.Tap("GDPRCanvas/ConsentPanel/Continue"));
    ASSERT_FALSE(session.StateLog().empty());
    EXPECT_EQ(session.StateLog().front(), "CreatingInstallation");
    EXPECT_EQ(session.ActiveSceneName(), "Splash");
    ASSERT_TRUE(session.BootToCompletion());
}

// "PrivacyUpdated" takes a returning player back to the consent scene with the changed-terms heading;
// the next consent scene shows the first heading again.
TEST(ConsentSceneTest, ChangedTermsShowTheUpdatedHeadingOnce)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    session.Manager().ShowServerError(GameManager::PRIVACY_UPDATED, "");
    ASSERT_EQ(session.ActiveSceneName(), "GDPR");
    session.PumpFrames(2);
    EXPECT_TRUE(Shown("GDPRCanvas/ConsentPanel/UpdatedLabel"));
    EXPECT_FALSE(Shown("GDPRCanvas/ConsentPanel/InitialLabel"));

    ASSERT_TRUE(session.Tap("GDPRCanvas/ConsentPanel/Continue"));
    EXPECT_EQ(session.ActiveSceneName(), "BootflowScene") << "the device has its installation";
    ASSERT_TRUE(session.BootToCompletion());
    session.Manager().Bootflow_Start(GameManager::BootType::Reboot, GameManager::BootReason::GDPR, false);
    session.PumpFrames(2);
    EXPECT_TRUE(Shown("GDPRCanvas/ConsentPanel/InitialLabel"));
}

// ---- boot scene ----------------------------------------------------------------------------------

// The status element shows the controller's line, the download bar follows the mandatory bundles'
// request, and at the end the canvas fades out before the scene unloads.
TEST(BootSceneTest, StatusLineDownloadBarAndFadeOut)
{
    BootTestSession session;
    ASSERT_TRUE(session.PressConsentContinue());
    ASSERT_TRUE(
        session.PumpUntil([] { return Engine::FindObjectOfType<BootflowSceneController>() != nullptr; }));
    session.PumpFrames(1);
    BootflowSceneController* controller = Engine::FindObjectOfType<BootflowSceneController>();
    EXPECT_EQ(ShownText("BootflowCanvas/Status"), controller->GetShownText());
    EXPECT_FALSE(controller->GetShownText().empty());

    DownloadProgress* progress = Engine::FindObjectOfType<DownloadProgress>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(session.PumpUntil([&] { return progress->GetBundleRequest() != nullptr; }))
        << "the asset start-up's request reaches the download bar";

    ASSERT_TRUE(session.PumpUntil([&] { return controller->IsAllDone(); }));
    EXPECT_EQ(ShownText("BootflowCanvas/Status"), "Team Loaded! - MainMenuRedux");
    float lastAlpha = 1.0f;
    bool fell = false;
    ASSERT_TRUE(session.PumpUntil(
        [&]
        {
            if (controller->IsHandOverComplete())
                return true;
            const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
            const float alpha = Node(tree, "BootflowCanvas/Status")->Alpha;
            EXPECT_LE(alpha, lastAlpha + 1e-6f) << "the fade only goes down";
            fell = fell || alpha < 1.0f;
            lastAlpha = alpha;
            return false;
        }));
    EXPECT_TRUE(fell) << "the canvas group faded";
    EXPECT_FLOAT_EQ(controller->GetCanvasAlpha(), 0.0f);
    ASSERT_TRUE(
        session.PumpUntil([] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
}

// A failure shows its status line with the reboot countdown in the status element.
TEST(BootSceneTest, AFailureShowsItsCountdown)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    ASSERT_TRUE(
        session.PumpUntil([] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
    BootFaults::Fail("RetrieveTeamDocs");
    session.Manager().Reboot(GameManager::BootReason::StrataError, false);
    // The first reboot follows at once; the second failure waits its second.
    ASSERT_TRUE(session.PumpUntil(
        []
        { return ShownText("BootflowCanvas/Status").find(" Attempting Reboot in ") != std::string::npos; }));
    EXPECT_EQ(ShownText("BootflowCanvas/Status").rfind("Team Load Failed. Attempting Reboot in ", 0), 0u)
        << ShownText("BootflowCanvas/Status");
    BootFaults::Restore("RetrieveTeamDocs");
    ASSERT_TRUE(session.BootToCompletion());
}

// ---- server-error scene --------------------------------------------------------------------------

class ServerErrorPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Session = std::make_unique<BootTestSession>();
        ASSERT_TRUE(m_Session->BootToCompletion());
        ASSERT_TRUE(m_Session->PumpUntil(
            [] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
    }

    ServerErrorSceneController* ErrorScene()
    {
        return Engine::FindObjectOfType<ServerErrorSceneController>();
    }

    // Shows the error and runs frames until its popup is fully in.
    void ShowError(const std::string& error)
    {
        m_Session->Manager().ShowServerError(error, "developer details");
        ASSERT_TRUE(m_Session->PumpUntil([&] { return ErrorScene() != nullptr; }));
        ASSERT_TRUE(m_Session->PumpUntil(
            [&]
            {
                const TouchBlocker* blocker = ErrorScene()->TouchBlocker();
                return blocker != nullptr && !blocker->Active() && Shown("ServerError/OkPopup");
            }));
    }

    std::unique_ptr<BootTestSession> m_Session;
};

// The popup shows the title and the kind's description over a faded backdrop, with the touch blocker
// held while it comes in; OK takes it out again, then closes the scene.
TEST_F(ServerErrorPopupTest, ThePopupShowsTheErrorAndOkClosesIt)
{
    m_Session->Manager().ShowServerError(GameManager::MAINTENANCE, "");
    ASSERT_TRUE(m_Session->PumpUntil([&] { return ErrorScene() != nullptr; }));
    m_Session->PumpFrames(1); // the controller starts: the push begins
    ASSERT_NE(ErrorScene()->TouchBlocker(), nullptr);
    EXPECT_TRUE(ErrorScene()->TouchBlocker()->Active()) << "touches wait while the popup comes in";
    ASSERT_TRUE(m_Session->PumpUntil([&] { return !ErrorScene()->TouchBlocker()->Active(); }));

    EXPECT_EQ(ShownText("ServerError/OkPopup/Title"), LocalizationManager::Get("SERVER_ERROR_TITLE"));
    EXPECT_EQ(ShownText("ServerError/OkPopup/Description"),
              LocalizationManager::Get("SERVER_ERROR_MAINTENANCE"));
    EXPECT_EQ(ShownText("ServerError/OkPopup/Buttons/OK/Label"), "OK");
    EXPECT_FALSE(Shown("ServerError/ReportButton")) << "the developer report is hidden";
    const Fade* fade = Engine::FindObjectOfType<Fade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->IsOn());

    // A tap beside the popup reaches nothing under the error.
    EXPECT_EQ(Engine::UI::HitTest::At({20.0f, 1900.0f}).Target, "ServerError/Backdrop");

    ASSERT_TRUE(m_Session->Tap("ServerError/OkPopup/Buttons/OK"));
    EXPECT_TRUE(m_Session->Manager().ServerErrorShown) << "the recovery waits until the popup is out";
    ASSERT_TRUE(m_Session->PumpUntil([&] { return !m_Session->IsServerErrorSceneLoaded(); }));
    EXPECT_FALSE(m_Session->Manager().ServerErrorShown);
    ASSERT_TRUE(m_Session->BootToCompletion()) << "the boot restarted behind the error goes on";
}

// The upgrade error labels the button with the localised upgrade text in upper case and its OK opens
// the store page.
TEST_F(ServerErrorPopupTest, TheUpgradeButtonSendsThePlayerToTheStore)
{
    ShowError(GameManager::UPGRADE);
    EXPECT_EQ(ShownText("ServerError/OkPopup/Buttons/OK/Label"), "UPDATE");
    EXPECT_EQ(ShownText("ServerError/OkPopup/Description"),
              LocalizationManager::Get("SERVER_ERROR_FORCE_UPGRADE"));
    ASSERT_TRUE(m_Session->Tap("ServerError/OkPopup/Buttons/OK"));
    ASSERT_TRUE(m_Session->PumpUntil([&] { return !m_Session->IsServerErrorSceneLoaded(); }));
    ASSERT_FALSE(Engine::Application::GetOpenedURLs().empty());
    EXPECT_EQ(Engine::Application::GetOpenedURLs().back(), GameManager::GetRatingsURL());
}

// A second tap while the popup goes out does not run the recovery twice.
TEST_F(ServerErrorPopupTest, ADoubleTapRecoversOnce)
{
    ShowError(GameManager::BAD_INSTALL);
    m_Session->ClearLog();
    ASSERT_TRUE(m_Session->Tap("ServerError/OkPopup/Buttons/OK"));
    m_Session->Tap("ServerError/OkPopup/Buttons/OK");
    ASSERT_TRUE(m_Session->PumpUntil([&] { return !m_Session->IsServerErrorSceneLoaded(); }));
    EXPECT_EQ(m_Session->CountLog("Boot flow: start (Cold, MainStart, new installation)"), 1);
}

// ---- title ---------------------------------------------------------------------------------------

struct TitleCase
{
    const char* Language;
    const char* Shown;
};

class GameTitleTest : public ::testing::TestWithParam<TitleCase>
{
};

// The title of the device language, or the English one for a language without its own.
TEST_P(GameTitleTest, ShowsTheTitleOfTheDeviceLanguage)
{
    const TitleCase& c = GetParam();
    BootTestSession session;
    Engine::SystemLanguage::Set(c.Language);
    Engine::GameObject* holder = Engine::GameObject::Create("TitleHolder");
    GameTitle* title = holder->AddComponent<GameTitle>();
    session.PumpFrames(1);
    ASSERT_NE(title->GetTitle(), nullptr) << c.Language;
    EXPECT_EQ(title->GetTitle()->GetName(), std::string(c.Shown) + "(Clone)") << c.Language;
    EXPECT_EQ(title->GetTitle()->GetTransform()->GetParent(), holder->GetTransform()) << c.Language;
}

INSTANTIATE_TEST_SUITE_P(Languages, GameTitleTest,
                         ::testing::Values(TitleCase{"English", "Title english"},
                                           TitleCase{"French", "Title french"},
                                           TitleCase{"German", "Title english"}));

// ---- main scene ----------------------------------------------------------------------------------

// The main scene's UI root holds the world-touch element first, under every screen: a tap where no
// screen is reaches the world.
TEST(MainSceneTest, TheWorldTouchElementIsTheFirstChildOfTheUIRoot)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    ASSERT_TRUE(
        session.PumpUntil([] { return Engine::SceneManager::GetSceneByName("MainMenuRedux").IsLoaded(); }));
    InputUIToWorld* world = Engine::FindObjectOfType<InputUIToWorld>();
    ASSERT_NE(world, nullptr);
    const Engine::Transform* root = world->GetGameObject()->GetTransform()->GetParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject()->GetName(), "ScreenCanvas");
    EXPECT_EQ(root->GetChild(0), world->GetGameObject()->GetTransform());
    ASSERT_NE(ScreenManager::Instance(), nullptr);
    EXPECT_EQ(ScreenManager::Instance()->GetGameObject()->GetTransform(), root)
        << "the screen manager places its screens under the same root";
    ASSERT_TRUE(
        session.PumpUntil([] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
    EXPECT_EQ(Engine::UI::HitTest::At({540.0f, 960.0f}).Target, "ScreenCanvas/InputUIToWorld");
}

// Each screen template of the main scene's layers, whether it is loaded, and whether its layer has made
// its screen (pre-instantiated, or pushed).
struct TemplateState
{
    std::string Name;
    bool Loaded = false;
    bool Made = false;
};

std::vector<TemplateState> ScreenTemplates()
{
    std::vector<TemplateState> states;
    for (int index = 0; index <= static_cast<int>(ScreenManager::Layer::DebugScreen); ++index)
    {
        auto* handler = dynamic_cast<ScreenHandler*>(
            ScreenManager::Instance()->GetLayer(static_cast<ScreenManager::Layer>(index)));
        ScreenAssetLookup* lookup = handler != nullptr ? handler->ScreenAssetsLookup() : nullptr;
        if (lookup == nullptr)
            continue;
        for (const auto& [id, key] : lookup->m_LookupTable)
            if (id != nullptr)
                states.push_back({key, lookup->IsLoaded(id), handler->LoadedScreen(id) != nullptr});
    }
    return states;
}

// The boot's frames up to the map carry only the screens the boot shows: while the boot hands over, a
// layer's template is loaded only for a screen the layer made; once the boot scene is gone the others
// load, one a frame, and a screen pushed then is the one the boot would have made.
TEST(MainSceneTest, ScreenTemplatesNobodyAskedForLoadOnlyAfterTheHandOver)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    ASSERT_TRUE(session.PumpUntil(
        [] { return Engine::SceneManager::GetSceneByName("MainMenuRedux").IsLoaded() && ScreenManager::Instance(); }));
    ASSERT_TRUE(Engine::SceneManager::GetSceneByName("BootflowScene").IsLoaded()) << "the boot still hands over";
    size_t total = 0;
    int handOverFrames = 0;
    while (Engine::SceneManager::GetSceneByName("BootflowScene").IsLoaded() && handOverFrames < 600)
    {
        const std::vector<TemplateState> states = ScreenTemplates();
        total = states.size();
        for (const TemplateState& state : states)
            EXPECT_TRUE(!state.Loaded || state.Made) << state.Name << " loaded during the boot, never shown";
        if (::testing::Test::HasFailure())
            return;
        session.PumpFrames(1);
        ++handOverFrames;
    }
    ASSERT_GT(total, 20u);
    ASSERT_GT(handOverFrames, 10) << "frames in which the old background load would have run";
    ASSERT_TRUE(session.PumpUntil(
        []
        {
            const std::vector<TemplateState> states = ScreenTemplates();
            return std::all_of(states.begin(), states.end(), [](const TemplateState& s) { return s.Loaded; });
        },
        static_cast<int>(total) + 10))
        << "every template loads after the hand-over, one a frame";
}

// ---- developer automatic boot --------------------------------------------------------------------

// The developer configuration's automatic boot answers the consent scene without a player; with the
// toggle off the consent scene waits.
TEST(DeveloperAutoBootTest, AnswersTheConsentWhileTheToggleIsOn)
{
    struct Installed
    {
        Installed() { DeveloperAutoBoot::Install(); }
        ~Installed() { Engine::Runtime::RemoveStartupHook(DeveloperAutoBoot::STARTUP_HOOK_NAME); }
    } installed;
    {
        BootTestSession session;
        ASSERT_TRUE(session.PumpUntil([] { return GameManager::Instance()->BootflowComplete; }));
        EXPECT_EQ(session.CountLog("DeveloperAutoBoot: the consent is answered"), 1);
    }
    BootTestSession session;
    GameManagerConfig* config = Vantor::ConfigSystem::GetConfig<GameManagerConfig>();
    ASSERT_NE(config, nullptr);
    config->ToggleAutoBoot();
    ASSERT_FALSE(config->m_AutoBoot);
    session.PumpFrames(30);
    EXPECT_EQ(session.ActiveSceneName(), "GDPR");
    EXPECT_EQ(session.State(), State::None);
}
} // namespace
