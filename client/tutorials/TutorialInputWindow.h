#pragma once

// TutorialInputWindow: the tutorial popup's input filter, a graphic over the whole screen that catches
// every pointer except where the step lets input through:
//
//   no world selector, a window      catches outside the window's rectangle
//   no world selector, no window     catches everywhere (the graphic's ordinary hit test)
//   a world selector                 catches outside the world window (everywhere without one), and
//                                    inside it unless the world camera's ray through the point first
//                                    hits a collider of the allowed world object (or a child of it)
//
//   window->SetWindow(RectTransform::Of(button));   // only the button takes taps
//   window->SetWorldSelector(station);              // only the station takes taps in the world window
//   window->Clear();

#include "Engine/UI/Graphic.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class RectTransform;
}
class CameraHandlerReference;
class IWorldSelector;

class TutorialInputWindow : public Engine::UI::Graphic
{
public:
    void SetWindow(Engine::UI::RectTransform* window);
    // The selector must be a component (a station, a person); it is held weakly through its object.
    void SetWorldSelector(IWorldSelector* worldSelector);
    void Clear();
    Engine::UI::RectTransform* Window() const;
    IWorldSelector* WorldSelector() const;

    // True where the filter catches the pointer (nothing below receives it).
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint) const override;

    void SetParts(CameraHandlerReference* camera, Engine::UI::RectTransform* worldWindow);
    static void RegisterType();

private:
    Engine::WeakRef<CameraHandlerReference> m_CameraHandler;
    Engine::WeakRef<Engine::UI::RectTransform> m_WorldWindow;
    Engine::WeakRef<Engine::UI::RectTransform> m_Window;
    Engine::WeakRef<Engine::Object> m_WorldSelectorObject;
    IWorldSelector* m_WorldSelector = nullptr;
};
