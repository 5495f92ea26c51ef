#include "ui/LocalizationManager.h"

#include "Engine/Runtime.h"

#include <gtest/gtest.h>

namespace
{
TEST(LocalizationManager, IdsWithoutTextReadAsThemselves)
{
    // Without an engine runtime no manager exists; the answer is the id all the same.
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "QUIT_TITLE");
    EXPECT_FALSE(LocalizationManager::Contains("QUIT_TITLE"));

    Engine::Runtime runtime;
    runtime.Start();
    for (const char* id : {"QUIT_TITLE", "NUMBER_ABRV_2", "", "with blank and _under"})
    {
        EXPECT_EQ(LocalizationManager::Get(id), id);
        EXPECT_FALSE(LocalizationManager::Contains(id)) << id;
    }
    LocalizationManager* manager = LocalizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Loading keeps the interface and leaves the answers as they were.
    manager->LoadLanguage();
    manager->SwitchLanguage("french");
    EXPECT_EQ(manager->GetText("LOADING"), "LOADING");
    EXPECT_FALSE(manager->ContainsText("LOADING"));
}
} // namespace
