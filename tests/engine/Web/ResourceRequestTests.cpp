// Packaged resources loaded in the background: done on a later frame, null for a missing path.

#include "EngineTestSupport.h"

#include "Engine/Coroutine.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"

using namespace EngineTests;

namespace
{
class ResourceRequestTest : public EngineTest
{
};

TEST_F(ResourceRequestTest, APrefabLoadsOnALaterFrameAndAMissingPathAnswersNull)
{
    m_Package.Write("resources/Views/Panel.json", R"({"prefab": {"name": "Panel"}})");
    auto found = Engine::Resources::LoadAsync("Views/Panel");
    auto missing = Engine::Resources::LoadAsync("Views/Nothing");
    EXPECT_FALSE(found->IsDone());
    Frame();
    ASSERT_TRUE(found->IsDone());
    ASSERT_TRUE(missing->IsDone());
    ASSERT_NE(found->GetPrefab(), nullptr);
    EXPECT_EQ(found->GetPrefab()->GetName(), "Panel");
    EXPECT_EQ(missing->GetAsset(), nullptr);
}
} // namespace
