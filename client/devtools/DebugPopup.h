#pragma once

// DebugPopup: a developer popup on the screen manager's debug layer: a title, a body text and an
// optional action run once when it closes.
//
//   DebugPopup::Show("Team", report, [] { ... });   // pushed on the debug layer, its back stack cleared

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine::UI
{
class Text;
}

class DebugPopup final : public ScreenBase
{
public:
    using CloseAction = std::function<void()>;

    // Registers the component type "DebugPopup", its fields and its close control.
    static void RegisterType();
    // Pushes the popup; answers false (with a log line) when the screen manager holds no debug popup.
    static bool Show(const std::string& title, const std::string& body, CloseAction closeAction = {});

    const std::string& TitleShown() const;
    const std::string& BodyShown() const;

    Engine::WeakRef<Engine::UI::Text> m_TitleText;
    Engine::WeakRef<Engine::UI::Text> m_BodyText;
    CloseAction m_Action;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override {}
    void OnClose() override;
};
