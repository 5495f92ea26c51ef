#pragma once

#include <string>
#include <unordered_map>

// The table of localized texts, looked up by localization id. Until the string tables and the
// tuning overlay are loaded, the table is empty and every id reads as itself, which is the
// documented answer for an id without an entry.
class LocalizationManager
{
public:
    static constexpr const char* LANGUAGES_TUNING = "languages";

    // The text of the id, or the id itself when the table has no entry for it. Never fails.
    static std::string Get(const std::string& id);
    // Whether the table has an entry for the id.
    static bool Contains(const std::string& id);

    // The one manager, made on first use and kept for the process.
    static LocalizationManager& Instance();

    std::string GetText(const std::string& id) const;
    bool ContainsText(const std::string& id) const;

    // Loading the tables belongs to the full localization service; these keep its interface and
    // leave the table as it is.
    void LoadLanguage();
    void LoadLanguage(const std::string& languageKey);
    void SwitchLanguage(const std::string& language);

private:
    LocalizationManager() = default;

    std::unordered_map<std::string, std::string> m_Data;
};
