/*
 * Turns one text line into a menu command and prints the outcome. Execute handles quit, help and
 * log without a menu, then needs the attached menu for the text pane, tab selection and presses.
 * For a press it checks that the game is not busy, switches the menu on, selects the tab and
 * searches the button by its drawn text, in that order. The menu is held weakly, since a command
 * can hide or destroy it, and the printing helpers rely on Execute having checked that it exists.
 */
#include "devtools/DevConsole.h"

#include "Engine/Color.h"
#include "Engine/GameObject.h"
#include "Services/LogViewer.h"
#include "boot/GameManager.h"
#include "core/Currency.h"
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuButtonData.h"
#include "devtools/DebugMenuData.h"
#include "devtools/Simulator.h"
#include "world/MapLoader.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

namespace
{
std::string Trim(const std::string& text)
{
    // Text made only of whitespace gives an empty string, which Execute treats as no command.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Amount(double value)
{
    // Whole values below 1e18 print as integers, so 1500.0 gives "1500" and 2.5 gives "2.50". The
    // bound keeps the cast inside the range of long long; NaN and infinity take the second branch.
    char text[64];
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e18)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The colours a label or background is drawn in, when they are not the defaults.
std::string Marks(const DebugMenuButton& button)
{
    std::string marks;
    const Engine::Color background = button.m_BackGroundImage;
    const Engine::Color fallback = DebugMenuButtonData::DefaultColor;
    // Alpha is left out of the comparison because DebugMenuButtonData gives its backgrounds the
    // same one.
    if (background.r != fallback.r || background.g != fallback.g || background.b != fallback.b)
    {
        char text[64];
        std::snprintf(text, sizeof text, "  [background %.2f %.2f %.2f]", background.r, background.g, background.b);
        marks += text;
    }
    return marks;
}
} // namespace

DevConsole::DevConsole(Printer printer) : m_Printer(std::move(printer)) {}

void DevConsole::Attach(DebugMenu* menu)
{
    m_Menu = menu;
}

void DevConsole::Print(const std::string& text) const
{
    std::istringstream lines(text);
    std::string line;
    bool any = false;
    while (std::getline(lines, line))
    {
        m_Printer(PREFIX + line);
        any = true;
    }
    // An empty text yields no line from getline, so a bare prefix is printed and the call still
    // shows up.
    if (!any)
        m_Printer(PREFIX);
}

std::string DevConsole::BusyReason()
{
    // A missing manager or loader counts as not busy, and the boot is named first when both apply.
    if (const GameManager* game = GameManager::Instance(); game != nullptr && !game->BootflowComplete)
        return std::string("the game is booting (") + GameManager::BootFlowStateName(game->CurrentBootFlowState()) +
               ")";
    if (const MapLoader* loader = MapLoader::Instance(); loader != nullptr && loader->IsBusy())
        return "a map is loading";
    return "";
}

DebugMenu* DevConsole::OpenMenu()
{
    DebugMenu* menu = m_Menu.Get();
    if (menu == nullptr)
        return nullptr;
    // Switching on builds the tabs, so this has to happen before FindTab looks through them.
    if (Engine::GameObject* go = menu->GetGameObject(); go != nullptr && !go->GetActiveSelf())
        go->SetActive(true);
    return menu;
}

int DevConsole::FindTab(const std::string& name) const
{
    // Matches the label exactly, including case; the first of two equal names wins and -1 means
    // not found.
    const DebugMenu* menu = m_Menu.Get();
    const DebugMenuData* data = menu != nullptr ? menu->Data() : nullptr;
    if (data == nullptr)
        return -1;
    for (std::size_t index = 0; index < data->MenuLists.size(); ++index)
        if (data->MenuLists[index].Label == name)
            return static_cast<int>(index);
    return -1;
}

void DevConsole::ListTabs() const
{
    const DebugMenu* menu = m_Menu.Get();
    std::string names;
    for (const DebugMenuButton& tab : menu->TabButtons())
        names += (names.empty() ? "" : ", ") + tab.m_Text.Text;
    Print("tabs: " + names);
}

void DevConsole::PrintTab() const
{
    DebugMenu* menu = m_Menu.Get();
    const DebugMenuData* data = menu->Data();
    const int index = menu->m_CurrentTabIndex;
    const std::string name =
        data != nullptr && index >= 0 && index < static_cast<int>(data->MenuLists.size())
            ? data->MenuLists[static_cast<std::size_t>(index)].Label
            : std::string();
    Print("[" + name + "] " + menu->Title());
    for (const DebugMenuButton& button : menu->ButtonsShown())
        Print("  " + button.m_Text.Text + Marks(button));
    if (menu->ButtonsShown().empty())
        Print("  (no buttons)");
}

void DevConsole::PrintText() const
{
    const DebugMenu* menu = m_Menu.Get();
    if (!menu->TextShown())
    {
        Print("the text pane is empty");
        return;
    }
    Print(menu->TextData());
}

void DevConsole::PrintLog() const
{
    const std::vector<std::string> lines = Services::LogViewer::LastLines(LOG_LINES);
    if (lines.empty())
        Print("the log viewer holds no lines");
    for (const std::string& line : lines)
        Print(line);
}

void DevConsole::Help() const
{
    Print("commands: TAB | TAB / BUTTON | text | log | help | quit");
}

DevConsole::Result DevConsole::Execute(const std::string& input)
{
    const std::string line = Trim(input);
    if (line.empty())
        return Result::Continue;
    if (line == "quit")
    {
        Print("quit");
        return Result::Quit;
    }
    if (line == "help")
    {
        Help();
        return Result::Continue;
    }
    if (line == "log")
    {
        PrintLog();
        return Result::Continue;
    }
    if (m_Menu.Get() == nullptr)
    {
        Print("the developer menu is not up yet; \"" + line + "\" is not run");
        return Result::Continue;
    }
    if (line == "text")
    {
        PrintText();
        return Result::Continue;
    }
    const std::size_t split = line.find(SEPARATOR);
    const std::string tabName = Trim(line.substr(0, split));
    // The 3 is the length of SEPARATOR: "Currency / Add Cash 100" splits at 8, and the button name
    // starts at 11.
    const std::string buttonName = split == std::string::npos ? "" : Trim(line.substr(split + 3));
    if (split != std::string::npos)
    {
        // Only presses are refused here; a bare tab name still selects and prints while the game
        // is busy.
        if (const std::string busy = BusyReason(); !busy.empty())
        {
            Print("refused: " + busy + "; \"" + line + "\" did not run, enter it again once the game is up");
            return Result::Continue;
        }
    }
    DebugMenu* menu = OpenMenu();
    const int tab = FindTab(tabName);
    if (tab < 0)
    {
        Print("unknown tab \"" + tabName + "\"");
        ListTabs();
        return Result::Continue;
    }
    // Selecting first makes ButtonsShown hold this tab's buttons.
    menu->SelectTab(tab);
    if (split == std::string::npos)
    {
        PrintTab();
        return Result::Continue;
    }
    std::vector<DebugMenuButton>& buttons = menu->ButtonsShown();
    std::size_t found = buttons.size();
    for (std::size_t index = 0; index < buttons.size(); ++index)
    {
        // Compares the drawn text, so a button whose delegate adds a value must be typed with that
        // value.
        const std::string& label = buttons[index].m_Text.Text;
        // A label marked as the active choice is pressed by its plain name as well.
        if (label == buttonName || (label.starts_with("*") && label.substr(1) == buttonName))
        {
            found = index;
            break;
        }
    }
    if (found == buttons.size())
    {
        Print("unknown button \"" + buttonName + "\" in " + tabName);
        std::string names;
        for (const DebugMenuButton& button : buttons)
            names += (names.empty() ? "" : ", ") + button.m_Text.Text;
        Print("buttons: " + names);
        return Result::Continue;
    }
    const double regular = Currency::GetCurrency("Regular");
    const double premium = Currency::GetCurrency("Premium");
    // Pressed through a copy, since the redraw replaces the buttons that the original belongs to.
    DebugMenuButton pressed = buttons[found];
    pressed.OnClick();
    Print("pressed " + tabName + " / " + buttonName + "; Regular " + Amount(regular) + " -> " +
          Amount(Currency::GetCurrency("Regular")) + ", Premium " + Amount(premium) + " -> " +
          Amount(Currency::GetCurrency("Premium")));
    // Looked up again because the action may have hidden or destroyed the menu.
    DebugMenu* after = m_Menu.Get();
    const Engine::GameObject* go = after != nullptr ? after->GetGameObject() : nullptr;
    if (after == nullptr || go == nullptr || !go->GetActiveInHierarchy())
        Print("the menu is hidden");
    else
        PrintTab();
    return Result::Continue;
}

void DevConsole::Poll()
{
    Simulator* simulator = Engine::FindObjectOfType<Simulator>();
    // Waits for a finished run with results and skips a simulator already reported; a newly loaded
    // scene brings another object, which is reported in turn.
    if (simulator == nullptr || simulator->IsRunning() || simulator->ResultsShown().empty() ||
        m_SimulatorReported.Get() == simulator)
        return;
    m_SimulatorReported = simulator;
    Print("simulation " + Simulator::s_SimName + " ended:");
    std::istringstream lines(simulator->ResultsShown());
    for (std::string line; std::getline(lines, line);)
        Print(line);
}
