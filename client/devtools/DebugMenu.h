#pragma once

// DebugMenu: the developer panel: a column of tab buttons, the selected tab's command buttons, a title
// line and a text pane that takes the place of the button list. Its content is the DebugMenuData on the
// same object, built again each time the panel is switched on (the selection goes back to the first tab).
// Every frame the title follows the selected tab's header.
//
//   menu->SelectTab(3);                    // draws tab 3's buttons
//   menu->ButtonsShown()[0].OnClick();     // runs the action, then draws the tab again
//   menu->DisplayText(report, 60);         // the text pane stays in front until the panel is re-enabled

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

#include "devtools/DebugMenuButton.h"
#include "devtools/DebugMenuData.h"

class DebugMenu final : public Engine::Behaviour
{
public:
    void SelectTab(int index);
    void RefreshTab();
    void DisplayText(const std::string& text, int fontsize);
    void BuildTabMenu();
    static void ClearMenu(std::vector<DebugMenuButton>& container);
    // Registers the component type "DebugMenu" and its data field for prefabs.
    static void RegisterType();

    // What the panel shows.
    const std::vector<DebugMenuButton>& TabButtons() const { return m_TabScrollContent; }
    std::vector<DebugMenuButton>& ButtonsShown() { return m_ButtonScrollContent; }
    const std::string& Title() const { return m_Title; }
    bool TextShown() const { return m_TextContentShown; }
    bool ButtonListShown() const { return !m_TextContentShown; }
    const std::string& TextData() const { return m_TextData; }
    int TextFontSize() const { return m_TextFontSize; }
    DebugMenuData* Data() const { return m_DebugMenuData.Get(); }

    Engine::WeakRef<DebugMenuData> m_DebugMenuData;
    int m_CurrentTabIndex = 0;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void UpdateTitle();

    std::string m_Title;
    std::vector<DebugMenuButton> m_TabScrollContent;
    std::vector<DebugMenuButton> m_ButtonScrollContent;
    bool m_TextContentShown = false;
    std::string m_TextData;
    int m_TextFontSize = 0;
};
