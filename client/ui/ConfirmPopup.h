#pragma once

// ConfirmPopup: the standard question popup: a GenericPopup with a yes and a no button. Init info
// besides the generic keys: "OnYes", "OnNo" (std::function<void()>), "OnConfirm"
// (std::function<void(bool)>, after "OnYes" or "OnNo", with the choice), "YesButtonText" and
// "NoButtonText" (texts shown as given; otherwise the default labels, localized and upper-cased).
// Callbacks given more than once under a key all run, in the order given.
//
// The choice runs once per push: at the press, or, with "WaitForClose", when the popup has finished
// closing (whatever closed it: a popup replaced on its layer runs its no-callbacks). A press while the
// layer would refuse the pop (a transition is running) does nothing at all, so the callbacks never
// run for a pop that did not happen. The back key is the no button.

#include "ui/GenericPopup.h"

#include <functional>
#include <string>
#include <vector>

class ConfirmPopup : public GenericPopup
{
public:
    static constexpr const char* ON_YES_CALLBACK_KEY = "OnYes";
    static constexpr const char* ON_NO_CALLBACK_KEY = "OnNo";
    static constexpr const char* CONFIRM_CALLBACK_KEY = "OnConfirm";
    static constexpr const char* YES_BUTTON_TEXT = "YesButtonText";
    static constexpr const char* NO_BUTTON_TEXT = "NoButtonText";

    // Bound to the buttons.
    void OnYes();
    void OnNo();
    void OnAndroidBack() override;

    void SetLabels(Engine::UI::Text* yesLabel, std::string yesDefaultTextID, Engine::UI::Text* noLabel,
                   std::string noDefaultTextID);

    // Registers the component type "ConfirmPopup", its fields and the buttons' event methods.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void Choose(bool yes);
    void RunChoice();

    std::vector<std::function<void()>> m_OnYes;
    std::vector<std::function<void()>> m_OnNo;
    std::vector<std::function<void(bool)>> m_OnConfrim;
    bool m_Choice = false;
    Engine::WeakRef<Engine::UI::Text> m_YesButtonLabel;
    std::string m_YesButtonDefaultTextID;
    Engine::WeakRef<Engine::UI::Text> m_NoButtonLabel;
    std::string m_NoButtonDefaultTextID;
};
