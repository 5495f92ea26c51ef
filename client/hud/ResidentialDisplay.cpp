#include "hud/ResidentialDisplay.h"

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

void ResidentialDisplay::OnEnable()
{
    Show(m_Label, "0/0");
    m_Handle = EventManager::AddListener(this, &ResidentialDisplay::OnResidentialStatUpdated);
}

void ResidentialDisplay::OnDisable()
{
    EventManager::RemoveListener(m_Handle);
    m_Handle = {};
}

void ResidentialDisplay::OnResidentialStatUpdated(const GameEvents::ResidentialStatUpdated& e)
{
    Show(m_Label, NumberFormat::ToFixed(static_cast<double>(e.m_Count), 0, true) + "/" +
                      NumberFormat::ToFixed(static_cast<double>(e.m_Total), 0, true));
}

void ResidentialDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ResidentialDisplay>("ResidentialDisplay")
        .Field("m_Label", &ResidentialDisplay::m_Label);
}
