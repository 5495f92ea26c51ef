/*
 * Moves the tutorial arrow, shows it and starts its pointing animation. Both SetHighlight
 * overloads place the arrow if they can and then go through SetDirection, so an arrow that could
 * not be placed is still shown where it last stood.
 */
#include "tutorials/TutorialArrow.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Rect.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

const AnimationKey TutorialArrow::NORTH_EAST("NorthEast");

void TutorialArrow::Show(bool show)
{
    if (Engine::GameObject* arrow = m_Arrow.Get())
        arrow->SetActive(show);
}

bool TutorialArrow::Shown() const
{
    const Engine::GameObject* arrow = m_Arrow.Get();
    // Asks for the state in the hierarchy, so an arrow under a switched-off parent counts as not
    // shown.
    return arrow != nullptr && arrow->GetActiveInHierarchy();
}

Engine::UI::RectTransform* TutorialArrow::ArrowRect() const
{
    Engine::GameObject* arrow = m_Arrow.Get();
    return arrow != nullptr ? arrow->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

void TutorialArrow::SetHighlight(Engine::Vector2 screenPosition, AnimationKey arrow)
{
    Engine::UI::RectTransform* rect = ArrowRect();
    Engine::Transform* parent = rect != nullptr ? rect->GetTransform()->GetParent() : nullptr;
    auto* parentRect =
        parent != nullptr ? parent->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    Engine::Vector2 local;
    if (parentRect != nullptr && Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                     parentRect, screenPosition, local))
        rect->SetAnchoredPosition(local);
    SetDirection(arrow);
}

void TutorialArrow::SetHighlight(const Engine::UI::RectTransform* rectTransform, Engine::Vector2 arrowOffset,
                                 AnimationKey arrow)
{
    Engine::UI::RectTransform* rect = ArrowRect();
    if (rect != nullptr && rectTransform != nullptr)
    {
        // This is the position of the target's pivot; the rectangle's centre, measured from that
        // pivot, is added below. A target 200 wide with its pivot on the left edge has centre.x
        // 100, so the offset {0, 80} moves the arrow 100 right and 80 up.
        rect->GetTransform()->SetPosition(rectTransform->GetPosition());
        const Engine::Vector2 centre = rectTransform->GetRect().Center();
        const Engine::Vector2 anchored = rect->GetAnchoredPosition();
        rect->SetAnchoredPosition(
            {anchored.x + centre.x + arrowOffset.x, anchored.y + centre.y + arrowOffset.y});
    }
    SetDirection(arrow);
}

void TutorialArrow::SetDirection(AnimationKey arrow)
{
    // Shown before the trigger is set, so that an animator on the arrow's object is active when
    // the trigger arrives.
    Show(true);
    m_Direction = arrow;
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger(arrow.Hash());
}

void TutorialArrow::SetParts(Engine::Animator* animator, Engine::GameObject* arrow)
{
    m_Animator = animator;
    m_Arrow = arrow;
}

void TutorialArrow::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TutorialArrow>("TutorialArrow")
        .Field("m_Animator", &TutorialArrow::m_Animator)
        .Field("m_Arrow", &TutorialArrow::m_Arrow);
}
