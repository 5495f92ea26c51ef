// The engine's one texture and sprite type, read from package files.

#include "EngineTestSupport.h"

#include "Engine/Resources.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"

using namespace EngineTests;

namespace
{
class ImageAssetTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::RegisterImageAssets();
        Engine::RegisterImageAssets(); // a second module registering them changes nothing
    }
};
} // namespace

TEST_F(ImageAssetTest, ASpriteFileKeepsItsTextureRectBorderPivotAndScale)
{
    m_Package.Write("resources/Textures/Icons.json",
                    R"({"type": "Texture2D", "fields": {"m_Width": 256, "m_Height": 128}})");
    m_Package.Write("resources/Sprites/Coin.json",
                    R"({"type": "Sprite", "fields": {"m_Texture": {"resource": "Textures/Icons"},
                        "m_Rect": [64, 0, 64, 32], "m_Border": [4, 4, 4, 4], "m_Pivot": [0.5, 0],
                        "m_PixelsPerUnit": 32}})");
    Engine::Sprite* coin = Engine::Resources::Load<Engine::Sprite>("Sprites/Coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetTexture(), nullptr);
    EXPECT_EQ(coin->GetTexture()->GetWidth(), 256);
    EXPECT_EQ(coin->GetSize().x, 64.0f);
    EXPECT_EQ(coin->GetSize().y, 32.0f);
    EXPECT_EQ(coin->GetBorder().x, 4.0f);
    EXPECT_EQ(coin->GetPivot().y, 0.0f);
    // 64 x 32 pixels at 32 per unit, standing on its pivot.
    EXPECT_FLOAT_EQ(coin->GetBounds().Size().x, 2.0f);
    EXPECT_FLOAT_EQ(coin->GetBounds().center.y, 0.5f);
}

TEST_F(ImageAssetTest, ASpriteWhoseTextureIsDestroyedAnswersNoTexture)
{
    Engine::Texture2D* texture = Engine::Texture2D::Create(0, -3);
    EXPECT_EQ(texture->GetWidth(), 1) << "sizes below 1 are taken as 1";
    Engine::Sprite* sprite = Engine::Sprite::Create(texture, {0, 0, 1, 1});
    Engine::DestroyImmediate(texture);
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    EXPECT_EQ(Engine::Sprite::Create("Layout", {10, 20})->GetTexture(), nullptr);
}
