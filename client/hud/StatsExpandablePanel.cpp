/*
 * Wires a toggle to an expandable through weak references and skips whichever of them is unset, so
 * a panel without all its parts still initializes. The toggle only starts the movement; the
 * owner's calls to UpdateExpandable carry it on.
 */
#include "hud/StatsExpandablePanel.h"

#include "ui/Expandable.h"
#include "ui/Toggle.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"

void StatsExpandablePanel::Initialize()
{
    if (Toggle* toggle = m_OpenToggle.Get())
    {
        toggle->On(true);
        // Clearing first keeps a second Initialize from stacking another callback.
        toggle->OnToggle().RemoveAllListeners();
        toggle->OnToggle().AddListener([this](bool on) { OnToggleOpen(on); });
    }
    Reposition();
    if (Expandable* expandable = m_Expandable.Get())
        expandable->SetOpen(true);
}

void StatsExpandablePanel::Reposition()
{
    if (VerticalList* content = m_Content.Get())
        content->Reposition();
}

void StatsExpandablePanel::OnToggleOpen(bool on)
{
    if (Expandable* expandable = m_Expandable.Get())
        expandable->Open(on);
}

bool StatsExpandablePanel::UpdateExpandable()
{
    Expandable* expandable = m_Expandable.Get();
    // A missing expandable counts as settled, so an owner that waits for false is not held up.
    return expandable != nullptr && expandable->UpdateExpandable();
}

void StatsExpandablePanel::ForceUpdate()
{
    if (Expandable* expandable = m_Expandable.Get())
        expandable->SetOpen(expandable->Open());
}

void StatsExpandablePanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StatsExpandablePanel>("StatsExpandablePanel")
        .Field("m_Parent", &StatsExpandablePanel::m_Parent)
        .Field("m_Content", &StatsExpandablePanel::m_Content)
        .Field("m_Expandable", &StatsExpandablePanel::m_Expandable)
        .Field("m_OpenToggle", &StatsExpandablePanel::m_OpenToggle);
}
