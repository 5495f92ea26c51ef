#pragma once

// ExamplePrompt: an example notification permission prompt. Show remembers the notification id; "ask
// again later" records a declined prompt for it; turning on records an accepted prompt and starts the
// platform's permission request, whose answer it ignores.

#include "Engine/Behaviour.h"

#include <string>

class ExamplePrompt final : public Engine::Behaviour
{
public:
    std::string m_NotificationID;

    void Show(const std::string& notificationID) { m_NotificationID = notificationID; }
    void UI_OnAskAgainLaterButtonClicked();
    void OnTurnOn();

    static void RegisterType();
};
