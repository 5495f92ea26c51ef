/*
 * Reads a language's packaged JSON table into paired key and value lists, and turns such lists
 * into a lookup map.
 */
#include "ui/LanguageData.h"

#include "ui/LocalizationSystem.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/FieldValue.h"

std::unordered_map<std::string, std::string> LanguageData::ToDictionary() const
{
    std::unordered_map<std::string, std::string> dictionary;
    dictionary.reserve(m_Keys.size());
    // Stops at the shorter list: 5 keys with 4 values give 4 entries.
    for (std::size_t i = 0; i < m_Keys.size() && i < m_Values.size(); ++i)
    {
        dictionary.emplace(m_Keys[i], m_Values[i]);
    }
    return dictionary;
}

std::optional<LanguageData> LanguageData::Load(const std::string& language)
{
    const std::string file = std::string(LocalizationSystem::RESOURCE_PATH) + language + ".json";
    std::string text;
    // The name is checked before the read, so one with a slash or a dot, such as "en.json", is
    // never looked up. These cases and an unreadable file return none without a log line.
    if (language.empty() || language.find('/') != std::string::npos ||
        language.find('.') != std::string::npos || !Engine::Application::ReadPackageFile(file, text))
    {
        return std::nullopt;
    }
    Engine::FieldValue document;
    std::string error;
    if (!Engine::FieldValue::Parse(text, document, error) ||
        document.GetKind() != Engine::FieldValue::Kind::Object)
    {
        Engine::Debug::LogError("String table " + file + " is not a JSON object of id -> text" +
                                (error.empty() ? std::string() : ": " + error));
        return std::nullopt;
    }
    LanguageData table;
    for (const auto& [id, value] : document.AsObject())
    {
        if (value.GetKind() != Engine::FieldValue::Kind::String)
        {
            Engine::Debug::LogWarning("String table " + file + ": " + id + " is not a text");
            continue;
        }
        // Both lists grow together, after the kind check, so a skipped entry cannot shift later
        // texts onto wrong ids.
        table.m_Keys.push_back(id);
        table.m_Values.push_back(value.AsString());
    }
    return table;
}
