/*
 * Runs one collapsible filter panel: it listens to the panel's toggles, shows how many are on, and
 * opens or closes the body. Initialize expects the toggles to be filled already, because it hooks
 * and counts them. The hide lists are not changed here; this class only keeps the display in step.
 */
#include "managers/ManagerFilterPanel.h"

#include "managers/ManagerFilterToggle.h"
#include "ui/Expandable.h"
#include "ui/ManagerFilterToggleList.h"
#include "ui/Toggle.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

#include <string>

void ManagerFilterPanel::Initialize()
{
    if (Toggle* open = m_OpenToggle.Get())
    {
        open->On(true);
        // The stored handle is the only way to remove the earlier listener, so it is used before
        // being overwritten. Otherwise a second Initialize would make every switch call
        // OnToggleOpen twice.
        if (m_OpenHooked)
            open->OnToggle().RemoveListener(m_OpenListener);
        m_OpenListener = open->OnToggle().AddListener([this](bool on) { OnToggleOpen(on); });
        m_OpenHooked = true;
    }
    Reposition();
    CountActiveToggles();
    // The starting state is set directly, while later switches go through Open and are advanced by
    // UpdateExpandable.
    if (Expandable* body = m_Expandable.Get())
        body->SetOpen(true);
}

// Besides the layout, this attaches the count listener to every toggle, hidden ones included. It
// can be called repeatedly: the map holds one listener per item, and the old one is removed before
// its replacement is stored.
void ManagerFilterPanel::Reposition()
{
    if (ManagerFilterToggleList* toggles = m_ToggleList.Get())
    {
        for (int i = 0; i < toggles->Count(); ++i)
        {
            ManagerFilterToggle* item = toggles->Item(i);
            Toggle* toggle = item != nullptr ? item->GetToggle() : nullptr;
            if (toggle == nullptr)
                continue;
            if (auto hooked = m_ToggleListeners.find(item); hooked != m_ToggleListeners.end())
                toggle->OnToggle().RemoveListener(hooked->second);
            m_ToggleListeners[item] = toggle->OnToggle().AddListener([this](bool on) { OnToggle(on); });
        }
    }
    if (VerticalList* content = m_Content.Get())
        content->Reposition();
}

ManagerFilterToggleList* ManagerFilterPanel::ToggleList() const
{
    return m_ToggleList.Get();
}

// Recounts from the start each time, so the label cannot drift from the toggles. With five pooled
// toggles, four of them active and one of those off, it reads "3/4".
void ManagerFilterPanel::CountActiveToggles()
{
    // Toggles of the pool that stand for nothing (hidden) are not counted.
    int on = 0;
    int total = 0;
    if (ManagerFilterToggleList* toggles = m_ToggleList.Get())
    {
        for (int i = 0; i < toggles->Count(); ++i)
        {
            ManagerFilterToggle* item = toggles->Item(i);
            if (item == nullptr || !item->GetGameObject()->GetActiveSelf())
                continue;
            ++total;
            if (item->On())
                ++on;
        }
    }
    if (Engine::UI::Text* label = m_FilterCountLabel.Get())
        label->SetText(std::to_string(on) + "/" + std::to_string(total));
}

// The new value is ignored because the count is taken from the toggles themselves.
void ManagerFilterPanel::OnToggle(bool)
{
    CountActiveToggles();
}

void ManagerFilterPanel::OnToggleOpen(bool on)
{
    if (Expandable* body = m_Expandable.Get())
        body->Open(on);
}

bool ManagerFilterPanel::UpdateExpandable()
{
    Expandable* body = m_Expandable.Get();
    // A panel without a body reports no movement, so the filter's Update goes on to the next
    // panel.
    return body != nullptr && body->UpdateExpandable();
}

void ManagerFilterPanel::RegisterType()
{
    // None of these references has to be set: each method checks its own for null and skips that
    // part.
    Engine::ComponentRegistry::RegisterComponent<ManagerFilterPanel>("ManagerFilterPanel")
        .Field("m_ToggleList", &ManagerFilterPanel::m_ToggleList)
        .Field("m_Content", &ManagerFilterPanel::m_Content)
        .Field("m_FilterCountLabel", &ManagerFilterPanel::m_FilterCountLabel)
        .Field("m_Expandable", &ManagerFilterPanel::m_Expandable)
        .Field("m_OpenToggle", &ManagerFilterPanel::m_OpenToggle);
}
