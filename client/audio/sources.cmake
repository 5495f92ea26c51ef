# Audio: the event wrapper, the sound table with its UI-event tree, the audio manager, scene music
# and audio cues.
target_sources(client PRIVATE
    audio/AudioCue.cpp
    audio/AudioManagerBehaviour.cpp
    audio/AudioRegistration.cpp
    audio/FireworksAudio.cpp
    audio/FMODEventWrapper.cpp
    audio/GeneratedAudioEvents.cpp
    audio/SceneMusic.cpp
    audio/UIAudioLookup.cpp)
