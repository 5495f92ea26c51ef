// The loading screen's tips toast, made from its prefab as the loading screen's slot makes it, over a
// tuning of static tips: it shows the context's static tips that the script lets show, in the order
// shuffled at its refresh, each for "DisplayStayTime" seconds and round again; one tip stays; during a
// tutorial it shows none.

#include "support/FolderCopy.h"
#include "support/MapsTestWorld.h"

#include "tutorials/LoadingScreenTipsToaster.h"
#include "tutorials/TipsManager.h"
#include "tutorials/TutorialManager.h"

#include "boot/GameManager.h"
#include "ui/ColorLookup.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "ui/UIGradient.h"
#include "ui/UITypes.h"
#include "ui/WidgetTypes.h"

#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Three static tips of the loading screen, one of the park's toast, a dynamic tip, and an active id
// that "Tips" lacks.
constexpr const char* TIPS = R"({
    "Active": ["Missing", "Upgrades", "Parked", "Managers", "Station", "Dynamic"],
    "DisplayStayTime": 2,
    "TipsEnabledQuestCompleted": 0,
    "TipsEnabledActsCompleted": 0,
    "Tips": {
        "Upgrades": {"Type": "Static", "LocKey": "TIP_LOADING_UPGRADES", "Trigger": [[["Context", "Loading"]]]},
        "Parked": {"Type": "Static", "LocKey": "TIP_FULL_LINES", "Trigger": [[["Context", "MainMenu"]]]},
        "Managers": {"Type": "Static", "LocKey": "TIP_LOADING_MANAGERS"},
        "Station": {"Type": "Static", "LocKey": "TIP_LOADING_NEW_STATION", "Trigger": [[["Context", "Loading"]]]},
        "Dynamic": {"Type": "Dynamic", "LocKey": "TIP_DIRTY_THEATERS"}
    }
})";
constexpr const char* ONE_TIP = R"({
    "Active": ["Upgrades"],
    "DisplayStayTime": 1,
    "TipsEnabledQuestCompleted": 0,
    "TipsEnabledActsCompleted": 0,
    "Tips": {"Upgrades": {"Type": "Static", "LocKey": "TIP_LOADING_UPGRADES"}}
})";

class StaticTipsTest : public MapsTestWorld::MapsTest
{
protected:
    explicit StaticTipsTest(const char* tips = TIPS) : m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        m_Tuning.Write("tips.json", tips);
        m_Tuning.Write("tutorials.json", R"({"Tutorials": {"Tutorial_Hold": {"Steps": []}}})");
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
        RegisterWidgetTypes();
        // The boot flow has completed: the tips manager reads the tuning when it is made.
        GameManager::Instance()->BootflowComplete = true;
        ASSERT_NE(TipsManager::Instance(), nullptr);
    }
    void TearDown() override
    {
        TutorialManager::Instance().SetTutorial("", true);
        MapsTestWorld::MapsTest::TearDown();
    }

    // The loading canvas's slot: the toast made from its prefab under a canvas, started.
    LoadingScreenTipsToaster* MakeToast()
    {
        Engine::GameObject* canvas =
            Engine::UI::RectTransform::Create("LoadingCanvas", nullptr)->GetGameObject();
        canvas->AddComponent<Engine::UI::Canvas>();
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/LoadingScreenTipsToaster");
        EXPECT_NE(prefab, nullptr);
        if (prefab == nullptr)
            return nullptr;
        Engine::GameObject* toast = Engine::Instantiate(prefab, canvas->GetTransform());
        m_Toast = toast;
        Session().PumpFrames(1);
        return toast->GetComponent<LoadingScreenTipsToaster>();
    }
    // The text the toast shows, or "" while it is hidden.
    std::string Shown() const
    {
        const auto* group = m_Toast->GetComponent<Engine::UI::CanvasGroup>();
        const auto* text =
            m_Toast->GetTransform()->Find("Content/Info")->GetGameObject()->GetComponent<Engine::UI::Text>();
        return group->GetAlpha() > 0.5f ? text->GetText() : std::string();
    }
    // The texts the toast shows, one per change, over the seconds.
    std::vector<std::string> Watch(float seconds)
    {
        std::vector<std::string> seen;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame)
        {
            Session().PumpFrames(1);
            const std::string now = Shown();
            if (!now.empty() && (seen.empty() || seen.back() != now))
                seen.push_back(now);
        }
        return seen;
    }
    static std::vector<std::string> Texts(const std::vector<TipsManager::TipInfo>& tips)
    {
        std::vector<std::string> texts;
        for (const TipsManager::TipInfo& tip : tips)
            texts.push_back(LocalizationManager::Get(tip.locKey));
        return texts;
    }

    Engine::GameObject* m_Toast = nullptr;

