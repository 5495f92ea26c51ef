#include "AppArguments.h"

#include <charconv>
#include <cmath>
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
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<AppArguments> AppArguments::Parse(std::span<const char* const> arguments, std::string& error)
{
    AppArguments args;
    bool secondsGiven = false;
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
            args.Fast = true;
            continue;
        }
        if (flag != "--package" && flag != "--data" && flag != "--device" && flag != "--frames" &&
            flag != "--seconds")
        {
            error = "unknown argument " + Quoted(flag);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size())
        {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = arguments[++i];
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
        }
        else if (flag == "--device")
        {
            args.Device = value;
        }
        else if (flag == "--frames")
        {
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
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0)
            {
                error = "--seconds " + Quoted(value) + " is not a finite number of seconds, 0 or more";
                return std::nullopt;
            }
            args.Seconds = *seconds;
            secondsGiven = true;
        }
    }
    if (args.Frames && secondsGiven)
    {
        error = "--frames and --seconds exclude each other";
        return std::nullopt;
    }
    return args;
}

bool AppArguments::CheckFolders(std::string& error) const
{
    std::error_code failure;
    const std::filesystem::file_status package = std::filesystem::status(Package, failure);
    if (!std::filesystem::is_directory(package))
    {
        error = "--package " + Quoted(Package) +
                (std::filesystem::exists(package) ? " is not a folder" : ": no such folder");
        return false;
    }
    const std::filesystem::file_status data = std::filesystem::status(Data, failure);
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

std::string AppArguments::HelpText()
{
    return std::string(Usage) +
           "\n"
           "Runs the client headless until the frame count, the in-game duration or a quit, then\n"
           "prints a one-line summary. SIGINT and SIGTERM end the run as a quit does.\n"
           "  --package DIR  the app package folder (default \"package\")\n"
           "  --data DIR     the writable data folder, made when missing (default \"userdata\")\n"
           "  --device FILE  a device file to play (device, screen, quality levels; see\n"
           "                 content/devices/)\n"
           "  --frames N     stop after N frames (0 to 2147483647)\n"
           "  --seconds S    stop after S seconds of in-game time (default 10)\n"
           "  --fast         fixed 1/60 s frames without waiting for real time (only for bundle reads)\n"
           "  --help, -h     print this help\n";
}
} // namespace Marquee
