// marquee --package DIR --data DIR [--frames N | --seconds S] [--fast]
// Runs the client headless: makes the engine runtime, registers the client, runs frames until the
// frame count, the in-game duration (default 10 s) or a quit, and prints a one-line summary.
// Frames are paced to the target frame rate in real time; --fast runs fixed 1/60 s frames without
// waiting.

#include "Engine/Application.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "boot/ClientEntry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
struct Arguments
{
    std::string Package = "package";
    std::string Data = "userdata";
    int Frames = -1;
    double Seconds = 10.0;
    bool Fast = false;
};

int Usage(const char* message)
{
    std::fprintf(stderr,
                 "marquee: %s\nusage: marquee --package DIR --data DIR [--frames N | --seconds S] [--fast]\n",
                 message);
    return 2;
}

bool Parse(int argc, char** argv, Arguments& args, const char*& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        auto value = [&](const char*& out)
        {
            if (i + 1 >= argc)
            {
                error = "a flag lacks its value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        if (flag == "--fast")
        {
            args.Fast = true;
        }
        else if (flag == "--package" && value(text))
        {
            args.Package = text;
        }
        else if (flag == "--data" && value(text))
        {
            args.Data = text;
        }
        else if (flag == "--frames" && value(text))
        {
            char* end = nullptr;
            const long frames = std::strtol(text, &end, 10);
            if (*end != '\0' || frames < 0)
            {
                error = "--frames needs a whole number";
                return false;
            }
            args.Frames = static_cast<int>(frames);
        }
        else if (flag == "--seconds" && value(text))
        {
            char* end = nullptr;
            args.Seconds = std::strtod(text, &end);
            if (*end != '\0' || args.Seconds < 0.0)
            {
                error = "--seconds needs a number";
                return false;
            }
        }
        else
        {
            if (error == nullptr)
            {
                error = "unknown argument";
            }
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Arguments args;
    const char* error = nullptr;
    if (!Parse(argc, argv, args, error))
    {
        return Usage(error);
    }

    Engine::RuntimeOptions options;
    options.PackagePath = args.Package;
    options.DataPath = args.Data;
    options.Clock = args.Fast ? Engine::ClockMode::Fixed : Engine::ClockMode::Real;
    Engine::Runtime runtime(options);
    Marquee::RegisterClient();
    runtime.Start();

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    auto next = started;
    while (!runtime.IsQuitRequested())
    {
        if (args.Frames >= 0 ? Engine::Time::GetFrameCount() >= args.Frames
                             : Engine::Time::GetUnscaledTime() >= args.Seconds - 1e-6)
        {
            break;
        }
        float delta = 1.0f / 60.0f;
        if (!args.Fast)
        {
            const int rate = Engine::Application::GetTargetFrameRate() > 0
                                 ? Engine::Application::GetTargetFrameRate()
                                 : 60;
            next += std::chrono::microseconds(1000000 / rate);
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        runtime.Tick(delta);
    }
    const double real = std::chrono::duration<double>(Clock::now() - started).count();
    const bool quitByGame = runtime.IsQuitRequested();
    // The process ends here either way: the quit moment reaches the game as on a platform exit.
    Engine::Application::Quit();
    std::printf("marquee: %d frames, %.2f s game time, %.2f s real time%s\n", Engine::Time::GetFrameCount(),
                static_cast<double>(Engine::Time::GetUnscaledTime()), real, quitByGame ? ", quit" : "");
    return 0;
}
