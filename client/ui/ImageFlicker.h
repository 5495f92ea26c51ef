#pragma once

// ImageFlicker: blinks the image of its own object: a cross-fade of its alpha to 0 over m_OffTimer
// seconds, hidden until m_OffTimer has passed, a cross-fade to 1 over m_OnTimer seconds, visible until
// m_OnTimer has passed, and again (game time). The first frame starts the fade out.

#include "Engine/Behaviour.h"

class ImageFlicker final : public Engine::Behaviour
{
public:
    bool IsOn() const { return m_On; }

    // Registers the component type "ImageFlicker".
    static void RegisterType();

    // Seconds of the fade in and of the visible phase.
    float m_OnTimer = 0.3F;
    // Seconds of the fade out and of the hidden phase.
    float m_OffTimer = 0.3F;

protected:
    void Update() override;

private:
    // Seconds left in the current phase.
    float m_Timer = 0.0F;
    // The image is (being made) visible.
    bool m_On = true;
};
