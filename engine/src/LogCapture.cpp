/*
 * Records log lines for as long as a LogCapture object lives, and answers questions about them.
 * The constructor registers a listener that appends to m_Lines; the destructor removes it, because
 * the listener holds a pointer to this object.
 */
#include "Engine/LogCapture.h"

#include <algorithm>

namespace Engine
{
LogCapture::LogCapture()
{
    m_Listener = Debug::AddLogListener(
        [this](const std::string& text, const std::string& stack, LogType type) {
            m_Lines.push_back({text, stack, type});
        });
}

LogCapture::~LogCapture()
{
    Debug::RemoveLogListener(m_Listener);
}

bool LogCapture::Contains(LogType type, std::string_view text) const
{
    // Matches a case-sensitive substring within lines of the given type.
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& line)
                       { return line.Type == type && line.Text.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogType type) const
{
    return static_cast<std::size_t>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                                  [type](const LogLine& line) { return line.Type == type; }));
}

std::size_t LogCapture::CountErrors() const
{
    // Warnings and plain messages are left out.
    return Count(LogType::Error) + Count(LogType::Assert) + Count(LogType::Exception);
}
} // namespace Engine
