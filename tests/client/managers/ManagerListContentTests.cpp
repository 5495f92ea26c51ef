// The older manager list's bundled content as it ships: every text its prefabs name, and the titles of
// the map's rarities, preferences and power groups that the filter shows, are in both string tables;
// the filter is a screen of the main layer; the "game" keys of the list are switches.

#include "managers/ManagerWidget.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace
{
nlohmann::json Read(const std::string& path)
{
    std::ifstream in(std::string(MARQUEE_SOURCE_DIR) + "/content/" + path);
    return nlohmann::json::parse(in);
}

// Every localization id of a prefab: the text parts' "m_LocId" and the widgets' "...TextID"/"m_BonusID".
void CollectTextIds(const nlohmann::json& node, std::set<std::string>& ids)
{
    if (node.is_object())
    {
        for (const auto& [key, value] : node.items())
        {
            const bool textKey = key == "m_LocId" || key == "m_BonusID" ||
                                 (key.size() > 6 && key.compare(key.size() - 6, 6, "TextID") == 0);
            if (textKey && value.is_string() && !value.get<std::string>().empty())
                ids.insert(value.get<std::string>());
            CollectTextIds(value, ids);
        }
    }
    else if (node.is_array())
    {
        for (const nlohmann::json& element : node)
            CollectTextIds(element, ids);
    }
}

TEST(ManagerListContentTest, EveryTextOfTheListTheFilterAndThePanelIsInBothStringTables)
{
    std::set<std::string> ids;
    for (const char* prefab : {"ManagerWidget", "ManagerFilter", "ManagerPreferencePanel"})
        CollectTextIds(Read(std::string("resources/ui/prefabs/") + prefab + ".json"), ids);
    ASSERT_GT(ids.size(), 10u);
    const nlohmann::json managers = Read("tuning/managers.json");
    for (const auto& [id, rarity] : managers.at("Rarity").items())
        ids.insert(id + "_NAME");
    for (const auto& [id, manager] : managers.at("Managers").items())
        for (const nlohmann::json& preference : manager.at("Prefs"))
            ids.insert(preference.get<std::string>() + "_NAME");
    for (const auto& [id, power] : managers.at("Powers").items())
        ids.insert(power.at("target_type").get<std::string>() + "_" + power.at("stat").get<std::string>() + "_NAME");
    for (const char* table : {"english", "french"})
    {
        const nlohmann::json strings = Read(std::string("strings/") + table + ".json");
        for (const std::string& id : ids)
            EXPECT_TRUE(strings.contains(id) && !strings.at(id).get<std::string>().empty())
                << table << " lacks " << id;
    }
}

TEST(ManagerListContentTest, TheFilterIsAMainLayerScreenAndTheListsKeysAreSwitches)
{
    const nlohmann::json table = Read("resources/ui/lookups/MainScreen.json").at("fields").at("m_LookupTable");
    bool found = false;
    for (std::size_t i = 0; i < table.at("m_Keys").size(); ++i)
        if (table.at("m_Keys")[i].at("resource") == "ui/ids/ManagerFilter")
            found = table.at("m_Values")[i] == "ui/prefabs/ManagerFilter";
    EXPECT_TRUE(found);
    const nlohmann::json game = Read("tuning/game.json");
    for (const char* key : {ManagerWidget::FILTERS_ACTIVE, ManagerWidget::BOOST_ALL_ACTIVE})
        EXPECT_TRUE(game.contains(key) && game.at(key).is_boolean()) << key;
}
} // namespace
