// The world radial fill writes its fill and colour into the renderer's property block only when they
// change enough, so that many rings share one material.

#include "support/WorldViewTest.h"

#include "world/WorldRadialFill.h"

#include "ui/ColorObject.h"

#include "Engine/GameObject.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"

namespace
{
using WorldViewTests::WorldViewTest;

// Puts a renderer and a radial fill on one object and links them by hand. Tests call the fill's
// setters and then read the renderer's property block, so they see what was really written and not
// just what the fill remembers.
class WorldRadialFillTest : public WorldViewTest
{
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Timer");
        m_Renderer = go->AddComponent<Engine::World::MeshRenderer>();
        m_Fill = go->AddComponent<WorldRadialFill>();
        m_Fill->m_MeshRenderer = m_Renderer;
        // The two colours differ, so a check can tell which of them reached the block.
        m_Slow = Engine::DataAsset::Create<ColorObject>();
        m_Slow->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
        m_Fast = Engine::DataAsset::Create<ColorObject>();
        m_Fast->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
        m_Fill->m_SlowColor = m_Slow;
        m_Fill->m_FastColor = m_Fast;
    }

    // Fetches into a new block on each call, so a check sees the renderer's present state and
    // nothing left from an earlier read.
    Engine::World::MaterialPropertyBlock Block() const
    {
        Engine::World::MaterialPropertyBlock block;
        m_Renderer->GetPropertyBlock(block);
        return block;
    }

    Engine::World::MeshRenderer* m_Renderer = nullptr;
    WorldRadialFill* m_Fill = nullptr;
    ColorObject* m_Slow = nullptr;
    ColorObject* m_Fast = nullptr;
};

// A step of 0.001 is skipped and one of 0.003 is written, so the threshold lies between them.
TEST_F(WorldRadialFillTest, SmallFillChangesAreSkippedAndTheWrittenFillIsClamped)
{
    m_Fill->SetFill(0.001f);
    EXPECT_FALSE(Block().HasFloat(WorldRadialFill::FILL_PROPERTY_ID())) << "0.001 from the stored 0";
    m_Fill->SetFill(0.003f);
    EXPECT_FLOAT_EQ(Block().GetFloat(WorldRadialFill::FILL_PROPERTY_ID()), 0.003f);

    m_Fill->SetFill(1.5f);
    EXPECT_FLOAT_EQ(Block().GetFloat(WorldRadialFill::FILL_PROPERTY_ID()), 1.0f);
    EXPECT_FLOAT_EQ(m_Fill->GetFill(), 1.5f) << "stored unclamped";
    // The comparison uses the stored 1.5 and not the written 1.0. Against 1.0 the step would be
    // 0.499 and the new value would be stored.
    m_Fill->SetFill(1.499f);
    EXPECT_FLOAT_EQ(m_Fill->GetFill(), 1.5f) << "1.499 is within the resolution of 1.5";
    m_Fill->SetFill(-0.2f);
    EXPECT_FLOAT_EQ(Block().GetFloat(WorldRadialFill::FILL_PROPERTY_ID()), 0.0f);
}

TEST_F(WorldRadialFillTest, TheColourIsWrittenOnTheFirstSetAndOnEveryChangeOfState)
{
    m_Fill->SetFast(false);
    EXPECT_EQ(Block().GetColor(WorldRadialFill::FAST_PROPERTY_ID()), m_Slow->GetColor())
        << "the first set writes";
    // Changing the asset's colour shows whether the next call writes: a write would put the grey
    // 0.2 into the block, but the green of the first set is still there. An edited colour object
    // therefore does not reach the ring while its state stays the same.
    m_Slow->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    m_Fill->SetFast(false);
    EXPECT_EQ(Block().GetColor(WorldRadialFill::FAST_PROPERTY_ID()), (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}))
        << "the same state again writes nothing";
    m_Fill->SetFast(true);
    EXPECT_TRUE(m_Fill->GetFast());
    EXPECT_EQ(Block().GetColor(WorldRadialFill::FAST_PROPERTY_ID()), m_Fast->GetColor());
}
} // namespace
