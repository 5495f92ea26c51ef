#pragma once

#include "vantor/Singleton.h"

#include <string>
#include <unordered_map>

// The table of localized texts, looked up by localization id. Until the string tables and the
// tuning overlay are loaded, the table is empty and every id reads as itself, which is the
// documented answer for an id without an entry.
//
//   std::string title = LocalizationManager::Get("QUIT_TITLE");
class LocalizationManager : public Vantor::Singleton<LocalizationManager>
{
public:
    static constexpr const char* LANGUAGES_TUNING = "languages";

    LocalizationManager() = default;

    // The text of the id, or the id itself when the table has no entry for it or no manager can
    // exist (no engine runtime, or the application is quitting). Never fails.
    static std::string Get(const std::string& id);
    // Whether the table has an entry for the id; false without a manager.
    static bool Contains(const std::string& id);

    std::string GetText(const std::string& id) const;
    bool ContainsText(const std::string& id) const;

    // Loading the tables belongs to the full localization service; these keep its interface and
    // leave the table as it is.
    void LoadLanguage();
    void LoadLanguage(const std::string& languageKey);
    void SwitchLanguage(const std::string& language);

private:
    static LocalizationManager* Manager();

    std::unordered_map<std::string, std::string> m_Data;
};
