/*
 * Builds the park first and the developer menu on top of it, and takes them down in the reverse
 * order. A test then runs console lines, whose printed output collects in one shared list, and
 * reads back the script calls they caused.
 */
#include "DevMenuParkTest.h"

#include "DevMenuOpener.h"

#include "devtools/DebugMenu.h"
#include "devtools/GameDebugMenuData.h"

#include <gtest/gtest.h>

namespace DevMenuTest
{
void DevMenuParkTest::SetUp()
{
    ParkTestWorld::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so it has to be
    // checked here.
    if (HasFatalFailure())
        return;
    m_Menu = DevMenuOpener::Open(m_Console);
    ASSERT_NE(m_Menu, nullptr);
}

void DevMenuParkTest::TearDown()
{
    DevMenuOpener::Close();
    ParkTestWorld::TearDown();
}

GameDebugMenuData* DevMenuParkTest::Data() const
{
    return static_cast<GameDebugMenuData*>(m_Menu->Data());
}

void DevMenuParkTest::Run(const std::string& line)
{
    m_Output.clear();
    m_Console.Execute(line);
}

std::string DevMenuParkTest::Output() const
{
    std::string text;
    for (const std::string& line : m_Output)
        text += line + "\n";
    return text;
}

std::vector<std::string> DevMenuParkTest::ArgsOf(const std::string& function)
{
    std::vector<std::string> args;
    for (const auto& call : Script().Calls(function))
    {
        std::string joined;
        // Arguments "a" and "b" become "a, b"; a call without arguments still adds an empty
        // string, so the result has one entry per call.
        for (const std::string& arg : call.m_Args)
            joined += (joined.empty() ? "" : ", ") + arg;
        args.push_back(joined);
    }
    return args;
}
} // namespace DevMenuTest
