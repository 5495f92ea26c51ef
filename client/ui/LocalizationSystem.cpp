/*
 * Turns the device's language name into the lower-case key that selects a built-in table, and
 * falls back to the English table when that load gives nothing.
 */
#include "ui/LocalizationSystem.h"

#include "Engine/PlayerPrefs.h"
#include "Engine/SystemLanguage.h"

#include <algorithm>
#include <cctype>

std::string LocalizationSystem::Language()
{
    std::string language = Engine::SystemLanguage::Get();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

std::optional<LanguageData> LocalizationSystem::Dictionary()
{
    if (std::optional<LanguageData> table = LanguageData::Load(Language()))
    {
        return table;
    }
    return DefaultDictionary();
}

std::optional<LanguageData> LocalizationSystem::DefaultDictionary()
{
    return LanguageData::Load(DEFAULT_LANGUAGE);
}

void LocalizationSystem::SwitchLanguage(const std::string& language)
{
    Engine::PlayerPrefs::SetString(TEST_LANGUAGE_KEY, language);
}
