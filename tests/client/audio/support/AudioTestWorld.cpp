/*
 * Readies each test by loading the package's audio project into the middleware and registering the
 * audio types, on top of the base asset world. A test then either takes a bare sound table or
 * starts the asset manager with one inside a bundle. What was played is read back by counting
 * entries of the middleware's log. Set-up steps that fail throw, so a test does not run on without
 * its sounds.
 */
#include "support/AudioTestWorld.h"

#include "audio/AudioCue.h"
#include "audio/AudioManagerBehaviour.h"
#include "audio/FireworksAudio.h"
#include "audio/SceneMusic.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/DataAsset.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace AudioTestWorld
{
void AudioTest::SetUp()
{
    AssetTest::SetUp();
    std::ifstream in(std::string(MARQUEE_PACKAGE_DIR) + "/audio/project.json");
    const std::string project((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Engine::Audio::AudioSystem::LoadProjectFromText(project, "audio/project.json"))
        throw std::runtime_error("the bundled audio project does not load");
    AudioManagerBehaviour::RegisterType();
    AudioCue::RegisterType();
    FireworksAudio::RegisterType();
    SceneMusic::RegisterType();
    UIAudioLookup::RegisterType();
}

UIAudioLookup& AudioTest::MakeLookup()
{
    auto* lookup = Engine::DataAsset::Create<UIAudioLookup>();
    lookup->Initialize();
    return *lookup;
}

void AudioTest::InstallSoundTableBundle()
{
    AddBundle("audio",
              {{AudioManagerBehaviour::DEFAULT_UI_AUDIO_LOOKUP_ASSET,
                R"({"type": "UIAudioLookup", "fields": {}})"}},
              AssetTestWorld::Where::Local);
    AddLibrary();
    WriteManifest(AssetTestWorld::Manifest().Mandatory({"audio"}));
    // InitializeAndWait leaves the reason of a failure in m_Init, which goes into the message.
    if (!InitializeAndWait({}).Success)
        throw std::runtime_error("the asset manager did not start: " + m_Init.Error);
}

int AudioTest::Starts(std::string_view path)
{
    return Engine::Audio::AudioSystem::CountLog(Engine::Audio::AudioLogKind::Start, path);
}

int AudioTest::Stops(std::string_view path, std::string_view detail)
{
    int count = 0;
    // Kind, path and detail must all match exactly: a stop logged as "fade" does not count when
    // "immediate" is asked for.
    for (const Engine::Audio::AudioLogEntry& entry : Engine::Audio::AudioSystem::GetLog())
        if (entry.Kind == Engine::Audio::AudioLogKind::Stop && entry.Path == path && entry.Detail == detail)
            ++count;
    return count;
}
} // namespace AudioTestWorld
