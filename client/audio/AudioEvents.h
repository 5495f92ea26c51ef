#pragma once

// The shared audio library's base types of sound sets: Vantor::AudioEvents is a data asset (loaded
// from an asset bundle like any other), Vantor::IGeneratedAudioEvents the base of sets generated from
// the audio project. Neither has members; the sound table (UIAudioLookup) derives from them.

#include "Engine/DataAsset.h"

namespace Vantor
{
class AudioEvents : public Engine::DataAsset
{
};

class IGeneratedAudioEvents : public AudioEvents
{
protected:
    IGeneratedAudioEvents() = default;
};
} // namespace Vantor
