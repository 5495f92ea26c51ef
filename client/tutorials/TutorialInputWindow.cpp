/*
 * Decides, point by point, whether the tutorial's overlay catches a pointer or lets it fall
 * through to what lies below. A live world selector takes precedence over the UI window. The
 * targets are weakly held, so a destroyed one stops counting without any call to Clear.
 */
#include "tutorials/TutorialInputWindow.h"

#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/IWorldSelector.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Physics.h"

void TutorialInputWindow::SetWindow(Engine::UI::RectTransform* window)
{
    m_Window = window;
}

void TutorialInputWindow::SetWorldSelector(IWorldSelector* worldSelector)
{
    // The weak reference needs an engine object to follow, so a selector that is no component is
    // dropped and both fields become null.
    auto* component = dynamic_cast<Engine::Component*>(worldSelector);
    m_WorldSelector = component != nullptr ? worldSelector : nullptr;
    m_WorldSelectorObject = component;
}

void TutorialInputWindow::Clear()
{
    m_Window = nullptr;
    m_WorldSelector = nullptr;
    m_WorldSelectorObject = nullptr;
}

Engine::UI::RectTransform* TutorialInputWindow::Window() const
{
    return m_Window.Get();
}

IWorldSelector* TutorialInputWindow::WorldSelector() const
{
    // m_WorldSelector is a raw pointer that would dangle once its component is destroyed; it is
    // handed out only while the weak reference to that component is alive.
    return m_WorldSelectorObject.Get() != nullptr ? m_WorldSelector : nullptr;
}

bool TutorialInputWindow::IsRaycastLocationValid(Engine::Vector2 screenPoint) const
{
    IWorldSelector* allowed = WorldSelector();
    if (allowed == nullptr)
    {
        const Engine::UI::RectTransform* window = m_Window.Get();
        return window == nullptr ||
               !Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(window, screenPoint);
    }
    const Engine::UI::RectTransform* worldWindow = m_WorldWindow.Get();
    if (worldWindow == nullptr ||
        !Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(worldWindow, screenPoint))
        return true;
    const CameraHandlerReference* reference = m_CameraHandler.Get();
    const CameraHandler* handler = reference != nullptr ? reference->Reference() : nullptr;
    const Engine::World::Camera* camera = handler != nullptr ? handler->GetCamera() : nullptr;
    Engine::World::RaycastHit hit;
    // With no camera, or a ray that hits nothing, no object can be matched, so the point is
    // caught.
    if (camera == nullptr || !Engine::World::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit))
        return true;
    const Engine::GameObject* object = hit.GetGameObject();
    // If station A is allowed, a hit on a collider in A's child finds A among the parents and
    // returns false, so the tap passes. If station B stands in front, B is found instead and the
    // tap is caught.
    return object == nullptr || object->GetComponentInParent<IWorldSelector>() != allowed;
}

void TutorialInputWindow::SetParts(CameraHandlerReference* camera, Engine::UI::RectTransform* worldWindow)
{
    m_CameraHandler = camera;
    m_WorldWindow = worldWindow;
}

void TutorialInputWindow::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TutorialInputWindow>("TutorialInputWindow");
    // The window and the selector are left out because they are set at run time for each step.
    Engine::UI::Graphic::RegisterGraphicFields(builder)
        .Field("m_CameraHandler", &TutorialInputWindow::m_CameraHandler)
        .Field("m_WorldWindow", &TutorialInputWindow::m_WorldWindow);
}
