#pragma once

// SpecialOffersEventTimer: a label counting down to the end of the current live event ("ENDS_IN",
// {0} = the time left). It takes its format when created after the boot flow; one created earlier
// shows the bare time. Shown during an event it keeps the event and a timer to its end; hidden it
// forgets both. When the timer runs out the label is cleared; outside events the label is left alone.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class Text;
}
class ITimer;

class SpecialOffersEventTimer final : public Engine::Behaviour
{
public:
    SpecialOffersEventTimer();
    ~SpecialOffersEventTimer() override;

    const std::string& EventKey() const { return m_EventKey; }

    // Registers the component type "SpecialOffersEventTimer" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_EventTimerText;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::unique_ptr<ITimer> m_EventTimer;
    std::string m_EventKey;
    std::string m_localized_str;
};