private:
    MarqueeTest::FolderCopy m_Tuning;
};

TEST_F(StaticTipsTest, TheLoadingToastShowsItsContextsTipsInTheShuffledOrderRoundAndRound)
{
    LoadingScreenTipsToaster* toast = MakeToast();
    ASSERT_NE(toast, nullptr);
    std::set<std::string> ids;
    for (const TipsManager::TipInfo& tip : toast->StaticTips())
        ids.insert(tip.id);
    // Another context's tip, the dynamic tip and the id without a tip are left out.
    EXPECT_EQ(ids, (std::set<std::string>{"Upgrades", "Managers", "Station"}));

    const std::vector<std::string> order = Texts(toast->StaticTips());
    // Each shows for two seconds; the fourth is the first again.
    const std::vector<std::string> seen = Watch(7.5f);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{order[0], order[1], order[2], order[0]}));

    // Each refresh (a new loading screen) shuffles anew.
    std::set<std::vector<std::string>> orders{order};
    for (int refresh = 0; refresh < 12; ++refresh)
    {
        LoadingScreenTipsToaster::LoadScreenRefresh();
        orders.insert(Texts(toast->StaticTips()));
        EXPECT_EQ(toast->StaticTips().size(), 3u);
    }
    EXPECT_GT(orders.size(), 1u);
    const std::vector<std::string> afterRefresh = Watch(1.0f);
    ASSERT_EQ(afterRefresh.size(), 1u) << "a loading screen shows its first tip at once";
    EXPECT_EQ(afterRefresh[0], Texts(toast->StaticTips())[0]);
}

TEST_F(StaticTipsTest, DuringATutorialTheLoadingToastShowsNothing)
{
    TutorialManager::Instance().SetTutorial("Tutorial_Hold", true);
    ASSERT_TRUE(TutorialManager::Instance().IsInTutorial());
    LoadingScreenTipsToaster* toast = MakeToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->StaticTips().empty());
    EXPECT_TRUE(Watch(3.0f).empty());

    TutorialManager::Instance().SetTutorial("", true);
    LoadingScreenTipsToaster::LoadScreenRefresh();
    EXPECT_EQ(toast->StaticTips().size(), 3u);
    EXPECT_EQ(Watch(1.0f).size(), 1u);
}

// A shown tip's colours: its text takes the tip's text colour ("Blue" when it names none) and the
// background's gradient the tip's background colour's red, green and blue, keeping its own alpha.
TEST_F(StaticTipsTest, AShownTipTintsTheTextAndTheBackground)
{
    auto* colors = Engine::DataAsset::Create<ColorLookup>();
    const auto add = [colors](const char* name, Engine::Color color)
    {
        auto* asset = Engine::DataAsset::Create<ColorObject>();
        asset->SetColor(color);
        colors->m_LookupTable.Add(name, asset);
    };
    add("White", {0.9f, 0.8f, 0.7f, 0.1f});
    add("Blue", {0.0f, 0.0f, 0.5f, 1.0f});
    TipsManager::Instance()->SetLookups(nullptr, colors);
    ASSERT_NE(MakeToast(), nullptr);
    ASSERT_FALSE(Watch(1.0f).empty());
    const auto* text =
        m_Toast->GetTransform()->Find("Content/Info")->GetGameObject()->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(text->GetColor(), (Engine::Color{0.0f, 0.0f, 0.5f, 1.0f}));
    const auto* background = m_Toast->GetComponent<UIGradient>();
    ASSERT_NE(background, nullptr);
    for (const Engine::Color corner :
         {background->Color1(), background->Color2(), background->Color3(), background->Color4()})
        EXPECT_EQ(corner, (Engine::Color{0.9f, 0.8f, 0.7f, 1.0f})) << "the gradient keeps its own alpha";
}

class OneStaticTipTest : public StaticTipsTest
{
protected:
    OneStaticTipTest() : StaticTipsTest(ONE_TIP) {}
};

TEST_F(OneStaticTipTest, OneTipStaysWithoutRotating)
{
    ASSERT_NE(MakeToast(), nullptr);
    const std::vector<std::string> seen = Watch(5.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{LocalizationManager::Get("TIP_LOADING_UPGRADES")}));
    EXPECT_EQ(Shown(), LocalizationManager::Get("TIP_LOADING_UPGRADES")) << "it never fades out";
}
} // namespace
