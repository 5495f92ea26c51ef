/*
 * Forwards info and warning text to Vantor::Logging and turns errors into counted entries in
 * m_LoggedErrors. A located call goes through CountLocated, which builds a key from file and line,
 * then IncrementError, which reports a new key or raises the count of a known one. ClearLogs later
 * sends the repeat counts and empties the map. Both routes end in Report, where s_Reporting blocks
 * nested sends. The state is static and has no lock, so calls must stay on one thread.
 */
#include "core/GameDebug.h"

#include "qsdk/Plugin.h"
#include "vantor/Logging.h"

#include "Engine/PlayerPrefs.h"
#include "Engine/Time.h"

#include <charconv>

namespace
{
bool ReadFlag(std::string_view key)
{
    // Only a stored 1 means on; 0, 2 or another number reads as off.
    return Engine::PlayerPrefs::GetInt(std::string(key), 1) == 1;
}

void WriteFlag(std::string_view key, bool enabled)
{
    Engine::PlayerPrefs::SetInt(std::string(key), enabled ? 1 : 0);
}

std::string TypeName(Engine::LogType type)
{
    return Engine::ToString(type);
}
} // namespace

const GameDebug::CustomLogger& GameDebug::GameLogger()
{
    // Built on the first call, so code that logs during static initialisation still finds a
    // constructed logger.
    static const CustomLogger logger("Game");
    return logger;
}

void GameDebug::Log(std::string_view message)
{
    Log(GameLogger(), message);
}

void GameDebug::Log(const Vantor::MessageContext::LogMessageContext& context, std::string_view message)
{
    Vantor::Logging::LogMessage(context, message, ELogLevel::Info);
}

void GameDebug::LogWarning(std::string_view message)
{
    LogWarning(GameLogger(), message);
}

void GameDebug::LogWarning(const Vantor::MessageContext::LogMessageContext& context, std::string_view message)
{
    Vantor::Logging::LogMessage(context, message, ELogLevel::Warning);
}

void GameDebug::LogError(std::string_view error, Engine::SourceLocation where)
{
    CountLocated(error, Engine::LogType::Error, where);
}

void GameDebug::LogError(const Vantor::MessageContext::LogMessageContext&, std::string_view error,
                         Engine::SourceLocation where)
{
    CountLocated(error, Engine::LogType::Error, where);
}

void GameDebug::LogException(const std::exception& exception, Engine::SourceLocation where)
{
    CountLocated(exception.what(), Engine::LogType::Exception, where);
}

void GameDebug::LogException(const Vantor::MessageContext::LogMessageContext&,
                             const std::exception& exception, Engine::SourceLocation where)
{
    CountLocated(exception.what(), Engine::LogType::Exception, where);
}

void GameDebug::Assert(bool condition, std::string_view error, Engine::SourceLocation where)
{
    if (!condition)
    {
        CountLocated(error, Engine::LogType::Assert, where);
    }
}

void GameDebug::Assert(const Vantor::MessageContext::LogMessageContext&, bool condition,
                       std::string_view error, Engine::SourceLocation where)
{
    Assert(condition, error, where);
}

bool GameDebug::StatsDEnabled()
{
    return ReadFlag(PLAYERPREFS_STATSDENABLED);
}

void GameDebug::StatsDEnabled(bool enabled)
{
    WriteFlag(PLAYERPREFS_STATSDENABLED, enabled);
}

bool GameDebug::ErrorStrataWarningEnabled()
{
    return ReadFlag(PLAYERPREFS_ERRORSTRATAWARNINGENABLED);
}

void GameDebug::ErrorStrataWarningEnabled(bool enabled)
{
    WriteFlag(PLAYERPREFS_ERRORSTRATAWARNINGENABLED, enabled);
}

bool GameDebug::HasLogs()
{
    return !m_LoggedErrors.empty();
}

std::string GameDebug::ErrorKey(std::string_view filePath, std::uint_least32_t line)
{
    const std::size_t cut = filePath.find_last_of("/\\");
    const std::string_view fileName = cut == std::string_view::npos ? filePath : filePath.substr(cut + 1);
    std::string key;
    key.reserve(fileName.size() + 16);
    key += ' ';
    key += fileName;
    key += SEPARATOR;
    key += std::to_string(line);
    key += ERROR_POSTFIX;
    return key;
}

