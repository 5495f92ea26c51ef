#pragma once

// MessageBox: one row of the inbox's lists: the message's title and short description (localized) and
// the read button that opens the message.
//
//   row->SetData(id, content.Get("title_id").GetString(), content.Get("desc_id").GetString(),
//                [this, id] { OnMessageExpanded(id, ...); });
//   row->OnExpand();   // as the read button does

#include "ui/AnimatedButton.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine::UI
{
class Text;
}

class MessageBox final : public Engine::Behaviour
{
public:
    void SetData(const std::string& message_id, const std::string& header, const std::string& desc,
                 std::function<void()> onOpenAction);
    // Runs the open action, when the row has one.
    void OnExpand();

    const std::string& MessageID() const { return m_MessageID; }

    // Registers the component type "MessageBox", its fields and OnExpand as an event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_HeaderText;
    Engine::WeakRef<Engine::UI::Text> m_DescText;
    Engine::WeakRef<AnimatedButton> m_ReadButton;

private:
    std::function<void()> m_onOpen;
    std::string m_MessageID;
    Engine::UI::ClickEvent::ListenerID m_Listener{};
    bool m_HasListener = false;
};
