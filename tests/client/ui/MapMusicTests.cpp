// The bundled maps carry their scene music: booting onto the first map starts its music and
// ambience, and a switch to the second map fades the first map's sounds out and starts its own.

#include "support/MapWorld.h"

#include "Engine/Audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{
using Engine::Audio::AudioLogKind;
using Engine::Audio::AudioSystem;

constexpr std::string_view kMusic = "event:/Music/Gameplay";
constexpr std::string_view kAmbienceA = "event:/SoundEffects/Ambience/AMB_Level_A";
constexpr std::string_view kAmbienceB = "event:/SoundEffects/Ambience/AMB_Level_B";

int Starts(std::string_view path)
{
    return AudioSystem::CountLog(AudioLogKind::Start, path);
}

int Stops(std::string_view path)
{
    return AudioSystem::CountLog(AudioLogKind::Stop, path);
}

TEST(MapMusicTest, ALoadedMapPlaysItsMusicAndASwitchHandsOverToTheNextMapsMusic)
{
    MarqueeTest::MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    EXPECT_GE(Starts(kMusic), 1) << "the first map's music";
    EXPECT_EQ(Starts(kAmbienceA), 1) << "and its ambience";
    EXPECT_EQ(Starts(kAmbienceB), 0);

    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_GE(Stops(kAmbienceA), 1) << "the old map's sounds stop with its scene";
    EXPECT_EQ(Starts(kAmbienceB), 1) << "the new map's ambience";
}
} // namespace
