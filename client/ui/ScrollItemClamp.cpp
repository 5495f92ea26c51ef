/*
 * Snaps a two-page scroll view to the nearer page once it is released, switching the two tab
 * markers on the way. Start makes the content two view widths wide, and Update relies on that: the
 * pages rest at x = 0 and x = -c/2, divided at -c/4.
 */
#include "ui/ScrollItemClamp.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace
{
void SetShown(const Engine::WeakRef<Engine::GameObject>& marker, bool shown)
{
    if (Engine::GameObject* object = marker.Get())
    {
        object->SetActive(shown);
    }
}
} // namespace

void ScrollItemClamp::Start()
{
    ButtonBase::Start();
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    const Engine::UI::RectTransform* own =
        scroll != nullptr ? Engine::UI::RectTransform::Of(scroll) : nullptr;
    if (content == nullptr || own == nullptr)
    {
        return;
    }
    content->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, 2.0f * own->GetWidth());
    m_DestinationPosition = content->GetAnchoredPosition();
    SetShown(m_Tab1, true);
    SetShown(m_Tab2, false);
}

void ScrollItemClamp::Update()
{
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (content == nullptr)
    {
        return;
    }
    const float c = content->GetWidth();
    Engine::Vector2 position = content->GetAnchoredPosition();
    // Acts only between the pages and while not pressed. With a view 400 wide, c is 800 and x must
    // lie strictly between -400 and 0.
    if (Pressed() || position.x >= 0.0f || position.x <= -c / 2.0f)
    {
        return;
    }
    // Keeps the scroll view's own inertia from moving the content against the snap.
    scroll->SetVelocity({});
    m_DestinationPosition = {position.x < -c / 4.0f ? -c / 2.0f : 0.0f, position.y};
    if (position != m_DestinationPosition)
    {
        const Engine::Vector2 toward = m_DestinationPosition - position;
        const float distance = toward.Magnitude();
        const float step = m_SnapSpeed * Engine::Time::GetDeltaTime();
        // The last step lands on the target instead of overshooting: with 30 to go and a step of
        // 50, it moves 30.
        position = step >= distance ? m_DestinationPosition : position + toward / distance * step;
        content->SetAnchoredPosition(position);
    }
    // Set after the move, because once a page is reached the next frame returns early.
    SetShown(m_Tab1, position.x > -c / 4.0f);
    SetShown(m_Tab2, position.x < -c / 4.0f);
}

void ScrollItemClamp::RegisterType()
{
    RegisterButtonFields(Engine::ComponentRegistry::RegisterComponent<ScrollItemClamp>("ScrollItemClamp"))
        .Field("m_ScrollRect", &ScrollItemClamp::m_ScrollRect)
        .Field("m_SnapSpeed", &ScrollItemClamp::m_SnapSpeed)
        .Field("m_Tab1", &ScrollItemClamp::m_Tab1)
        .Field("m_Tab2", &ScrollItemClamp::m_Tab2);
}
