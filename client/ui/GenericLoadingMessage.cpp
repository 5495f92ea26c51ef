/*
 * Looks up the localized "LOADING" text once on waking and writes it to the referenced field.
 */
#include "ui/GenericLoadingMessage.h"

#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

void GenericLoadingMessage::SetText(Engine::UI::Text* text)
{
    // Only stores the reference, so a text set after Awake is not filled in.
    m_loadingText = text;
}

void GenericLoadingMessage::Awake()
{
    if (Engine::UI::Text* text = m_loadingText.Get())
    {
        text->SetText(LocalizationManager::Get("LOADING"));
    }
}

void GenericLoadingMessage::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GenericLoadingMessage>("GenericLoadingMessage")
        .Field("m_loadingText", &GenericLoadingMessage::m_loadingText);
}
