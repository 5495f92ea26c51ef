#pragma once
// UI test support: a fresh runtime with the UI types registered, a 1080 x 1920 screen, and builders
// for a screen canvas (scale factor 1, so canvas units are pixels) and for rectangles placed by their
// bottom-left corner in the parent's rectangle.

#include "../EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RegisterTypes.h"

#include <string>

namespace UITests
{
class UITest : public EngineTests::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Engine::UI::RegisterTypes();
        Engine::Screen::SetResolution(1080, 1920);
    }

    // A root screen canvas covering the screen.
    Engine::UI::RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name);
        auto* canvas = rect->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return rect;
    }

    // A rectangle anchored at the parent's bottom-left corner with its pivot there, so that (x, y) is its
    // bottom-left corner in the parent's rectangle.
    static Engine::UI::RectTransform* MakeRect(const std::string& name, Engine::UI::RectTransform* parent,
                                               float x, float y, float width, float height)
    {
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, parent);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({x, y});
        return rect;
    }

    static Engine::UI::Image* MakeImage(const std::string& name, Engine::UI::RectTransform* parent, float x,
                                        float y, float width, float height)
    {
        return MakeRect(name, parent, x, y, width, height)
            ->GetGameObject()
            ->AddComponent<Engine::UI::Image>();
    }

    static Engine::UI::EventSystem* MakeEventSystem()
    {
        return Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    }
};
} // namespace UITests
