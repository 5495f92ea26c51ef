#pragma once

// Services::LogViewer: the in-game log viewer's stand-in. It receives the game's log lines, the team id
// and the change list, and keeps the last lines for a reader (the developer console's "log").
// Thread-safe.
//
//   Services::LogViewer::Initialize(200);
//   Services::LogViewer::Append("Log", "loaded");
//   Services::LogViewer::LastLines(20);      // "[Log] loaded", oldest first

#include <cstddef>
#include <string>
#include <vector>

namespace Services
{
class LogViewer
{
public:
    LogViewer() = delete;

    // Starts keeping at most `capacity` lines (0: the viewer is off and keeps nothing).
    static void Initialize(std::size_t capacity);
    static bool IsInitialized();
    static void Append(const std::string& type, const std::string& message);
    static void SetTeamId(const std::string& teamId);
    static void SetChangeList(const std::string& changeList);
    static std::string TeamId();
    static std::string ChangeList();
    // The last `count` lines, oldest first.
    static std::vector<std::string> LastLines(std::size_t count);
    // Test control: forgets everything and switches the viewer off.
    static void Reset();
};
} // namespace Services
