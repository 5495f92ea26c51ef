/*
 * Shows a single count in a label between OnEnable and OnDisable. The count lives only in the
 * label's text, so each enabling starts again from "0" until the next event.
 */
#include "hud/CommunityDisplay.h"

#include "core/GameEvents/UIEvents.h"
#include "core/NumberFormat.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

namespace
{
void Show(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    // A label that is unset or gone is skipped, so events may still arrive without one.
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}
} // namespace

void CommunityDisplay::OnEnable()
{
    Show(m_Label, "0");
    m_Handle = EventManager::AddListener(this, &CommunityDisplay::OnCommunityStatUpdated);
}

void CommunityDisplay::OnDisable()
{
    // Pairs with the registration in OnEnable; without it each enabling would add one more
    // listener.
    EventManager::RemoveListener(m_Handle);
    m_Handle = {};
}

void CommunityDisplay::OnCommunityStatUpdated(const GameEvents::CommunityStatUpdated& e)
{
    Show(m_Label, NumberFormat::ToFixed(static_cast<double>(e.m_Count), 0, true));
}

void CommunityDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CommunityDisplay>("CommunityDisplay")
        .Field("m_Label", &CommunityDisplay::m_Label);
}
