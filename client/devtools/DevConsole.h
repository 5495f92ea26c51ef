#pragma once

// DevConsole: the developer menu driven by text lines, for the headless app (--dev-console). Each line
// is one command; every line it prints begins with "dev> ".
//
//   TAB             selects the tab and prints its header and its buttons' labels as the panel draws them
//   TAB / BUTTON    presses the button: "dev> pressed TAB / BUTTON; Regular A -> B, Premium C -> D",
//                   then the redrawn tab
//   text            the text pane;  log  the log viewer's last lines;  help;  quit
//
// Poll, once a frame, prints the results of the "Simulator" scene once its simulation has ended
// ("dev> simulation NAME ended:", then its lines), once for each run.
//
// An unknown tab or button is named with the valid ones. A press while the game reboots or loads a map
// is refused with a line (run it again once the game is up); nothing runs twice.
//
//   DevConsole console([](const std::string& line) { std::puts(line.c_str()); });
//   console.Attach(menu);
//   if (console.Execute("Currency / Add Premium 1000") == DevConsole::Result::Quit) ...

#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

class DebugMenu;
class Simulator;

class DevConsole
{
public:
    enum class Result
    {
        Continue,
        Quit,
    };
    using Printer = std::function<void(const std::string& line)>;

    static constexpr const char* PREFIX = "dev> ";
    static constexpr const char* SEPARATOR = " / ";
    static constexpr std::size_t LOG_LINES = 20;

    explicit DevConsole(Printer printer);

    void Attach(DebugMenu* menu);
    Result Execute(const std::string& line);
    void Poll();

    // Why a press cannot run now ("" when it can): a reboot or a map load is under way.
    static std::string BusyReason();

private:
    void Print(const std::string& text) const;
    void Help() const;
    void PrintTab() const;
    void PrintText() const;
    void PrintLog() const;
    // Switches the panel on (building its content) when it was hidden.
    DebugMenu* OpenMenu();
    int FindTab(const std::string& name) const;
    void ListTabs() const;

    Printer m_Printer;
    Engine::WeakRef<DebugMenu> m_Menu;
    Engine::WeakRef<Simulator> m_SimulatorReported;
};
