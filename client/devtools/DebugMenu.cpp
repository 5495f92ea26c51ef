/*
 * Turns the lists of DebugMenuData into two rows of button records, one for the tabs and one for
 * the selected tab's commands. Enabling the panel builds the data, then the tabs, then the first
 * tab's buttons, and each step reads what the one before it left. Selecting a tab redraws only the
 * command buttons, and the title is read again from the data every frame.
 */
#include "devtools/DebugMenu.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "devtools/DebugMenuButtonData.h"
#include "devtools/DebugMenuData.h"

void DebugMenu::OnEnable()
{
    // A reference that is already set wins; the component on the same object is only the fallback.
    if (m_DebugMenuData.Get() == nullptr && GetGameObject() != nullptr)
        m_DebugMenuData = GetGameObject()->GetComponent<DebugMenuData>();
    m_TextContentShown = false;
    if (DebugMenuData* data = m_DebugMenuData.Get())
        data->BuildDebugMenu();
    BuildTabMenu();
    m_CurrentTabIndex = 0;
    RefreshTab();
    UpdateTitle();
}

void DebugMenu::Update()
{
    UpdateTitle();
}

void DebugMenu::UpdateTitle()
{
    DebugMenuData* data = m_DebugMenuData.Get();
    // An index outside the lists leaves the last title standing.
    if (data == nullptr || m_CurrentTabIndex < 0 ||
        m_CurrentTabIndex >= static_cast<int>(data->MenuLists.size()))
        return;
    m_Title = data->MenuLists[static_cast<std::size_t>(m_CurrentTabIndex)].GetHeader();
}

void DebugMenu::ClearMenu(std::vector<DebugMenuButton>& container)
{
    container.clear();
}

void DebugMenu::BuildTabMenu()
{
    ClearMenu(m_TabScrollContent);
    DebugMenuData* data = m_DebugMenuData.Get();
    if (data == nullptr)
        return;
    for (std::size_t index = 0; index < data->MenuLists.size(); ++index)
    {
        DebugMenuButton& button = m_TabScrollContent.emplace_back();
        button.m_Text.Text = data->MenuLists[index].Label;
        button.m_Text.Color = DebugMenuButtonData::DefaultLabelColor;
        button.m_BackGroundImage = DebugMenuButtonData::DefaultColor;
        button.DebugMenuParent = this;
        button.MenuListIndex = static_cast<int>(index);
    }
}

void DebugMenu::SelectTab(int index)
{
    // Stored unchecked: RefreshTab answers an index out of range with an empty button list.
    m_CurrentTabIndex = index;
    RefreshTab();
}

void DebugMenu::RefreshTab()
{
    ClearMenu(m_ButtonScrollContent);
    DebugMenuData* data = m_DebugMenuData.Get();
    // Both sizes are tested because the tab buttons are a copy made by BuildTabMenu and the lists
    // may have changed since. With 5 tabs drawn and 3 lists left, index 3 passes the first test
    // and is stopped by the second.
    if (data == nullptr || m_CurrentTabIndex < 0 || m_CurrentTabIndex >= static_cast<int>(m_TabScrollContent.size()) ||
        m_CurrentTabIndex >= static_cast<int>(data->MenuLists.size()))
        return;
    const int listIndex = m_TabScrollContent[static_cast<std::size_t>(m_CurrentTabIndex)].MenuListIndex;
    // Copied: an action of the tab may build the content again.
    const auto buttons = data->MenuLists[static_cast<std::size_t>(m_CurrentTabIndex)].ButtonData;
    for (const std::shared_ptr<DebugMenuButtonData>& buttonData : buttons)
    {
        DebugMenuButton& button = m_ButtonScrollContent.emplace_back();
        button.m_Text.Text = buttonData->GetLabel();
        button.m_Text.Color = buttonData->GetLabelColor();
        button.m_BackGroundImage = buttonData->GetColor();
        button.MenuListIndex = listIndex;
        button.ButtonData = buttonData;
        button.DebugMenuParent = this;
        if (buttonData->GetImage() != nullptr)
            button.SetImage(buttonData->GetImage());
    }
    UpdateTitle();
}

void DebugMenu::DisplayText(const std::string& text, int fontsize)
{
    m_TextData = text;
    m_TextFontSize = fontsize;
    // Only OnEnable resets this flag, so a tab selected meanwhile is rebuilt while the text stays
    // shown.
    m_TextContentShown = true;
}

void DebugMenu::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DebugMenu>("DebugMenu").Field("m_DebugMenuData",
                                                                          &DebugMenu::m_DebugMenuData);
}
