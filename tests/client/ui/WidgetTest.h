#pragma once

// The widget tests' world: the screen test harness (runtime over the bundled package, 1080 x 1920
// screen, event system, UI types) without the game's screen canvas, with the widget types registered
// and a bare root canvas of a settable scale on which each test builds what it needs.

#include "ScreenTestHarness.h"

#include "ui/UIAnimator.h"
#include "ui/WidgetTypes.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransform.h"

#include <string>
#include <utility>
#include <vector>

namespace WidgetTests
{
class WidgetTest : public UITestSupport::ScreenTest
{
protected:
    Options GetOptions() const override { return {.BootflowComplete = true, .MakeCanvas = false}; }

    void SetUp() override
    {
        UITestSupport::ScreenTest::SetUp();
        RegisterWidgetTypes();
        NameWidgetLayers(); // this runtime started before the start-up hook was added
        m_Root = Engine::UI::RectTransform::Create("Canvas");
        m_RootCanvas = m_Root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    }

    Engine::UI::RectTransform* Root() const { return m_Root; }
    void SetCanvasScale(float scale) { m_RootCanvas->SetScaleFactor(scale); }

    // A rectangle of that size at that anchored position (centred anchors and pivot by default).
    static Engine::UI::RectTransform* Rect(const std::string& name, Engine::UI::RectTransform* parent,
                                           Engine::Vector2 size, Engine::Vector2 position = {})
    {
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    // Anchored and pivoted at the parent's top centre, as lists and grids measure.
    static Engine::UI::RectTransform* TopRect(const std::string& name, Engine::UI::RectTransform* parent,
                                              Engine::Vector2 size)
    {
        Engine::UI::RectTransform* rect = Rect(name, parent, size);
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({});
        return rect;
    }
    // The rectangle catches taps.
    static Engine::UI::Image* Tappable(Engine::UI::RectTransform* rect)
    {
        return rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    }
    // An animator with one state per key, each lasting that many seconds (real time).
    UIAnimator* Animator(Engine::GameObject* object, const std::vector<std::string>& keys,
                         float seconds = 0.1f)
    {
        std::vector<std::pair<std::string, float>> states;
        for (const std::string& key : keys)
        {
            states.emplace_back(key, seconds);
        }
        return MakeAnimator(object, states);
    }
    // The name of the animator's current state ("" when none).
    static std::string State(const UIAnimator* animator)
    {
        const UIAnimator::AnimationState* state = animator->GetCurrentState();
        return state != nullptr ? state->GetName() : std::string();
    }
    // The pivot of the rectangle on screen, in pixels.
    static Engine::Vector2 ScreenPoint(const Engine::UI::RectTransform* rect)
    {
        const Engine::Vector3 p = rect->GetPosition();
        return {p.x, p.y};
    }

private:
    Engine::UI::RectTransform* m_Root = nullptr;
    Engine::UI::Canvas* m_RootCanvas = nullptr;
};
} // namespace WidgetTests
