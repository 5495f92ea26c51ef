/*
 * Turns VIPActiveEvent into the state of a button and its optional list item. The listener is
 * added in Awake and removed in OnDestroy, so no event reaches a destroyed object through it.
 */
#include "ui/VIPListener.h"

#include "core/GameEvents/SimulationEvents.h"
#include "ui/ButtonBase.h"
#include "ui/DynamicListItem.h"

#include "Engine/ComponentRegistry.h"

void VIPListener::Awake()
{
    m_Handle = EventManager::AddListener(this, &VIPListener::ShowButton);
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->SetInList(false);
}

void VIPListener::OnDestroy()
{
    m_Handle.Remove();
}

void VIPListener::ShowButton(const GameEvents::VIPActiveEvent& e)
{
    ButtonBase* button = m_Button.Get();
    if (button == nullptr)
        return;
    button->SetInteractive(e.m_Active, false);
    // Follows the button's resulting state, read back after SetInteractive, and not the event's
    // flag directly.
    if (DynamicListItem* item = m_DynamicListItem.Get())
        item->Enable(button->Interactive());
}

void VIPListener::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<VIPListener>("VIPListener")
        .Field("m_Button", &VIPListener::m_Button)
        .Field("m_DynamicListItem", &VIPListener::m_DynamicListItem);
}
