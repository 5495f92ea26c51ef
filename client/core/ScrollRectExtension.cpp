/*
 * Scrolls a view's content to a target position with a motion that starts fast and slows down.
 * ScrollTo checks its input, limits the target to the scrollable range and starts Scroll as a
 * coroutine on the scroll view, which then moves the content once per frame.
 */
#include "core/ScrollRectExtension.h"

#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/WeakRef.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kHalfPi = 1.5707964F;

Engine::Coroutine Scroll(Engine::WeakRef<Engine::UI::RectTransform> content, Engine::Vector2 start,
                         Engine::Vector2 target, float speed)
{
    const Engine::Vector2 distance = target - start;
    const float duration = distance.Magnitude() / speed;
    float timer = duration;
    for (;;)
    {
        // Looked up again after every wait, since the content may be destroyed between frames.
        Engine::UI::RectTransform* moved = content.Get();
        if (moved == nullptr)
            co_return;
        float eased = 0.0F;
        // A zero distance gives a zero duration; skipping this block then avoids dividing by it.
        if (timer > 0.0F)
        {
            // Unscaled time keeps the scroll moving while the game's time scale is zero.
            timer = std::max(0.0F, timer - Engine::Time::GetUnscaledDeltaTime());
            // Halfway through, this gives sin(pi/4), so about 71% of the distance is covered.
            eased = std::sin((1.0F - timer / duration) * kHalfPi);
        }
        // The last step lands on the target itself, free of rounding.
        moved->SetAnchoredPosition(timer > 0.0F || eased == 0.0F ? start + distance * eased : target);
        co_await Engine::NextFrame{};
        if (!(timer > 0.0F))
            co_return;
    }
}
} // namespace

Engine::RoutineHandle ScrollRectExtension::ScrollTo(Engine::UI::ScrollRect* scrollRect,
                                                    Engine::Vector2 target, float speed)
{
    Engine::UI::RectTransform* content = scrollRect != nullptr ? scrollRect->GetContent() : nullptr;
    if (content == nullptr)
    {
        Engine::Debug::LogError("ScrollTo: no scroll view or no content to scroll");
        return {};
    }
    // Written as a negation so that NaN also takes this branch, which jumps without a coroutine.
    if (!(speed > 0.0F))
    {
        content->SetAnchoredPosition(target);
        return {};
    }
    const Engine::UI::RectTransform* view = Engine::UI::RectTransform::Of(scrollRect);
    const Engine::Vector2 room = content->GetSize() - (view != nullptr ? view->GetSize() : Engine::Vector2{});
    // The lower bound is applied last: content 800 wide in a view of 1000 has room -200, and the
    // target becomes 0.
    target.x = std::max(std::min(target.x, room.x), 0.0F);
    target.y = std::max(std::min(target.y, room.y), 0.0F);
    return scrollRect->StartCoroutine(Scroll(content, content->GetAnchoredPosition(), target, speed));
}
