// The tips as a new player's boot sets them up: the tips manager's icon lookup loaded by the boot
// flow's asset step, and the loading screen's tips toast made in the map loader's loading canvas.

#include "support/BootTestSession.h"

#include "tutorials/LoadingScreenTipsToaster.h"
#include "tutorials/TipsManager.h"
#include "tutorials/TutorialManager.h"

#include "ui/ColorObject.h"

#include "Engine/GameObject.h"
#include "Engine/Sprite.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

namespace
{
using MarqueeTest::BootTestSession;

TEST(TipsBootTest, TheBundledTipsGetTheirIconsAndTheLoadingScreenItsToast)
{
    BootTestSession session;
    ASSERT_TRUE(session.BootToCompletion());
    ASSERT_TRUE(session.PumpUntil([] { return TutorialManager::Instance().TutorialsEnabled(); }, 600));
    TipsManager* tips = TipsManager::Instance();
    ASSERT_NE(tips, nullptr);
    EXPECT_NE(tips->CreateInfo("LoadingUpgrades").icon.Get(), nullptr) << "the lookup's \"Upgrade\"";
    EXPECT_EQ(tips->CreateInfo("LoadingManagers").icon.Get(), nullptr) << "a tip without an icon";
    EXPECT_EQ(tips->CreateInfo("LoadingUpgrades").locKey, "TIP_LOADING_UPGRADES");
    // Colours by name from the colour lookup: "White" and "Blue" when the tip names none.
    const auto color = [](const Engine::WeakRef<ColorObject>& c) {
        return c.Get() != nullptr ? c.Get()->GetColor() : Engine::Color{-1.0f, -1.0f, -1.0f, -1.0f};
    };
    const TipsManager::TipInfo plain = tips->CreateInfo("LoadingUpgrades");
    EXPECT_EQ(color(plain.colorBackground), (Engine::Color{1.0f, 1.0f, 1.0f, 0.95f}));
    EXPECT_EQ(color(plain.colorText), (Engine::Color{0.1f, 0.25f, 0.6f, 1.0f}));
    EXPECT_EQ(color(tips->CreateInfo("LoadingNewStation").colorBackground),
              (Engine::Color{1.0f, 0.86f, 0.45f, 0.95f}));

    // The map's load showed the loading canvas, whose slot made the toast (hidden again with it).
    const auto toasts = Engine::FindObjectsOfType<LoadingScreenTipsToaster>(true);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->GetGameObject()->GetTransform()->GetParent()->GetGameObject()->GetName(), "Tips");
}
} // namespace
