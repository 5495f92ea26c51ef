/*
 * Snaps a horizontally dragged strip to a page and turns the snap into a step of a wrapping index.
 * The content rests at minus one page width; pressing marks it as moving, and after release Update
 * picks a destination each frame, glides there and, on arrival at a neighbour, jumps back to the
 * rest position and invokes OnClamp. Start must have measured the page width first, as the
 * thresholds derive from it.
 */
#include "ui/CyclicStickyScroll.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace
{
// Moves the content toward the destination by speed x frame time, never past it.
void MoveToward(Engine::UI::RectTransform* content, Engine::Vector2 destination, float speed)
{
    const Engine::Vector2 position = content->GetAnchoredPosition();
    const Engine::Vector2 toward = destination - position;
    const float distance = toward.Magnitude();
    const float step = speed * Engine::Time::GetDeltaTime();
    // Landing exactly when the step covers the distance prevents overshoot, and also keeps a zero
    // distance out of the division. With 15 units left and a step of 20, the content is set to the
    // destination.
    content->SetAnchoredPosition(step >= distance ? destination : position + toward / distance * step);
}
} // namespace

void CyclicStickyScroll::Start()
{
    ButtonBase::Start();
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (content == nullptr)
    {
        return;
    }
    const std::vector<Engine::UI::RectTransform*>& pages = content->GetChildRects();
    // The first page's width stands for every page, so the pages need equal widths.
    m_Width = pages.empty() ? 0.0f : pages.front()->GetWidth();
    m_ThirdWidth = m_Width / 3.0f;
    m_DestinationPosition = {-m_Width, content->GetAnchoredPosition().y};
    content->SetAnchoredPosition(m_DestinationPosition);
}

void CyclicStickyScroll::Update()
{
    if (Pressed())
    {
        m_Moving = true;
        return;
    }
    if (!m_Moving)
    {
        return;
    }
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (content == nullptr)
    {
        m_Moving = false;
        return;
    }
    // Clears the scroll's own velocity so that it does not add to the snap movement below.
    scroll->SetVelocity({});
    const Engine::Vector2 position = content->GetAnchoredPosition();
    const float w = m_Width;
    // A drag of more than a third of a page changes the page. With a width of 300 the rest is at
    // -300: below -400 the target is -600 and the index goes up, above -200 the target is 0 and it
    // goes down, and in between the content returns to -300.
    if (position.x < -m_ThirdWidth - w)
    {
        const Engine::Vector2 target{-2.0f * w, position.y};
        if (target != m_DestinationPosition)
        {
            m_DestinationPosition = target;
            m_NewIndex = Index + 1;
            m_IndexChanged = true;
        }
    }
    else if (position.x > m_ThirdWidth - w)
    {
        const Engine::Vector2 target{0.0f, position.y};
        if (target != m_DestinationPosition)
        {
            m_DestinationPosition = target;
            m_NewIndex = Index - 1;
            m_IndexChanged = true;
        }
    }
    else
    {
        m_DestinationPosition = {-w, position.y};
        m_IndexChanged = false;
    }
    if (Engine::Vector2::Distance(position, m_DestinationPosition) > 0.05f)
    {
        MoveToward(content, m_DestinationPosition, m_SnapSpeed);
        return;
    }
    if (m_IndexChanged)
    {
        m_IndexChanged = false;
        m_DestinationPosition = {-w, content->GetAnchoredPosition().y};
        content->SetAnchoredPosition(m_DestinationPosition);
        // The remainder keeps the sign of a negative index, hence the added MaxIndex: with 5
        // entries, -1 gives -1, then 4, and 5 gives 0. A MaxIndex of zero leaves the index
        // unwrapped. Index is stored before OnClamp, so listeners already see the new value.
        Index = MaxIndex != 0 ? ((m_NewIndex % MaxIndex) + MaxIndex) % MaxIndex : m_NewIndex;
        OnClamp.Invoke(Index);
    }
    m_Moving = false;
}

void CyclicStickyScroll::RegisterType()
{
    RegisterButtonFields(
        Engine::ComponentRegistry::RegisterComponent<CyclicStickyScroll>("CyclicStickyScroll"))
        .Field("m_ScrollRect", &CyclicStickyScroll::m_ScrollRect)
        .Field("m_SnapSpeed", &CyclicStickyScroll::m_SnapSpeed);
}
