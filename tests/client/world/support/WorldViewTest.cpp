/*
 * Gives each test a runtime of its own over the built package and builds the scene pieces a world
 * view needs. SetUp makes the data folder, registers the types, then starts the runtime and its
 * log capture; TearDown undoes this in reverse. The two builders meet in the "World/InputHandler"
 * asset: the UI element gets it as its handler, and the camera rig reads the same one.
 */
#include "support/WorldViewTest.h"

#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/InputHandler.h"
#include "world/InputUIToWorld.h"
#include "world/WorldViewTypes.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Resources.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RegisterTypes.h"
#include "Engine/World/Camera.h"

#include <unistd.h>

#include <atomic>

namespace WorldViewTests
{
void WorldViewTest::SetUp()
{
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, and the counter separates the tests
    // within one process.
    m_Data = std::filesystem::temp_directory_path() /
             ("marquee-world-view-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_Data);
    std::filesystem::create_directories(m_Data);
    Engine::Navigation::RegisterTypes();
    Engine::UI::RegisterTypes();
    RegisterWorldViewTypesOnly();
    Engine::RuntimeOptions options;
    options.PackagePath = MARQUEE_PACKAGE_DIR;
    options.DataPath = m_Data.string();
    m_Runtime = std::make_unique<Engine::Runtime>(options);
    m_Log = std::make_unique<Engine::LogCapture>();
    Engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
}

void WorldViewTest::TearDown()
{
    // The log capture was made after the runtime, so it goes first. The folder goes last, and the
    // error_code overload keeps a failed removal from throwing.
    m_Log.reset();
    m_Runtime.reset();
    std::error_code error;
    std::filesystem::remove_all(m_Data, error);
}

InputHandler* WorldViewTest::MakeWorldInput()
{
    auto* input = Engine::Resources::Load<InputHandler>("World/InputHandler");
    EXPECT_NE(input, nullptr) << "the package holds World/InputHandler";
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::UI::RectTransform* canvas = Engine::UI::RectTransform::Create("UIRoot");
    canvas->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    Engine::UI::RectTransform* element = Engine::UI::RectTransform::Create("InputUIToWorld", canvas);
    // Anchors at opposite corners with a zero size delta stretch the element over the whole
    // canvas.
    element->SetAnchorMin({0.0f, 0.0f});
    element->SetAnchorMax({1.0f, 1.0f});
    element->SetSizeDelta({0.0f, 0.0f});
    // The object stays inactive until m_InputHandler is set, so the component is not enabled
    // without its handler.
    element->GetGameObject()->SetActive(false);
    element->GetGameObject()->AddComponent<Engine::UI::Image>();
    element->GetGameObject()->AddComponent<InputUIToWorld>()->m_InputHandler = input;
    element->GetGameObject()->SetActive(true);
    return input;
}

CameraHandler* WorldViewTest::MakeCameraRig(float size)
{
    Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
    rig->SetActive(false);
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera", rig->GetTransform());
    eye->SetTag("MainCamera");
    // 30 up and 30 back with a pitch of 45 degrees puts the rig's origin in the centre of the
    // view.
    eye->GetTransform()->SetLocalPosition({0.0f, 30.0f, -30.0f});
    eye->GetTransform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Engine::World::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    auto* handler = rig->AddComponent<CameraHandler>();
    handler->m_InputHandler = Engine::Resources::Load<InputHandler>("World/InputHandler");
    handler->m_CameraHandlerReference =
        Engine::Resources::Load<CameraHandlerReference>("World/CameraHandlerReference");
    rig->SetActive(true);
    return handler;
}

Engine::Vector2 WorldViewTest::ScreenOf(const Engine::World::Camera& camera, Engine::Vector3 world)
{
    const Engine::Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}
} // namespace WorldViewTests
