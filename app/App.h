#pragma once

// Marquee::App: the marquee program. Main checks the arguments (Marquee::AppArguments), prints the
// data folder, makes the engine runtime, registers the client, runs frames (fixed 1/60 s frames
// unless --real-time) until the frame count, the in-game duration or a quit, raises the quit moment,
// prints the summary of the run on standard output and ends the runtime.
//
//   int main(int argc, char** argv) { return Marquee::App::Main(argc, argv); }
//
// Exit status: 0 after a run that reached the park, 1 after a run that ended before the park came
// up (Marquee::RunOutcome's reason is the last line on standard error), whose scripted player
// (--autoplay) gave up waiting for a step (the same), or that found its data folder in use by another
// process (Marquee::DataFolderLock; nothing is written there then), 0 for --help, 2 for a bad
// argument (named, with the usage line, on standard error). SIGINT and SIGTERM end the run as its end
// does (the quit moment, preferences saved, the summary); the process then ends by that same signal,
// as a shell expects of an interrupted program. A second such signal ends the process at once.
//
// Start-up hooks registered before Main (Engine::Runtime::AddStartupHook) run with the client's.

namespace Marquee
{
class App
{
public:
    App() = delete;

    static int Main(int argc, char** argv);
};
} // namespace Marquee
