/*
 * Fills a list row from a message's id and two localization keys, and routes its read button to an
 * action the caller supplies. SetData stores that action and wires the button to OnExpand, which
 * runs it. The row knows nothing of what opening a message involves; that stays in the action.
 */
#include "offers/MessageBox.h"

#include "core/AnimationKey.h"
#include "ui/LocalizationManager.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void MessageBox::SetData(const std::string& message_id, const std::string& header, const std::string& desc,
                         std::function<void()> onOpenAction)
{
    m_MessageID = message_id;
    if (Engine::UI::Text* text = m_HeaderText.Get())
        text->SetText(LocalizationManager::Get(header));
    if (Engine::UI::Text* text = m_DescText.Get())
        text->SetText(LocalizationManager::Get(desc));
    // Stored outside the button check, so OnExpand also works on a row without a read button, and
    // a refilled row drops its earlier action.
    m_onOpen = std::move(onOpenAction);
    if (AnimatedButton* button = m_ReadButton.Get())
    {
        // Each row's button is found at its message's own registry path.
        if (UIRegister* entry = button->GetGameObject()->GetComponent<UIRegister>())
            entry->SetDynamicKeys({AnimationKey(message_id)});
        // A row filled again keeps one listener.
        if (m_HasListener)
            button->OnClick().RemoveListener(m_Listener);
        // The listener holds the row weakly, so a click that arrives after the row is gone finds
        // null and does nothing.
        const Engine::WeakRef<MessageBox> self = this;
        m_Listener = button->AddListener(
            [self]
            {
                if (MessageBox* row = self.Get())
                    row->OnExpand();
            });
        m_HasListener = true;
    }
}

void MessageBox::OnExpand()
{
    // Calling an empty std::function would throw, so a row without an action ignores the click.
    if (m_onOpen)
    {
        // A copy: the action may rebuild the lists this row belongs to.
        const std::function<void()> open = m_onOpen;
        open();
    }
}

void MessageBox::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MessageBox>("MessageBox")
        .Field("m_HeaderText", &MessageBox::m_HeaderText)
        .Field("m_DescText", &MessageBox::m_DescText)
        .Field("m_ReadButton", &MessageBox::m_ReadButton);
    Engine::UI::EventMethodRegistry::Register<MessageBox>("OnExpand", &MessageBox::OnExpand);
}