void GameDebug::CountLocated(std::string_view error, Engine::LogType logType,
                             const Engine::SourceLocation& where)
{
    // The message is not part of the key, so two different texts raised from one source line share
    // a single counter, and only the first text is kept.
    const std::string key = ErrorKey(where.file_name(), where.line());
    std::string text;
    text.reserve(error.size() + 1 + key.size());
    text += error;
    text += ' ';
    text += key;
    IncrementError(key, text, logType);
}

void GameDebug::IncrementError(const std::string& key, const std::string& errorText, Engine::LogType logType)
{
    auto known = m_LoggedErrors.find(key);
    if (known != m_LoggedErrors.end())
    {
        // The new text and type are dropped here. Three errors under one key send one report at
        // once and leave m_Count at 2 for the flush.
        ++known->second.m_Count;
        return;
    }
    LogInfo info{errorText, key, logType, 0};
    // Runs before the insert. If sending logs the same key again, the nested call stores it first,
    // and the emplace below then leaves that entry alone.
    Report(info, false);
    m_LoggedErrors.emplace(key, std::move(info));
}

void GameDebug::ClearLogs()
{
    // Taken first: a report may log, and a logged error may come back here through the engine log.
    std::unordered_map<std::string, LogInfo> flushed;
    // Empties the shared map before the loop, so an error counted during a report goes into the
    // new map and cannot invalidate the iteration.
    flushed.swap(m_LoggedErrors);
    for (const auto& [key, info] : flushed)
    {
        if (info.m_Count > 0)
        {
            Report(info, true);
        }
    }
}

void GameDebug::Report(const LogInfo& info, bool clientStats)
{
    if (s_Reporting)
    {
        // A nested error is still counted by IncrementError; only its sending is skipped.
        return;
    }
    s_Reporting = true;
    const std::string name = std::string(STATS_LOG_PREFIX) + TypeName(info.m_LogType);
    try
    {
        // First occurrences pass clientStats as false, because their count is still 0; the
        // histogram is sent from ClearLogs alone.
        if (clientStats && StatsDEnabled())
        {
            QSDK::Plugin::StatsHistogram(name, static_cast<float>(info.m_Count), 1.0f);
        }
        if (ErrorStrataWarningEnabled())
        {
            const std::string text = info.m_Condition + std::string(STACTTRACE_NEWLINE) + info.m_StackTrace;
            QSDK::Plugin::CallQSDKFunction(COMMAND_STRATA_WARNING, name, text);
        }
    }
    catch (...)
    {
        // The telemetry never fails its caller; a transport that is not up yet simply loses the report.
    }
    // Reached after a caught exception too; a flag left set would silence later reports.
    s_Reporting = false;
}

void GameDebug::RestartTime()
{
    s_StartTime = Engine::Time::GetUnscaledTime();
}

void GameDebug::StatsTiming(std::string_view key)
{
    if (!StatsDEnabled())
    {
        return;
    }
    // Before the first RestartTime the start is 0, so this is the whole unscaled time.
    const float seconds = Engine::Time::GetUnscaledTime() - s_StartTime;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), seconds);
    // The line is logged before the histogram call, so a throwing transport loses the sample but
    // not the text.
    Log(std::string(key) + std::string(SEPARATOR) + std::string(text, written.ptr));
    try
    {
        QSDK::Plugin::StatsHistogram(key, seconds, 1.0f);
    }
    catch (...)
    {
    }
}

void GameDebug::CustomLogger::Log(std::string_view message) const
{
    GameDebug::Log(*this, message);
}

void GameDebug::CustomLogger::LogWarning(std::string_view message) const
{
    GameDebug::LogWarning(*this, message);
}

void GameDebug::CustomLogger::LogError(std::string_view error, Engine::SourceLocation where) const
{
    // Passes the caller's location on; without it the default argument would name this line, and
    // errors from different callers would share one key.
    GameDebug::LogError(error, where);
}

void GameDebug::CustomLogger::LogException(const std::exception& exception, Engine::SourceLocation where) const
{
    GameDebug::LogException(exception, where);
}

void GameDebug::CustomLogger::Assert(bool condition, std::string_view error, Engine::SourceLocation where) const
{
    GameDebug::Assert(condition, error, where);
}
