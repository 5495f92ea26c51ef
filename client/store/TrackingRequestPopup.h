#pragma once

// TrackingRequestPopup: the in-game pre-prompt shown before the platform's tracking prompt. Its first
// init-info element is the answer callback (std::function<void(bool)>); the positive button closes the
// popup and answers true, the negative one (and the back key) closes it and answers false.
//
//   trackingID->Show({std::function<void(bool)>([](bool agreed) { ... })});

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>

namespace Engine::UI
{
class Text;
}

class TrackingRequestPopup final : public ScreenBase
{
public:
    void OnPositive();
    void OnNegative();

    // Registers the component type "TrackingRequestPopup" and its buttons' methods.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnAndroidBack() override { OnNegative(); }

private:
    void Answer(bool agreed);

    std::function<void(bool)> m_ConfirmAction;
    Engine::WeakRef<Engine::UI::Text> m_TitleText;
    Engine::WeakRef<Engine::UI::Text> m_DescText;
    Engine::WeakRef<Engine::UI::Text> m_PositiveLabel;
    Engine::WeakRef<Engine::UI::Text> m_NegativeLabel;
};
