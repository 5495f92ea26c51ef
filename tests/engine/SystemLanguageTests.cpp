/*
 * Checks that the language reads English by default, that setting it works only while a runtime
 * exists, and that making a new runtime brings English back.
 */
#include "EngineTestSupport.h"

#include "Engine/SystemLanguage.h"

namespace
{
class SystemLanguageTest : public EngineTests::EngineTest
{
};

TEST_F(SystemLanguageTest, TheDeviceSpeaksEnglishUntilSetAndEachRuntimeStartsAgain)
{
    EXPECT_EQ(Engine::SystemLanguage::Get(), "English");
    Engine::SystemLanguage::Set("French");
    EXPECT_EQ(Engine::SystemLanguage::Get(), "French");

    MakeRuntime();
    EXPECT_EQ(Engine::SystemLanguage::Get(), "English") << "a new runtime is a fresh device";
}

TEST(SystemLanguageWithoutRuntime, AnswersEnglishAndIgnoresSet)
{
    Engine::SystemLanguage::Set("German");
    EXPECT_EQ(Engine::SystemLanguage::Get(), "English");
}
} // namespace
