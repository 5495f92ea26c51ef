/*
 * Reads and writes the on/off options in the stored preferences and passes audio changes on to the
 * installed muters.
 */
#include "boot/GameOptions.h"

#include "Engine/PlayerPrefs.h"

namespace
{
bool Read(const char* key)
{
    return Engine::PlayerPrefs::GetInt(key, 1) == 1;
}

void Write(const char* key, bool on)
{
    Engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
}
} // namespace

bool GameOptions::MusicOn()
{
    return Read(MUSIC_PREFS);
}

void GameOptions::MusicOn(bool on)
{
    Write(MUSIC_PREFS, on);
    // The muter takes the opposite of the option, read back from the store: MusicOn(false) stores
    // 0, reads false and passes true.
    if (s_MuteMusic)
        s_MuteMusic(!MusicOn());
}

bool GameOptions::SoundOn()
{
    return Read(SOUND_PREFS);
}

void GameOptions::SoundOn(bool on)
{
    Write(SOUND_PREFS, on);
    if (s_MuteSoundFx)
        s_MuteSoundFx(!SoundOn());
}

bool GameOptions::TipsOn()
{
    return Read(TIPS_PREFS);
}

void GameOptions::TipsOn(bool on)
{
    Write(TIPS_PREFS, on);
}

// Only installs the muters; neither is called until the next write.
void GameOptions::SetAudioMuters(Muter muteMusic, Muter muteSoundFx)
{
    s_MuteMusic = std::move(muteMusic);
    s_MuteSoundFx = std::move(muteSoundFx);
}
