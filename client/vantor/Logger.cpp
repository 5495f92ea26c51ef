/*
 * Builds the log text from the object's name and the stored lines through StoredLines, which
 * GetLog and both print methods share. GetLog turns the stored list round first, while the print
 * methods write it in its present order.
 */
#include "vantor/Logger.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <algorithm>

void Logger::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Logger>("Logger")
        .Field("m_MaxLines", &Logger::m_MaxLines)
        .Field("m_PrependTime", &Logger::m_PrependTime)
        .Field("m_AppendPosition", &Logger::m_AppendPosition)
        .Field("m_Channels", &Logger::m_Channels);
}

// The casts only mark the parameters as deliberately unused.
void Logger::Log(std::string_view text)
{
    (void)text;
}

void Logger::Log(Channels channel, std::string_view text)
{
    (void)channel;
    (void)text;
}

std::string Logger::StoredLines() const
{
    // The name line is written even when no lines are stored, so the text is never empty.
    std::string text = GetName() + "\n";
    for (const std::string& line : m_Log)
        text += line + "\n";
    return text;
}

std::string Logger::GetLog()
{
    std::reverse(m_Log.begin(), m_Log.end());
    return StoredLines();
}

void Logger::PrintLog()
{
    Engine::Debug::Log(StoredLines());
}

void Logger::PrintLogError()
{
    Engine::Debug::LogError(StoredLines());
}
