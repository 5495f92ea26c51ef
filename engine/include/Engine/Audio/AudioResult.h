#pragma once
// The audio middleware's answers and enumerations. Calls on handles answer a Result (the middleware
// never throws from them); the lookups that stand for the engine integration (AudioSystem::GetEvent,
// GetBus, PlayOneShot, AudioEventEmitter::Play) throw the exceptions below instead.
//
//   Engine::Audio::PlaybackState state;
//   if (instance.GetPlaybackState(state) == Engine::Audio::Result::Ok && state == PlaybackState::Playing) ...
//   try { Engine::Audio::AudioSystem::PlayOneShot("event:/Interface/ButtonBack"); }
//   catch (const Engine::Audio::EventNotFoundException& e) { log(e.what()); }

#include <stdexcept>
#include <string>

namespace Engine::Audio
{
enum class Result
{
    Ok,
    // No event, snapshot or parameter of that path or name in the loaded banks.
    EventNotFound,
    // No bus of that path (or the master bank is not loaded).
    BusNotFound,
    // No bank of that name in the project.
    BankNotFound,
    // LoadBank of a bank that is loaded already.
    BankAlreadyLoaded,
    // UnloadBank of a bank that is not loaded.
    BankNotLoaded,
    // The handle names nothing (never set, released and freed, or its bank unloaded).
    InvalidHandle,
    // A value the call cannot take (a NaN parameter value).
    InvalidParameter,
};

// "Ok", "EventNotFound", ...
const char* ToString(Result result);

enum class StopMode
{
    // The event fades out over its fade-out time (as the audio project defines it).
    AllowFadeout,
    Immediate,
};

enum class PlaybackState
{
    // The instance plays (its timeline runs).
    Playing,
    // The timeline halts at a sustain point until KeyOff.
    Sustaining,
    // Made or ended; Start plays it.
    Stopped,
    // Start was called; the next mixer update plays it.
    Starting,
    // Fading out after a stop.
    Stopping,
};

const char* ToString(PlaybackState state);

class EventNotFoundException : public std::runtime_error
{
public:
    explicit EventNotFoundException(const std::string& path);
    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
};

class BusNotFoundException : public std::runtime_error
{
public:
    explicit BusNotFoundException(const std::string& path);
    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
};
} // namespace Engine::Audio
