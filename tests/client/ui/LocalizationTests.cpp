#include "ui/LocalizationManager.h"

#include <gtest/gtest.h>

namespace
{
TEST(LocalizationManager, IdsWithoutTextReadAsThemselves)
{
    for (const char* id : {"QUIT_TITLE", "NUMBER_ABRV_2", "", "with blank and _under"})
    {
        EXPECT_EQ(LocalizationManager::Get(id), id);
        EXPECT_FALSE(LocalizationManager::Contains(id)) << id;
    }
    // Loading keeps the interface and leaves the answers as they were.
    LocalizationManager::Instance().LoadLanguage();
    LocalizationManager::Instance().SwitchLanguage("french");
    EXPECT_EQ(LocalizationManager::Instance().GetText("LOADING"), "LOADING");
    EXPECT_FALSE(LocalizationManager::Instance().ContainsText("LOADING"));
}
} // namespace
