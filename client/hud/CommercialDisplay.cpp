/*
 * Shows a count and a total in one label. OnEnable resets the text and starts listening, the event
 * handler rewrites it, and OnDisable stops listening; no count is stored, so enabling again starts
 * from "0/0".
 */
#include "hud/CommercialDisplay.h"

#include "core/GameEvents/UIEvents.h"
#include "core/NumberFormat.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

namespace
{
void Show(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}
} // namespace

void CommercialDisplay::OnEnable()
{
    Show(m_Label, "0/0");
    m_Handle = EventManager::AddListener(this, &CommercialDisplay::OnCommercialStatUpdated);
}

void CommercialDisplay::OnDisable()
{
    // The handler is bound to this object, so the listener is removed while the object still
    // exists; clearing the handle then drops the stale registration.
    EventManager::RemoveListener(m_Handle);
    m_Handle = {};
}

void CommercialDisplay::OnCommercialStatUpdated(const GameEvents::CommercialStatUpdated& e)
{
    // Both numbers are printed with no decimals.
    Show(m_Label, NumberFormat::ToFixed(static_cast<double>(e.m_Count), 0, true) + "/" +
                      NumberFormat::ToFixed(static_cast<double>(e.m_Total), 0, true));
}

void CommercialDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CommercialDisplay>("CommercialDisplay")
        .Field("m_Label", &CommercialDisplay::m_Label);
}
