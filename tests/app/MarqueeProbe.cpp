// marquee_probe: the marquee program with one more start-up hook, for tests that run it as a real
// process. After the client's start-up it stores the preference "ProbeRun" = "saved" and writes
// the line "ready" to standard output, so that a test knows when the run is under way and what the
// end of the run must have saved.

#include "App.h"

#include "Engine/PlayerPrefs.h"
#include "Engine/Runtime.h"

#include <cstdio>

int main(int argc, char** argv)
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::AfterSceneLoad, "MarqueeProbe.Ready",
                                    []
                                    {
                                        Engine::PlayerPrefs::SetString("ProbeRun", "saved");
                                        std::puts("ready");
                                        std::fflush(stdout);
                                    });
    return Marquee::App::Main(argc, argv);
}
