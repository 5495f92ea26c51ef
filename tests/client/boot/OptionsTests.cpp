/*
 * Checks that the player's music, sound and tips choices are kept in the player prefs, outlast a
 * restart and reach the audio through two mute callbacks. A further test toggles the developer
 * configuration and records the change notices it sends. The option tests open a boot session
 * first, since the options read stored prefs, while the configuration test needs only a bare
 * engine runtime.
 */
#include "support/BootTestSession.h"

#include "boot/GameManagerConfig.h"
#include "boot/GameOptions.h"

#include "Engine/DataAsset.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;

class GameOptionsTest : public ::testing::Test
{
protected:
    // The callbacks set by a test capture the fixture, so they are taken out before it is
    // destroyed.
    void TearDown() override { GameOptions::SetAudioMuters(nullptr, nullptr); }

    std::vector<std::string> m_Audio;
};

TEST_F(GameOptionsTest, AFreshDeviceHasEveryOptionOnAndTheChoicesSurviveARestart)
{
    BootTestSession session;
    EXPECT_TRUE(GameOptions::MusicOn());
    EXPECT_TRUE(GameOptions::SoundOn());
    EXPECT_TRUE(GameOptions::TipsOn());

    GameOptions::MusicOn(false);
    GameOptions::TipsOn(false);
    session.Restart();
    EXPECT_FALSE(GameOptions::MusicOn());
    EXPECT_TRUE(GameOptions::SoundOn());
    EXPECT_FALSE(GameOptions::TipsOn());
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameOptions::MUSIC_PREFS, -1), 0);
}

TEST_F(GameOptionsTest, OnlyAStoredOneReadsAsOn)
{
    BootTestSession session;
    Engine::PlayerPrefs::SetInt(GameOptions::MUSIC_PREFS, 2);
    Engine::PlayerPrefs::SetInt(GameOptions::SOUND_PREFS, -1);
    EXPECT_FALSE(GameOptions::MusicOn());
    EXPECT_FALSE(GameOptions::SoundOn());
}

TEST_F(GameOptionsTest, MusicAndSoundApplyToTheAudioAtOnceTipsTouchNoAudio)
{
    BootTestSession session;
    // A callback receives true for mute, the reverse of the option: MusicOn(false) arrives as mute
    // and is noted as "music off".
    GameOptions::SetAudioMuters([this](bool mute) { m_Audio.push_back(mute ? "music off" : "music on"); },
                                [this](bool mute) { m_Audio.push_back(mute ? "sound off" : "sound on"); });
    GameOptions::MusicOn(false);
    GameOptions::MusicOn(true);
    GameOptions::SoundOn(false);
    GameOptions::TipsOn(false);
    const std::vector<std::string> expected = {"music off", "music on", "sound off"};
    EXPECT_EQ(m_Audio, expected);
}

TEST(GameManagerConfigTest, TogglingTwiceRestoresAndNotifiesTwice)
{
    Engine::Runtime runtime;
    GameManagerConfig& config = *Engine::DataAsset::Create<GameManagerConfig>();
    std::vector<std::string> changes;
    const auto id = config.PropertyChanged.Add(
        [&](const GameManagerConfig& sender, std::string_view field)
        {
            EXPECT_EQ(&sender, &config);
            changes.emplace_back(field);
        });
    EXPECT_TRUE(config.m_AutoBoot);
    EXPECT_FALSE(config.m_UseLocalTuning);
    config.ToggleAutoBoot();
    config.ToggleAutoBoot();
    config.ToggleLocalTuning();
    EXPECT_TRUE(config.m_AutoBoot);
    EXPECT_TRUE(config.m_UseLocalTuning);
    const std::vector<std::string> expected = {"m_AutoBoot", "m_AutoBoot", "m_UseLocalTuning"};
    EXPECT_EQ(changes, expected);

    // With the listener removed, the fourth toggle adds nothing and the count stays at three.
    config.PropertyChanged.Remove(id);
    config.ToggleLocalTuning();
    EXPECT_EQ(changes.size(), 3u);
}
} // namespace
