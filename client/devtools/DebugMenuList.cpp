/*
 * Collects a tab's buttons, dropping null ones, and works out its header.
 */
#include "devtools/DebugMenuList.h"

#include "devtools/DebugMenuButtonData.h"

#include <utility>

DebugMenuList::DebugMenuList(std::string label, HeaderDelegate headerDelegate)
    : m_HeaderDelegate(std::move(headerDelegate)), Label(std::move(label))
{
}

void DebugMenuList::AddButton(std::shared_ptr<DebugMenuButtonData> buttonData)
{
    if (buttonData != nullptr)
        ButtonData.push_back(std::move(buttonData));
}

std::string DebugMenuList::GetHeader() const
{
    // The delegate runs on each call, so a header can follow changing values.
    return m_HeaderDelegate ? m_HeaderDelegate() : Label;
}
