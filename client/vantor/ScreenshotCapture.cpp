/*
 * Takes a one-shot picture of the 3D camera's view and offers it to shaders. Setting capture
 * requests it; the next OnPreRender renders that camera into SSTex, makes sure a plane exists to
 * show the picture, publishes the texture globally and clears the request. The texture and the
 * plane are kept and reused by later captures.
 */
#include "vantor/ScreenshotCapture.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Material.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/Shader.h"

namespace Vantor
{
void ScreenshotCapture::Awake()
{
    // With its object inactive the 3D camera no longer draws by itself each frame; it renders when
    // OnPreRender calls Render.
    if (Engine::World::Camera* world = Camera3D.Get())
        world->GetGameObject()->SetActive(false);
    if (auto* own = GetGameObject()->GetComponent<Engine::World::Camera>())
        own->SetClearFlags(Engine::World::CameraClearFlags::SolidColor);
}

void ScreenshotCapture::OnPreRender(Engine::World::Camera&)
{
    if (!capture)
        return;
    Engine::World::Camera* world = Camera3D.Get();
    if (world == nullptr)
    {
        Engine::Debug::LogError("ScreenshotCapture on '" + GetGameObject()->GetName() +
                                "' has no 3D camera; nothing is captured");
        // Cleared on failure too, so a missing camera logs one error per request instead of one
        // per frame.
        capture = false;
        return;
    }
    // Created at the screen size of the first capture and kept, so a later change of resolution
    // does not resize it.
    if (SSTex.Get() == nullptr)
        SSTex = Engine::World::RenderTexture::Create(Engine::Screen::GetWidth(), Engine::Screen::GetHeight(),
                                                     16, Engine::World::RenderTextureFormat::ARGB32, "SSTex");
    // The target must be set before Render, or the picture would not land in SSTex.
    world->SetTargetTexture(SSTex.Get());
    world->Render();
    if (ScreenshotPlane.Get() == nullptr)
        MakeScreenshotPlane();
    static const int kScreenshotTex = Engine::World::Shader::PropertyToID("_ScreenshotTex");
    Engine::World::Shader::SetGlobalTexture(kScreenshotTex, SSTex.Get());
    capture = false;
}

void ScreenshotCapture::MakeScreenshotPlane()
{
    Engine::GameObject* plane = Engine::GameObject::Create("ScreenshotPlane", GetTransform());
    plane->GetTransform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    plane->GetTransform()->SetRotation(Engine::Quaternion::Identity());
    Engine::World::Mesh* mesh = Engine::World::Mesh::Create("ScreenshotPlaneMesh");
    mesh->SetVertices({{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}});
    // Two triangles share the diagonal from corner 0 to corner 2 and together cover the 2 by 2
    // square.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    plane->AddComponent<Engine::World::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = plane->AddComponent<Engine::World::MeshRenderer>();
    renderer->SetSharedMaterial(
        Engine::World::Material::Create(Engine::World::Shader::Find(DISPLAY_SHADER), "ScreenshotDisplay"));
    ScreenshotPlane = plane;
}

void ScreenshotCapture::RegisterType()
{
    // A ScreenshotPlane or SSTex already set is used as it is; a capture creates only what is
    // null.
    Engine::ComponentRegistry::RegisterComponent<ScreenshotCapture>("Vantor.ScreenshotCapture")
        .Field("capture", &ScreenshotCapture::capture)
        .Field("ScreenshotPlane", &ScreenshotCapture::ScreenshotPlane)
        .Field("SSTex", &ScreenshotCapture::SSTex)
        .Field("Camera3D", &ScreenshotCapture::Camera3D);
}
} // namespace Vantor
