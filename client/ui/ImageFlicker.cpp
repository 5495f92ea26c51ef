/*
 * Runs one countdown for both phases: when it ends, the opposite alpha fade starts and the
 * countdown is set to that fade's duration.
 */
#include "ui/ImageFlicker.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Image.h"

void ImageFlicker::Update()
{
    m_Timer -= Engine::Time::GetDeltaTime();
    if (m_Timer > 0.0F)
        return;
    auto* image = GetGameObject()->GetComponent<Engine::UI::Image>();
    if (m_On)
    {
        if (image != nullptr)
            image->CrossFadeAlpha(0.0F, m_OffTimer, false);
        // Set afresh, so overshoot is dropped: a 0.3 s phase at 0.2 s frames lasts 0.4 s.
        m_Timer = m_OffTimer;
        m_On = false;
    }
    else
    {
        if (image != nullptr)
            image->CrossFadeAlpha(1.0F, m_OnTimer, false);
        m_Timer = m_OnTimer;
        m_On = true;
    }
}

void ImageFlicker::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ImageFlicker>("ImageFlicker")
        .Field("m_OnTimer", &ImageFlicker::m_OnTimer)
        .Field("m_OffTimer", &ImageFlicker::m_OffTimer);
}
