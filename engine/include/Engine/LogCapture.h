#pragma once
// LogCapture: collects engine log lines while it lives (for tests).
//
//   Engine::LogCapture log;
//   ... code under test ...
//   EXPECT_TRUE(log.Contains(Engine::LogType::Error, "unknown component"));

#include "Engine/Debug.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
struct LogLine
{
    std::string Text;
    std::string StackTrace;
    LogType Type = LogType::Log;
};

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& GetLines() const { return m_Lines; }
    // Whether a line of this type contains the text.
    bool Contains(LogType type, std::string_view text) const;
    std::size_t Count(LogType type) const;
    // Error, Assert and Exception lines.
    std::size_t CountErrors() const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
    Debug::ListenerID m_Listener = 0;
};
} // namespace Engine
