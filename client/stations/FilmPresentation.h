#pragma once

// FilmPresentation: what a theater and a drive-in show and play around a film, the same way for both:
// the objects that stand for the film playing or not, and the film's sound.

#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
namespace Audio
{
class AudioEventEmitter;
}
} // namespace Engine

namespace FilmPresentation
{
// The objects of `whilePlaying` are active exactly while the film plays, those of `whileNotPlaying`
// exactly while it does not; objects that are gone are passed over.
void ShowMovieObjects(const std::vector<Engine::WeakRef<Engine::GameObject>>& whilePlaying,
                      const std::vector<Engine::WeakRef<Engine::GameObject>>& whileNotPlaying, bool playing);
// Starts or stops the film's sound (nothing without an emitter). An audio event that fails is
// logged ("Failed to play audio event: ...") and the film goes on without it.
void PlaySound(Engine::Audio::AudioEventEmitter* emitter, bool play);
} // namespace FilmPresentation
