// The developer console's lines as standard input brings them (DevConsole::Execute), over a menu of the
// target's own on a running SDK and team.
//
// An input is a text of lines. What must hold:
// - every line the console prints begins with "dev> ";
// - a line runs at most one button action, and only a "TAB / BUTTON" line runs one;
// - only the line "quit" (blanks around it allowed) ends the console.
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuButtonData.h"
#include "devtools/DebugMenuData.h"
#include "devtools/DevConsole.h"
#include "support/ClientTestSession.h"

#include "Engine/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
int s_Actions = 0;

class FuzzMenuData final : public DebugMenuData
{
public:
    void BuildDebugMenu() override
    {
        MenuLists.clear();
        DebugMenuList& first = MenuLists.emplace_back("Tab", [] { return "header " + std::to_string(s_Actions); });
        first.AddButton(std::make_shared<DebugMenuButtonData>("Press", [] { ++s_Actions; }));
        first.AddButton(std::make_shared<DebugMenuButtonData>(
            "", [] { ++s_Actions; }, [] { return "Counted " + std::to_string(s_Actions); }));
        first.AddButton(std::make_shared<DebugMenuButtonData>("Two\nLines", [] { ++s_Actions; }));
        MenuLists.emplace_back("Empty / Tab");
        MenuLists.emplace_back("");
    }
};

struct State
{
    std::unique_ptr<MarqueeTest::ClientTestSession> Session;
    DebugMenu* Menu = nullptr;
    std::vector<std::string> Printed;
    std::unique_ptr<DevConsole> Console;
};

State* s_State = nullptr;

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "dev_console: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

void Start()
{
    s_State = new State();
    s_State->Session = std::make_unique<MarqueeTest::ClientTestSession>(MarqueeTest::ClientTestSession::Options{});
    Engine::GameObject* go = Engine::GameObject::Create("DebugMenu");
    go->SetActive(false);
    auto* data = go->AddComponent<FuzzMenuData>();
    s_State->Menu = go->AddComponent<DebugMenu>();
    s_State->Menu->m_DebugMenuData = data;
    go->SetActive(true);
    s_State->Console = std::make_unique<DevConsole>([](const std::string& line) { s_State->Printed.push_back(line); });
    s_State->Console->Attach(s_State->Menu);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (s_State == nullptr)
        Start();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(lines, line))
    {
        s_State->Printed.clear();
        const int before = s_Actions;
        const DevConsole::Result result = s_State->Console->Execute(line);
        for (const std::string& printed : s_State->Printed)
            if (!printed.starts_with(DevConsole::PREFIX))
                Fail("a printed line without the prefix", printed);
        if (s_Actions - before > 1)
            Fail("a line ran more than one action", line);
        if (s_Actions != before && line.find(DevConsole::SEPARATOR) == std::string::npos)
            Fail("a line without a button ran an action", line);
        if ((result == DevConsole::Result::Quit) != (Trimmed(line) == "quit"))
            Fail("the console ended on another line than quit", line);
    }
    return 0;
}
