#pragma once

// The game's developer menu made on the current scene as a developer's run makes it, with the
// backend's developer commands allowed and a console attached to press its buttons:
//
//   m_Menu = DevMenuTest::DevMenuOpener::Open(m_Console);   // in SetUp, then ASSERT_NE(m_Menu, nullptr)
//   DevMenuTest::DevMenuOpener::Close();                     // in TearDown

class DebugMenu;
class DevConsole;

namespace DevMenuTest
{
class DevMenuOpener
{
public:
    // The menu, or null when none could be made (nothing is attached then).
    static DebugMenu* Open(DevConsole& console);
    // The next run's menu is no longer kept.
    static void Close();
};
} // namespace DevMenuTest
