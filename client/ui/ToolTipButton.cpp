/*
 * Gives an info button its own registry path and raises the tooltip event for the stored id when
 * clicked; Initialize sets the id that OnClick later sends.
 */
#include "ui/ToolTipButton.h"

#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/AnimatedButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIEvent.h"

#include <vector>

void ToolTipButton::Initialize(const std::string& buttonID, const std::string& toolTipID)
{
    Engine::GameObject* self = GetGameObject();
    self->SetActive(false);
    m_ToolTipID = toolTipID;
    if (AnimatedButton* button = m_Button.Get())
    {
        UIAnimator* animator = button->Animator();
        if (UIRegister* entry = animator != nullptr ? animator->UIRegister() : nullptr)
        {
            std::vector<AnimationKey> keys = entry->GetPath();
            // The path ends with the element's current dynamic keys: they give way to the new id.
            if (const std::vector<AnimationKey>* dynamic = entry->GetDynamicKeys())
            {
                // From a path of 5 keys with 2 dynamic ones, 3 remain and the new id becomes the
                // fourth. The min keeps the subtraction from wrapping when there are more dynamic
                // keys than path keys.
                keys.resize(keys.size() - std::min(dynamic->size(), keys.size()));
            }
            keys.emplace_back(buttonID);
            entry->SetDynamicKeys(std::move(keys));
        }
        button->SetInteractive(true, false);
    }
    // The object ends up active even if it was inactive before the call.
    self->SetActive(true);
}

void ToolTipButton::OnClick()
{
    const Engine::UI::RectTransform* focus = m_RectTransform.Get();
    // Without a focus rectangle the event still goes out, with a null transform.
    EventManager::Raise(
        GameEvents::ShowToolTip(m_ToolTipID, focus != nullptr ? focus->GetTransform() : nullptr));
}

void ToolTipButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ToolTipButton>("ToolTipButton")
        .Field("m_Button", &ToolTipButton::m_Button)
        .Field("m_RectTransform", &ToolTipButton::m_RectTransform)
        .Field("m_ToolTipID", &ToolTipButton::m_ToolTipID);
    Engine::UI::EventMethodRegistry::Register<ToolTipButton>("OnClick", &ToolTipButton::OnClick);
}
