// The bundled first map's billboard on the played game: two models with one shown, the look waypoint,
// the two emojis, the tap collider and the poster lookup; without posters it shows the no-poster
// picture, and once the collectibles tutorial is complete customers walk up to it, look for the look
// time (with the no-poster emoji) and walk on.

#include "support/PlayedGame.h"

#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "simulation/BillboardPoster.h"
#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/SimManager.h"
#include "stations/Waypoint.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
TEST(BillboardPlayTest, TheFirstMapsBillboardDrawsLookersOnceTheCollectiblesTutorialIsComplete)
{
    PlayTest::PlayedGame game(PlayTest::PlayedGame::Options{});
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    SimManager* sim = SimManager::Instance();
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->GetRandomBillboardPoster(), nullptr) << "no looks before the collectibles tutorial";
    ASSERT_EQ(QSDKTest_RunScript("@qsdk.command\n"
                                 "def CommandTestCompleteCollectiblesTutorial():\n"
                                 "    team = qsdk.team()\n"
                                 "    team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1\n"
                                 "    return 1\n"),
              1)
        << QSDKTest_LastError();
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandTestCompleteCollectiblesTutorial"));
    ASSERT_TRUE(game.PlayUntil([&] { return sim->GetRandomBillboardPoster() != nullptr; }, 5.0));
    BillboardPoster* billboard = sim->GetRandomBillboardPoster();
    // The map's objects start on the frames after the map's load.
    EXPECT_FALSE(game.PlayUntil([] { return false; }, 0.5));

    // The scene's parts.
    ASSERT_EQ(billboard->m_billboardPosters.size(), 2u);
    int shown = 0;
    for (const auto& model : billboard->m_billboardPosters)
        shown += model.Get()->GetTransform()->GetParent()->GetGameObject()->GetActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one model of two";
    ASSERT_NE(billboard->GetLookAtWaypoint(), nullptr);
    ASSERT_NE(billboard->m_noPosterEmoji.Get(), nullptr);
    ASSERT_NE(billboard->m_hasPosterEmoji.Get(), nullptr);
    EXPECT_NE(billboard->m_noPosterEmoji.Get(), billboard->m_hasPosterEmoji.Get());
    EXPECT_NE(billboard->m_boxCollider.Get(), nullptr);
    EXPECT_NE(billboard->m_PosterIconsAssets.Get(), nullptr);
    EXPECT_NE(billboard->m_postersScreen.Get(), nullptr);
    ASSERT_NE(billboard->m_noPosterTexture.Get(), nullptr);
    EXPECT_TRUE(billboard->OwnedPosters().empty());
    Engine::World::MaterialPropertyBlock block;
    ASSERT_NE(billboard->BillboardRenderer(), nullptr);
    billboard->BillboardRenderer()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture("_Poster0"), billboard->m_noPosterTexture.Get());
    EXPECT_EQ(billboard->GetEmojiData(), billboard->m_noPosterEmoji.Get());

    // A customer walks up, looks with the emoji and walks on.
    Engine::WeakRef<Customer> looker;
    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            if (billboard->CustomersLooking().empty())
                return false;
            looker = billboard->CustomersLooking().front();
            return looker.Get() != nullptr;
        },
        600.0))
        << "no customer looked in ten minutes";
    const Engine::Vector3 stand = billboard->GetLookAtWaypoint()->GetGameObject()->GetTransform()->GetPosition();
    const Engine::Vector3 at = looker.Get()->GetGameObject()->GetTransform()->GetPosition();
    EXPECT_LT((at - stand).Magnitude(), 1.5f) << "the looker stands at the waypoint";
    // The bundled customers carry no emoji display; a display, where there is one, shows this one.
    if (EmojiDisplay* emoji = looker.Get()->GetEmojiDisplay())
    {
        EXPECT_EQ(emoji->GetEmojiData(), billboard->m_noPosterEmoji.Get());
    }
    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            const auto& looking = billboard->CustomersLooking();
            return std::none_of(looking.begin(), looking.end(),
                                [&](const Engine::WeakRef<Customer>& c) { return c.Get() == looker.Get(); });
        },
        3.0))
        << "the look lasts 2.5 s";
    ASSERT_NE(looker.Get(), nullptr);
    EXPECT_NE(looker.Get()->GetCurrentState(), Customer::CustomerState::MoveToBillboardPoster) << "it walks on";
}
} // namespace
