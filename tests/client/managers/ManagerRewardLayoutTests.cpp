// The large manager card as it is made: with a parent object it takes the size of the parent's
// rectangle (a page of the info screen's carousel fills the window), and its particle effects draw on
// the particle layer.

#include "managers/ManagerReward.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ManagerRewardLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();
    }

    // A card made inactive, with a sparkle effect on a canvas of its own, then woken.
    ManagerReward* MakeCard(Engine::GameObject* parent)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Card");
        object->SetActive(false);
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({300.0f, 200.0f});
        Engine::GameObject* sparkles = Engine::GameObject::Create("Sparkles");
        sparkles->GetTransform()->SetParent(object->GetTransform(), false);
        sparkles->AddComponent<Engine::UI::RectTransform>();
        m_Sparkles = sparkles->AddComponent<Engine::UI::Canvas>();
        sparkles->AddComponent<Engine::ParticleSystem>();
        auto* card = object->AddComponent<ManagerReward>();
        card->m_Parent = parent;
        object->SetActive(true);
        return card;
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
    Engine::UI::Canvas* m_Sparkles = nullptr;
};

TEST_F(ManagerRewardLayoutTest, TheCardTakesItsParentsSizeAndDrawsItsParticlesOnTheParticleLayer)
{
    Engine::GameObject* window = Engine::GameObject::Create("Window");
    window->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({900.0f, 1300.0f});
    ManagerReward* card = MakeCard(window);
    const Engine::Vector2 size = Engine::UI::RectTransform::Of(card->GetGameObject())->GetSize();
    EXPECT_FLOAT_EQ(size.x, 900.0f);
    EXPECT_FLOAT_EQ(size.y, 1300.0f);
    EXPECT_EQ(m_Sparkles->GetSortingLayerName(), ManagerReward::PARTICLE_SORTING_LAYER);
}

TEST_F(ManagerRewardLayoutTest, ACardWithoutAParentKeepsItsOwnSize)
{
    ManagerReward* card = MakeCard(nullptr);
    const Engine::Vector2 size = Engine::UI::RectTransform::Of(card->GetGameObject())->GetSize();
    EXPECT_FLOAT_EQ(size.x, 300.0f);
    EXPECT_FLOAT_EQ(size.y, 200.0f);
}
} // namespace
