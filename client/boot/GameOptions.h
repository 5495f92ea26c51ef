#pragma once

// GameOptions: the player's device options, kept in the stored preferences as integers (1 = on;
// absent = on; any other stored value reads as off): music ("MusicOn"), sound effects ("SoundOn")
// and gameplay tips ("TipsOn"). Writing music or sound applies it to the audio at once; tips only
// store.
//
//   GameOptions::MusicOn(false);          // stores 0 and mutes the music
//   if (GameOptions::TipsOn()) ...
//
// The audio side is reached through the muters the audio manager installs (SetAudioMuters); without
// them (no audio manager) writing only stores. Main thread only.

#include <functional>

class GameOptions
{
public:
    static constexpr const char* MUSIC_PREFS = "MusicOn";
    static constexpr const char* SOUND_PREFS = "SoundOn";
    static constexpr const char* TIPS_PREFS = "TipsOn";

    using Muter = std::function<void(bool mute)>;

    GameOptions() = delete;

    static bool MusicOn();
    static void MusicOn(bool on);
    static bool SoundOn();
    static void SoundOn(bool on);
    static bool TipsOn();
    static void TipsOn(bool on);

    // The audio manager's music and sound-effect mutes; null for none.
    static void SetAudioMuters(Muter muteMusic, Muter muteSoundFx);

private:
    static inline Muter s_MuteMusic;
    static inline Muter s_MuteSoundFx;
};
