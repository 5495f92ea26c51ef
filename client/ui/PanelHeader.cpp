/*
 * Gives a screen's header a title that can be read and written and a close action that is passed
 * on to the owning screen. A missing label is tolerated silently, while a missing screen is
 * logged.
 */
#include "ui/PanelHeader.h"

#include "ui/ScreenBase.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

std::string PanelHeader::Title() const
{
    const Engine::UI::Text* label = m_TitleLabel.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void PanelHeader::Title(std::string title)
{
    if (Engine::UI::Text* label = m_TitleLabel.Get())
    {
        label->SetText(std::move(title));
    }
}

void PanelHeader::Close()
{
    if (ScreenBase* screen = GetComponentInParent<ScreenBase>(true))
    {
        // Close is virtual, so a screen's own override, such as the one in OptionsSubMenu, runs
        // here.
        screen->Close();
        return;
    }
    Engine::Debug::LogError("PanelHeader " + GetGameObject()->GetName() + " is not on a screen");
}

void PanelHeader::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PanelHeader>("PanelHeader")
        .Field("m_TitleLabel", &PanelHeader::m_TitleLabel);
    Engine::UI::EventMethodRegistry::Register<PanelHeader>("Close", &PanelHeader::Close);
}
