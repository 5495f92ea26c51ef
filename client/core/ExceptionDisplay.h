#pragma once

// ExceptionDisplay: an error popup (text, title, header image). OK destroys its game object; Ignore
// and Copy do nothing. Nothing in the game shows it.

#include "Engine/Behaviour.h"
#include "Engine/Component.h"
#include "Engine/WeakRef.h"

class ExceptionDisplay final : public Engine::Behaviour
{
public:
    void OnOK();
    void OnIgnore() {}
    void OnCopySlack() {}

    Engine::WeakRef<Engine::Component> m_Text;
    Engine::WeakRef<Engine::Component> m_Title;
    Engine::WeakRef<Engine::Component> m_ExceptionHeader;
};
