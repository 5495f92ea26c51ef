/*
 * Switches a film's scene objects and sound on or off, with each call applying the full state for
 * the given flag, so callers need not track the previous one.
 */
#include "stations/FilmPresentation.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <exception>
#include <string>

namespace FilmPresentation
{
void ShowMovieObjects(const std::vector<Engine::WeakRef<Engine::GameObject>>& whilePlaying,
                      const std::vector<Engine::WeakRef<Engine::GameObject>>& whileNotPlaying, bool playing)
{
    for (const auto& entry : whilePlaying)
        if (Engine::GameObject* object = entry.Get())
            object->SetActive(playing);
    // This loop runs last, so an object in both lists ends up as whileNotPlaying demands.
    for (const auto& entry : whileNotPlaying)
        if (Engine::GameObject* object = entry.Get())
            object->SetActive(!playing);
}

void PlaySound(Engine::Audio::AudioEventEmitter* emitter, bool play)
{
    if (emitter == nullptr)
        return;
    // Just exceptions derived from std::exception are stopped here; others reach the caller.
    try
    {
        if (play)
            emitter->Play();
        else
            emitter->Stop();
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("Failed to play audio event: ") + error.what());
    }
}
} // namespace FilmPresentation
