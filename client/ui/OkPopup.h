#pragma once

// OkPopup: the standard message popup: a GenericPopup with one OK button. Init info besides the
// generic keys: "OnOK" (std::function<void()>, all run in order) and "ButtonText" (shown as given;
// otherwise the default label, localized and upper-cased). "OnOK" runs once per push, at the press or,
// with "WaitForClose", when the popup has finished closing; a press the layer would refuse does
// nothing. The back key is the OK button.

#include "ui/GenericPopup.h"

#include <functional>
#include <string>
#include <vector>

class OkPopup : public GenericPopup
{
public:
    static constexpr const char* OK_BUTTON_TEXT = "ButtonText";
    static constexpr const char* ON_OK_CALLBACK_KEY = "OnOK";

    // Bound to the OK button.
    void OnOk();
    void OnAndroidBack() override;

    void SetLabel(Engine::UI::Text* label, std::string defaultTextID);

    // Registers the component type "OkPopup", its fields and the button's event method.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void RunOk();

    std::vector<std::function<void()>> m_OnOK;
    Engine::WeakRef<Engine::UI::Text> m_ButtonLabel;
    std::string m_ButtonDefaultTextID;
};
