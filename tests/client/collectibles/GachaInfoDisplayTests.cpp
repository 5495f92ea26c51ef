// The list of what a box gives, built from "GetOdds" on the game-screen fixture's scene: one row per
// entry in the answer's order, the chance as float text with "%", catalog items drawn on the row's
// reward item and others left as the template has them; an answer that is not a list shows nothing.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaInfoDisplay.h"
#include "store/StoreRewardItem.h"
#include "ui/VerticalGrid.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GachaInfoDisplayTest : public ParkTest::GameScreenWorld
{
protected:
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name)
    {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform());
        child->AddComponent<Engine::UI::RectTransform>();
        return child;
    }

    GachaInfoDisplay* MakeDisplay()
    {
        Engine::GameObject* root = Engine::GameObject::Create("BoxOdds");
        root->AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject* grid = Child(root, "Grid");
        Engine::GameObject* row = Child(root, "OddsRow");
        Child(row, GachaInfoDisplay::REWARD_ITEM)->AddComponent<StoreRewardItem>();
        Child(row, GachaInfoDisplay::PROBABILITY_PERCENTAGE)->AddComponent<Engine::UI::Text>()->SetText("template");
        row->SetActive(false);
        auto* display = root->AddComponent<GachaInfoDisplay>();
        display->m_GachaOddsItem = row;
        display->m_ScrollContentGrid = grid->AddComponent<VerticalGrid>();
        m_Grid = grid;
        return display;
    }

    std::vector<std::string> Percentages() const
    {
        std::vector<std::string> shown;
        for (Engine::Transform* row : m_Grid->GetTransform()->GetChildren())
            if (row->GetGameObject()->GetActiveSelf())
                shown.push_back(row->Find(GachaInfoDisplay::PROBABILITY_PERCENTAGE)
                                    ->GetGameObject()
                                    ->GetComponent<Engine::UI::Text>()
                                    ->GetText());
        return shown;
    }

    Engine::GameObject* m_Grid = nullptr;
};

TEST_F(GachaInfoDisplayTest, ChancesAreShownAsFloatTextWithThePercentSign)
{
    const struct
    {
        float m_Chance;
        const char* m_Text;
    } cases[] = {{12.5f, "12.5%"}, {70.0f, "70%"}, {0.25f, "0.25%"}, {100.0f / 3.0f, "33.333332%"}};
    for (const auto& c : cases)
        EXPECT_EQ(GachaInfoDisplay::ChanceText(c.m_Chance), c.m_Text);
}

// A bundled box: the script's odds in its order; pushing again rebuilds rather than adds; close empties.
TEST_F(GachaInfoDisplayTest, ABundledBoxShowsOneRowPerItemInTheAnswersOrder)
{
    GachaInfoDisplay* display = MakeDisplay();
    display->Push({std::string("Event_Boost_Box")});
    RunFrames(2);
    EXPECT_EQ(Percentages(), (std::vector<std::string>{"70%", "30%"}));
    display->Push({std::string("Event_Boost_Box")});
    RunFrames(2);
    EXPECT_EQ(Percentages(), (std::vector<std::string>{"70%", "30%"}));
    display->Close();
    RunFrames(2);
    EXPECT_TRUE(Percentages().empty());
    EXPECT_FALSE(display->GetGameObject()->GetActiveSelf());
}

// Twelve and a half from the script shows "12.5%"; an item the catalog lacks still shows its chance.
// An answer that is not a list shows no rows and is logged.
TEST_F(GachaInfoDisplayTest, TheAnswersChancesAreShownAsTheyAreAndABadAnswerShowsNothing)
{
    RunScript("import qsdk\n"
              "@qsdk.function\n"
              "def GetOdds(box_id):\n"
              "    if box_id == 'Test_Box':\n"
              "        return [['earnings_2x', 12.5], ['not_in_catalog', 87.5]]\n"
              "    return {'not': 'a list'}\n");
    GachaInfoDisplay* display = MakeDisplay();
    display->Push({std::string("Test_Box")});
    RunFrames(2);
    EXPECT_EQ(Percentages(), (std::vector<std::string>{"12.5%", "87.5%"}));
    Engine::LogCapture log;
    display->Push({std::string("Other_Box")});
    RunFrames(2);
    EXPECT_TRUE(Percentages().empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "GachaInfoDisplay"));
}
} // namespace
