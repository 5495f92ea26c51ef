#pragma once

// LanguageData: one built-in string table: ids and their texts, paired by position (ids are unique
// within a table). The tables ship in the package as strings/<language>.json, a JSON object of id ->
// text in table order.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class LanguageData
{
public:
    std::vector<std::string> m_Keys;
    std::vector<std::string> m_Values;

    // A new dictionary of every entry, in list order (a later duplicate id does not replace the first).
    std::unordered_map<std::string, std::string> ToDictionary() const;

    // The package's table of the language (strings/<language>.json); none when there is no such file,
    // or, with an error line naming the file, when it is not a JSON object. Entries whose text is not a
    // string are left out with a warning.
    static std::optional<LanguageData> Load(const std::string& language);
};
