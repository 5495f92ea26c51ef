#pragma once

// Marquee::AppArguments: the command line of the marquee program, checked before anything runs.
//
//   std::string error;
//   std::optional<Marquee::AppArguments> args = Marquee::AppArguments::Parse(arguments, error);
//   if (!args || !args->CheckFolders(error)) ... print error and AppArguments::Usage, exit 2
//
// Every value is checked whole: a frame count is a whole number from 0 to the largest int, a
// duration a finite number of seconds, 0 or more; a flag's value may not be empty. The error text
// names the flag and the value at fault.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Marquee
{
struct AppArguments
{
    static constexpr const char* Usage =
        "usage: marquee [--package DIR] [--data DIR] [--device FILE] [--frames N | --seconds S] "
        "[--fast | --real-time] [--autoplay] [--dev-console] [--purchase PRODUCT[:OUTCOME]]... [--help]";

    // The in-game seconds a run plays when neither --frames nor --seconds is given: ten minutes,
    // enough for the first map's buses, VIP visits and films after the boot's few seconds.
    static constexpr double DefaultSeconds = 600.0;

    // The read-only app package (bundled content, the tuning and the script archive "code.vta").
    std::string Package = "package";
    // The writable data folder (preferences, the SDK's files); made when missing. Without --data,
    // DefaultDataFolder().
    std::string Data;
    // A device file (device information, screen, quality levels) to play; empty for the engine's
    // default device. It must exist.
    std::string Device;
    // Stop after this many frames; without it, after Seconds of in-game time.
    std::optional<int> Frames;
    double Seconds = DefaultSeconds;
    // Frames paced to the target frame rate with real deltas, in place of fixed 1/60 s frames run
    // without waiting (the default, also named by --fast).
    bool RealTime = false;
    // The scripted player plays (Marquee::Player::ScriptedPlayer); with fixed frames the run is seeded
    // and its server clock starts at a fixed date, so that it repeats itself from a fresh data folder.
    bool Autoplay = false;
    // The developer menu stays alive and is driven by lines of standard input (Marquee::DevConsoleReader
    // and DevConsole); the backend's developer commands are on.
    bool DevConsole = false;
    // Print the help and run nothing.
    bool Help = false;
    // How the platform store answers one purchase of the test driver.
    enum class PurchaseOutcome
    {
        Approve,
        Decline,
        Cancel,
        Defer,
        Damaged,
        Replay,
    };
    // One --purchase: the catalog product (bare id) and the store's answer (approve when not given).
    struct Purchase
    {
        std::string Product;
        PurchaseOutcome Outcome = PurchaseOutcome::Approve;
    };
    // Bought in order once the first map is up.
    std::vector<Purchase> Purchases;
    // "approve", "decline", "cancel", "defer", "damaged", "replay".
    static const char* OutcomeName(PurchaseOutcome outcome);

    // The arguments after the program name. Null, with `error` set, when one is wrong.
    static std::optional<AppArguments> Parse(std::span<const char* const> arguments, std::string& error);
    // The folders as the file system has them: the package folder is a package (it holds the script
    // archive "code.vta" and the "tuning" folder), the data path is not a file, a device file given
    // is a file. False, with `error` set, otherwise.
    bool CheckFolders(std::string& error) const;
    // Where a desktop program keeps its data: "$XDG_DATA_HOME/marquee" when that variable names an
    // absolute path, else "$HOME/.local/share/marquee". None, with `error` set, when neither is set.
    static std::optional<std::string> DefaultDataFolder(std::string& error);
    // The usage line followed by a line per flag.
    static std::string HelpText();
};
} // namespace Marquee
