#pragma once

// Logger: a per-object text log on people. Recording is switched off in this game: Log records
// nothing, so GetLog gives the object's name line alone. The people's movement code asks for it.

#include "Engine/Behaviour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class ComponentRegistry;
}

class Logger : public Engine::Behaviour
{
public:
    enum class Channels : std::uint32_t
    {
        Base = 1,
        Locomotion = 2,
        Behaviours = 4,
    };

    void Log(std::string_view text);
    void Log(Channels channel, std::string_view text);
    // The object's name and "\n", then each stored line and "\n", newest first (reverses the stored
    // list in place).
    std::string GetLog();
    void PrintLog();
    void PrintLogError();
    void SetMaxLines(int maxLines) { m_MaxLines = maxLines; }
    void ClearLog() { m_Log.clear(); }
    void CopyLogToClipboard() {}

    // Registers the component type "Logger" and its fields, so that scene and prefab files can use it.
    static void RegisterType();

private:
    friend class Engine::ComponentRegistry;

    std::string StoredLines() const;

    int m_MaxLines = -1;
    bool m_PrependTime = false;
    bool m_AppendPosition = false;
    std::uint32_t m_Channels = 0;
    std::vector<std::string> m_Log;
};
