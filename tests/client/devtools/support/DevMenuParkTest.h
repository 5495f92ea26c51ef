#pragma once

// A park of the test world with the game's developer menu made on it, its developer commands allowed,
// and the console that presses its buttons by their labels:
//
//   TEST_F(MyMenuTest, ...)   // class MyMenuTest : public DevMenuTest::DevMenuParkTest {};
//   {
//       Run("Currency / Add Premium 1000");
//       EXPECT_THAT(Output(), HasSubstr("Premium"));
//   }

#include "support/ParkTestWorld.h"

#include "devtools/DevConsole.h"

#include <string>
#include <vector>

class DebugMenu;
class GameDebugMenuData;

namespace DevMenuTest
{
class DevMenuParkTest : public ParkTest::ParkTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameDebugMenuData* Data() const;
    // One console line; what it printed replaces the last line's output.
    void Run(const std::string& line);
    std::string Output() const;
    // Each call of a script function so far, its arguments joined by ", ".
    std::vector<std::string> ArgsOf(const std::string& function);

    DebugMenu* m_Menu = nullptr;
    std::vector<std::string> m_Output;
    DevConsole m_Console{[this](const std::string& line) { m_Output.push_back(line); }};
};
} // namespace DevMenuTest
