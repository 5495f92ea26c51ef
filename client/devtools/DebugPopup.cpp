/*
 * Carries a title, a body and a close action from a static call to the popup screen as three
 * positional values. Show packs them and pushes the screen, OnPush unpacks them by index and type,
 * and OnClose runs the stored action. The packing order and the exact types must therefore match
 * on both sides.
 */
#include "devtools/DebugPopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <any>

namespace
{
const std::string& TextOf(const Engine::WeakRef<Engine::UI::Text>& label)
{
    // A reference is returned, so the fallback for a missing label must outlive the call.
    static const std::string none;
    const Engine::UI::Text* text = label.Get();
    return text != nullptr ? text->GetText() : none;
}

void SetTextOf(const Engine::WeakRef<Engine::UI::Text>& label, std::string value)
{
    if (Engine::UI::Text* text = label.Get())
        text->SetText(std::move(value));
}
} // namespace

void DebugPopup::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<DebugPopup>("DebugPopup"))
        .Field("m_TitleText", &DebugPopup::m_TitleText)
        .Field("m_BodyText", &DebugPopup::m_BodyText);
    Engine::UI::EventMethodRegistry::Register<DebugPopup>("Close", &DebugPopup::Close);
}

bool DebugPopup::Show(const std::string& title, const std::string& body, CloseAction closeAction)
{
    ScreenManager* screens = ScreenManager::Instance();
    // Both the id and its screen must exist; otherwise the close action is dropped without being
    // run.
    ScreenIDObject* id = screens != nullptr ? screens->DebugPopupID() : nullptr;
    if (id == nullptr || id->ScreenReference() == nullptr)
    {
        Engine::Debug::LogWarning("DebugPopup: the screen manager holds no debug popup; \"" + title +
                                  "\" is not shown");
        return false;
    }
    screens->PushDebugPopup(id, ScreenInitInfo{title, body, std::move(closeAction)});
    return true;
}

void DebugPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Each value is taken only when it has the right kind.
    const auto at = [&](std::size_t index) -> const std::any*
    { return index < screenInitInfo.size() ? &screenInitInfo[index] : nullptr; };
    // The casts need the exact type: a const char* in slot 0 would not count as a string, and the
    // title would be shown empty.
    const std::string* title = at(0) != nullptr ? std::any_cast<std::string>(at(0)) : nullptr;
    const std::string* body = at(1) != nullptr ? std::any_cast<std::string>(at(1)) : nullptr;
    const CloseAction* action = at(2) != nullptr ? std::any_cast<CloseAction>(at(2)) : nullptr;
    SetTextOf(m_TitleText, title != nullptr ? *title : std::string());
    SetTextOf(m_BodyText, body != nullptr ? *body : std::string());
    m_Action = action != nullptr ? *action : CloseAction();
}

void DebugPopup::OnClose()
{
    // Moved out and cleared before it runs, so an action that shows the popup again does not have
    // its new action wiped here.
    CloseAction action = std::move(m_Action);
    m_Action = nullptr;
    if (action)
        action();
}

const std::string& DebugPopup::TitleShown() const
{
    return TextOf(m_TitleText);
}

const std::string& DebugPopup::BodyShown() const
{
    return TextOf(m_BodyText);
}
