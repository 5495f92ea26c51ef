#pragma once

// DebugMenuList: one tab of the developer menu: its name, an optional header delegate and its buttons.
// A button may sit in several tabs (the same data object in each).
//
//   DebugMenuList tab("Strata", [] { return teamId; });
//   tab.AddButton(data);

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DebugMenuButtonData;

class DebugMenuList
{
public:
    using HeaderDelegate = std::function<std::string()>;

    explicit DebugMenuList(std::string label, HeaderDelegate headerDelegate = {});

    void AddButton(std::shared_ptr<DebugMenuButtonData> buttonData);
    // The header delegate's answer when one is set, else the tab's name.
    std::string GetHeader() const;

    HeaderDelegate m_HeaderDelegate;
    std::string Label;
    std::vector<std::shared_ptr<DebugMenuButtonData>> ButtonData;
};
