/*
 * Turns the command line into an AppArguments value and checks the paths it names before a run
 * starts. App::Main calls Parse first, then CheckFolders on the result unless help was asked for;
 * both report a failure through the error text, which Main prints above the usage line. Parse
 * judges the words and reads the environment for a default data folder, while the package, data
 * and device paths are looked up on disk only in CheckFolders. The help text resolves that same
 * default folder, so it shows the path a run would really use.
 */
#include "AppArguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace Marquee
{
namespace
{
std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// The whole text as a number of type T, or nothing (no sign, blank or other character around it).
template <class T> std::optional<T> ReadWhole(std::string_view text)
{
    // std::from_chars skips no blanks and takes no plus, but it does read a leading minus: "-5"
    // gives -5, and the callers' range tests turn it away. "5x" stops at the x, short of the end,
    // and gives nothing, as does a number too large for T.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
} // namespace

// Reads the words left to right and stops at the first bad one, even after --help. A repeated
// option overwrites its earlier value, except --purchase, which adds to a list. On success the
// error text is left untouched.
std::optional<AppArguments> AppArguments::Parse(std::span<const char* const> arguments, std::string& error)
{
    AppArguments args;
    // Seconds and Data hold plain values that cannot tell a default from a given one, so these
    // flags remember it. Frames is optional and needs none.
    bool secondsGiven = false;
    bool fastGiven = false;
    bool dataGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view flag = arguments[i];
        if (flag == "--help" || flag == "-h")
        {
            args.Help = true;
            continue;
        }
        if (flag == "--fast")
        {
            // Nothing is stored in the result: fixed frames are what a run gets without
            // --real-time. The flag serves only the conflict test after the loop.
            fastGiven = true;
            continue;
        }
        if (flag == "--real-time")
        {
            args.RealTime = true;
            continue;
        }
        if (flag == "--autoplay")
        {
            args.Autoplay = true;
            continue;
        }
        if (flag == "--dev-console")
        {
            args.DevConsole = true;
            continue;
        }
        // Tested before a value is looked for, so that a mistyped last word is called unknown, not
        // short of a value. A new option with a value needs a place in this list and a branch of
        // its own below, or the final else would read it as --seconds.
        if (flag != "--package" && flag != "--data" && flag != "--device" && flag != "--frames" &&
            flag != "--seconds" && flag != "--purchase")
        {
            error = "unknown argument " + Quoted(flag);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size())
        {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        // The increment uses up the value, so the loop does not read it as an option. Any
        // non-empty word is accepted here: "--data --real-time" names a folder called
        // "--real-time".
        const std::string_view value = arguments[++i];
        // An empty Device means that no device was named, so an empty value let through here would
        // be dropped without a word.
        if (value.empty())
        {
            error = std::string(flag) + " needs a value, not ''";
            return std::nullopt;
        }
        if (flag == "--package")
        {
            args.Package = value;
        }
        else if (flag == "--data")
        {
            args.Data = value;
            dataGiven = true;
        }
        else if (flag == "--device")
        {
            args.Device = value;
        }
        else if (flag == "--purchase")
        {
            // Split at the first colon: "gems:decline" gives gems and decline, and "gems" alone
            // gives gems and approve. "gems:" has an empty outcome, which matches no name, and
            // ":decline" has no product; both are refused below.
            const std::size_t colon = value.find(':');
            Purchase purchase{std::string(value.substr(0, colon)), PurchaseOutcome::Approve};
            const std::string_view outcome =
                colon == std::string_view::npos ? "approve" : value.substr(colon + 1);
            bool known = false;
            // Matching through OutcomeName keeps one spelling for each outcome. A new outcome must
            // be added to this list as well as to OutcomeName, the error text and the help.
            for (PurchaseOutcome candidate :
                 {PurchaseOutcome::Approve, PurchaseOutcome::Decline, PurchaseOutcome::Cancel,
                  PurchaseOutcome::Defer, PurchaseOutcome::Damaged, PurchaseOutcome::Replay})
                if (outcome == OutcomeName(candidate))
                {
                    purchase.Outcome = candidate;
                    known = true;
                }
            if (purchase.Product.empty() || !known)
            {
                error = "--purchase " + Quoted(value) +
                        " is not PRODUCT[:OUTCOME] with an outcome of approve, decline, cancel, defer, "
                        "damaged or replay";
                return std::nullopt;
            }
            args.Purchases.push_back(std::move(purchase));
        }
        else if (flag == "--frames")
        {
            // Read wider than int, so that 2147483648 meets the range test instead of being
            // changed by the cast below. 0 is valid: Run tests the count before each frame, so its
            // loop then ends at once.
            const std::optional<long long> frames = ReadWhole<long long>(value);
            if (!frames || *frames < 0 || *frames > std::numeric_limits<int>::max())
            {
                error = "--frames " + Quoted(value) + " is not a whole number from 0 to " +
                        std::to_string(std::numeric_limits<int>::max());
                return std::nullopt;
            }
            args.Frames = static_cast<int>(*frames);
        }
        else
        {
            const std::optional<double> seconds = ReadWhole<double>(value);
            // std::from_chars also reads "inf" and "nan" as doubles. Game time never reaches
            // either, so a run given one would not end by its duration.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0)
            {
                error = "--seconds " + Quoted(value) + " is not a finite number of seconds, 0 or more";
                return std::nullopt;
            }
            args.Seconds = *seconds;
            secondsGiven = true;
        }
    }
    // Tested after the loop, so the order of the options does not matter. Run looks at Seconds
    // only when Frames is unset.
    if (args.Frames && secondsGiven)
    {
        error = "--frames and --seconds exclude each other";
        return std::nullopt;
    }
    if (fastGiven && args.RealTime)
    {
        error = "--fast and --real-time exclude each other";
        return std::nullopt;
    }
    // The default is looked up only when it is needed: --data and --help both work with neither
    // environment variable set.
    if (!dataGiven && !args.Help)
    {
        std::optional<std::string> data = DefaultDataFolder(error);
        if (!data)
            return std::nullopt;
        args.Data = std::move(*data);
    }
    return args;
}

bool AppArguments::CheckFolders(std::string& error) const
{
    std::error_code failure;
    // With an error_code these calls do not throw for a missing path; the status returned is then
    // neither a folder nor existing, which is all the tests here need.
    const std::filesystem::file_status package = std::filesystem::status(Package, failure);
    if (!std::filesystem::is_directory(package))
    {
        error = "--package " + Quoted(Package) +
                (std::filesystem::exists(package) ? " is not a folder" : ": no such folder");
        return false;
    }
    // Checked before anything runs: the SDK would otherwise make its database in a folder without
    // a script archive, and the client would boot an empty scene.
    const bool scripts = std::filesystem::is_regular_file(
        std::filesystem::status(std::filesystem::path(Package) / "code.vta", failure));
    const bool tuning = std::filesystem::is_directory(
        std::filesystem::status(std::filesystem::path(Package) / "tuning", failure));
    if (!scripts || !tuning)
    {
        error = "--package " + Quoted(Package) + " is not a package: it has no " +
                (!scripts && !tuning ? "script archive code.vta and no tuning folder"
                 : !scripts          ? "script archive code.vta"
                                     : "tuning folder");
        return false;
    }
    const std::filesystem::file_status data = std::filesystem::status(Data, failure);
    // A data folder that does not exist yet passes, since Run creates it.
    if (std::filesystem::exists(data) && !std::filesystem::is_directory(data))
    {
        error = "--data " + Quoted(Data) + " is not a folder";
        return false;
    }
    if (!Device.empty() && !std::filesystem::is_regular_file(std::filesystem::status(Device, failure)))
    {
        error = "--device " + Quoted(Device) +
                (std::filesystem::exists(Device, failure) ? " is not a file" : ": no such file");
        return false;
    }
    return true;
}

// Only builds a path and creates nothing. XDG_DATA_HOME=/srv/data gives /srv/data/marquee;
// otherwise HOME=/home/user gives /home/user/.local/share/marquee.
std::optional<std::string> AppArguments::DefaultDataFolder(std::string& error)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / "marquee").lexically_normal().string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (std::filesystem::absolute(home) / ".local" / "share" / "marquee").lexically_normal().string();
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set; name one with --data";
    return std::nullopt;
}

