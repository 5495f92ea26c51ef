#pragma once

// AudioTestWorld::AudioTest: an asset test world (fresh runtime, stand-in SDK with a team, a package
// folder of the test's own, an asset manager) with the bundled game's audio project loaded into the
// middleware and the audio types registered. Sounds are observed through the middleware's play log.
//
//   class MyTest : public AudioTestWorld::AudioTest {};
//   TEST_F(MyTest, Plays) {
//       WriteTuning("ui_audio_events", R"({"Press": {"Button": {"AudioEvents": "UI_ButtonClaim"}}})");
//       UIAudioLookup& sounds = MakeLookup();                  // a table, initialised
//       sounds.PlayEvent("Press", {"Screen", "Button"});
//       EXPECT_EQ(Starts("event:/Interface/ButtonClaim"), 1);
//   }

#include "support/AssetTestWorld.h"

#include "audio/UIAudioLookup.h"

#include <string>
#include <string_view>

namespace AudioTestWorld
{
class AudioTest : public AssetTestWorld::AssetTest
{
protected:
    void SetUp() override;

    // A new sound table, initialised from the current tuning.
    UIAudioLookup& MakeLookup();
    // A bundle "audio" (local, mandatory) holding the sound table asset at the audio manager's key,
    // with the asset library; the asset manager is initialised with it.
    void InstallSoundTableBundle();

    // Start entries of the middleware's play log for this path.
    static int Starts(std::string_view path);
    // Stop entries of the path with this detail ("fade" or "immediate").
    static int Stops(std::string_view path, std::string_view detail);
};
} // namespace AudioTestWorld
