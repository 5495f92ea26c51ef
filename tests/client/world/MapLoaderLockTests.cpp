/*
 * Checks that the map loader's locks behave as a set of names: taking one twice holds it once, and
 * releasing one not held changes nothing.
 */
#include "support/MapsTestWorld.h"

#include "world/MapLoader.h"

#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MapLoaderLockTest : public MapsTestWorld::MapsTest
{
};

TEST_F(MapLoaderLockTest, LoadingLocksAreNamesHeldOnce)
{
    MapLoader* loader = Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    ASSERT_EQ(MapLoader::Instance(), loader);
    loader->Lock("MapDecorations");
    loader->Lock("MapDecorations");
    loader->Lock("loadingCustomerServeIcon");
    loader->Release("NeverTaken");
    loader->Release("MapDecorations");
    EXPECT_EQ(loader->LoadingLocks(), (std::vector<std::string>{"loadingCustomerServeIcon"}));
    // A lock still held does not by itself count as loading.
    EXPECT_FALSE(loader->IsLoading());
}
} // namespace