const char* AppArguments::OutcomeName(PurchaseOutcome outcome)
{
    switch (outcome)
    {
    case PurchaseOutcome::Approve:
        return "approve";
    case PurchaseOutcome::Decline:
        return "decline";
    case PurchaseOutcome::Cancel:
        return "cancel";
    case PurchaseOutcome::Defer:
        return "defer";
    case PurchaseOutcome::Damaged:
        return "damaged";
    case PurchaseOutcome::Replay:
        return "replay";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler can warn when a new outcome has no case.
    return "approve";
}

std::string AppArguments::HelpText()
{
    std::string ignored;
    // A missing default is no failure here: the text says "none" in its place, and the error is
    // dropped.
    const std::optional<std::string> data = DefaultDataFolder(ignored);
    // The default duration and the frame limit are written out by hand in this text, so they must
    // be changed together with the values they describe.
    return std::string(Usage) +
           "\n"
           "Boots the client headless on the package and plays the park until the frame count, the\n"
           "in-game duration or a quit. Standard output gets the data folder at start and a summary\n"
           "at the end (frames and time played, how long the park was open, the scenes, customers\n"
           "served, bookings, films, earnings, cars parked, arrivals); standard error gets the log.\n"
           "Exit status: 0 once the park came up, 1 when the run ended before it did (the reason is\n"
           "the last line on standard error), 2 for a bad argument. SIGINT and SIGTERM end the run\n"
           "as its end does (preferences saved, the summary printed), then the process ends by that\n"
           "signal.\n"
           "  --package DIR  the app package folder (default \"package\"; ./run.sh names build/package)\n"
           "  --data DIR     the writable data folder with the preferences and the saved team, made\n"
           "                 when missing (default $XDG_DATA_HOME/marquee, else\n"
           "                 ~/.local/share/marquee; here " +
           (data ? *data : std::string("none: set HOME or XDG_DATA_HOME")) +
           ")\n"
           "  --device FILE  a device file to play (device, screen, quality levels; see\n"
           "                 content/devices/)\n"
           "  --frames N     stop after N frames (0 to 2147483647)\n"
           "  --seconds S    stop after S seconds of in-game time, the boot included (default 600)\n"
           "  --fast         fixed 1/60 s frames run as fast as the machine allows (the default)\n"
           "  --real-time    frames paced to the target frame rate with real deltas, as on a device\n"
           "  --purchase PRODUCT[:OUTCOME]\n"
           "                 once the first map is up, buy the catalog product, the platform store\n"
           "                 answering approve (the default), decline, cancel, defer, damaged (a receipt\n"
           "                 cut short) or replay (an earlier order delivered again); repeatable, bought\n"
           "                 in order, one line each\n"
           "  --autoplay     the scripted player plays the game through its UI (taps only) and prints\n"
           "                 each action as \"marquee: player: ...\"; a step that never comes ends the\n"
           "                 run with exit status 1; with --fast a run from a fresh data folder repeats\n"
           "                 itself (fixed seeds, a fixed server clock)\n"
           "  --dev-console  keep the developer menu and drive it by lines of standard input (TAB,\n"
           "                 TAB / BUTTON, text, log, help, quit; output lines begin with \"dev> \"); the\n"
           "                 backend's developer commands are on\n"
           "  --help, -h     print this help\n";
}
} // namespace Marquee
