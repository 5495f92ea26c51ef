#pragma once

// RunOutcome: whether a run of the app reached the park, how long the park was open, and when it
// never came up, why. The park is up while the boot flow has completed and the map's simulation
// runs. The reason names what stopped the boot: the server error shown to the player (with its
// message on one line: a "DLCFailure" names the bundle, the reason and the address), the first error line of
// the log (a scene that cannot be loaded, a script archive that does not read, a data folder held by another
// process), the stop signal or the game's quit, and the boot flow's state; with none of those, that the run
// ended before the boot could finish.
//
//   RunOutcome outcome;
//   outcome.Start();                                   // before the first frame
//   ... runtime.Tick(delta); outcome.OnFrame(delta); ...
//   outcome.Finish(frames, seconds, quitByGame, signal);   // while the game still runs
//   if (!outcome.ParkCameUp()) std::fprintf(stderr, "marquee: %s\n", outcome.Reason().c_str());

#include "Engine/Debug.h"

#include <optional>
#include <string>

namespace Marquee
{
class RunOutcome
{
public:
    RunOutcome() = default;
    RunOutcome(const RunOutcome&) = delete;
    RunOutcome& operator=(const RunOutcome&) = delete;
    ~RunOutcome();

    // Starts listening to the log.
    void Start();
    // After each frame, with its in-game seconds.
    void OnFrame(double delta);
    // Stops listening and, when the park never came up, words the reason. `signal` is the stop
    // signal (0 for none).
    void Finish(int frames, double gameSeconds, bool quitByGame, int signal);

    bool ParkCameUp() const { return m_BootSeconds.has_value(); }
    // In-game seconds from the start to the first frame with the park up.
    double BootSeconds() const { return m_BootSeconds.value_or(0.0); }
    // Real seconds from the process's start (its static initialisation) to the end of the first frame
    // with the park up.
    double BootRealSeconds() const { return m_BootRealSeconds; }
    // In-game seconds of the frames with the park up.
    double ParkSeconds() const { return m_ParkSeconds; }
    // "the park never came up: ..."; empty once it came up.
    const std::string& Reason() const { return m_Reason; }

private:
    static bool ParkIsUp();

    // Longest error text quoted in the reason.
    static constexpr std::size_t MAX_ERROR_LENGTH = 400;

    std::optional<Engine::Debug::ListenerID> m_Listener;
    std::string m_FirstError;
    std::optional<double> m_BootSeconds;
    double m_BootRealSeconds = 0.0;
    double m_GameSeconds = 0.0;
    double m_ParkSeconds = 0.0;
    std::string m_Reason;
};
} // namespace Marquee
