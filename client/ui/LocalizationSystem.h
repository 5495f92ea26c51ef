#pragma once

// LocalizationSystem: the language of the device and its built-in string table. The language is the
// device's system language in lower case ("english", "french", "chinesesimplified"); the game offers no
// language setting of its own.
//
//   std::optional<LanguageData> table = LocalizationSystem::Dictionary();   // device language, else English

#include "ui/LanguageData.h"

#include <array>
#include <optional>
#include <string>

class LocalizationSystem
{
public:
    static constexpr const char* DEFAULT_LANGUAGE = "english";
    static constexpr const char* TEST_LANGUAGE_KEY = "TestLanguage";
    // Where the built-in tables lie in the package: RESOURCE_PATH + language + ".json".
    static constexpr const char* RESOURCE_PATH = "strings/";
    static constexpr std::array<const char*, 11> m_Languages = {
        "english", "chinesesimplified", "chinesetraditional", "russian", "french",
        "german",  "italian",           "japanese",           "korean",  "portuguese",
        "spanish"};

    LocalizationSystem() = delete;

    // The device's system language name in lower case.
    static std::string Language();
    // The built-in table of Language(); the English one when there is none; none when neither exists.
    static std::optional<LanguageData> Dictionary();
    static std::optional<LanguageData> DefaultDictionary();
    // Stores the language in the device preference "TestLanguage" (nothing in the game reads it).
    static void SwitchLanguage(const std::string& language);
};
