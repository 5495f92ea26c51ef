/*
 * Renders a 3D model into a texture and shows it in the RawImage on the same object. With a
 * UIMeshRendererManager the camera and the models, cached by key, are shared between widgets;
 * without one the widget makes and destroys its own. Setup obtains texture, camera and model, and
 * FrameStep then runs each frame: it turns the model, aims the camera and renders only when _dirty
 * is set. Since camera and model may be shared, FrameStep points the camera at this widget's
 * texture each time and moves the model onto the render layer just for its own turn.
 */
#include "ui/MeshWidget.h"

#include "core/SceneObjectExtension.h"
#include "ui/UIMeshRendererManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/RawImage.h"
#include "Engine/World/Camera.h"
#include "Engine/World/LayerMask.h"
#include "Engine/World/RenderTexture.h"

#include <cmath>

namespace
{
void HideTree(Engine::GameObject* root)
{
    // The flags are set on each object separately, so the whole hierarchy has to be walked.
    root->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    for (Engine::Transform* child : root->GetTransform()->GetChildren())
    {
        HideTree(child->GetGameObject());
    }
}
} // namespace

Engine::World::RenderTexture* MeshWidget::Texture() const
{
    return _rt.Get();
}

Engine::World::Camera* MeshWidget::Camera() const
{
    return _camera.Get();
}

Engine::GameObject* MeshWidget::Model() const
{
    return _model.Get();
}

void MeshWidget::OnEnable()
{
    // A random angle and swing phase keep several widgets from moving in step.
    modelRot = Engine::Random::Range(0.0f, 360.0f);
    oscillateTime = Engine::Random::Range(0.0f, 1.0f);
    Setup();
}

void MeshWidget::Start()
{
    if (!key.empty())
    {
        Setup();
    }
}

void MeshWidget::Update()
{
    FrameStep();
}

void MeshWidget::SetUpWidget(const std::string& modelKey)
{
    key = modelKey;
    Setup();
}

void MeshWidget::Refresh()
{
    Setup();
}

void MeshWidget::UpdatePitch(float pitch)
{
    camOrbitPitch = pitch;
    SetupCamera();
}

void MeshWidget::UpdateRotation(float rotation)
{
    modelRot = rotation;
    // Only marks the picture as outdated; the next FrameStep draws it. While oscillate is on, that
    // step computes its own angle and replaces this one.
    _dirty = true;
    TurnModel();
}

void MeshWidget::UpdateStuff()
{
    SetupCamera();
}

Engine::GameObject* MeshWidget::CachedModel(UIMeshRendererManager* manager) const
{
    // Widgets with the same key get the same model. This widget's prefab counts only when the
    // manager has no model for the key yet.
    Engine::GameObject* model = manager->GetModel(key);
    return model != nullptr ? model : manager->RegisterModel(key, prefab.Get());
}

void MeshWidget::TurnModel() const
{
    if (Engine::GameObject* model = _model.Get())
    {
        model->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, modelRot, 0.0f));
    }
}

void MeshWidget::SetModelLayer(int layer) const
{
    // A negative layer means the layer name was not found; the model then keeps the layer it has.
    if (Engine::GameObject* model = _model.Get(); model != nullptr && layer >= 0)
    {
        SceneObjectExtension::SetLayerRecursively(model, layer);
    }
}

void MeshWidget::Setup()
{
    UIMeshRendererManager* manager = UIMeshRendererManager::Instance();
    meshManager = manager;
    _dirty = true;
    m_Layer = Engine::World::LayerMask::NameToLayer(layerFilter);
    // Repeated calls, such as Start after OnEnable or Refresh, end here once a model exists:
    // texture and camera are kept, and the model is looked up again because the key may have
    // changed.
    if (_model.Get() != nullptr)
    {
        if (manager != nullptr)
        {
            _model = CachedModel(manager);
        }
        TurnModel();
        FrameStep();
        return;
    }
    // The texture outlives OnDisable, so enabling the widget again reuses it. Its size comes from
    // the asset, or 256 x 256 without one, times rtScale2: 256 at 0.5 gives 128.
    if (_rt.Get() == nullptr)
    {
        const Engine::World::RenderTexture* asset = renderTexAssetRef.Get();
        const int width = asset != nullptr ? asset->GetWidth() : 256;
        const int height = asset != nullptr ? asset->GetHeight() : 256;
        _rt = Engine::World::RenderTexture::Create(
            static_cast<int>(std::floor(static_cast<float>(width) * rtScale2)),
            static_cast<int>(std::floor(static_cast<float>(height) * rtScale2)), 16,
            asset != nullptr ? asset->GetFormat() : Engine::World::RenderTextureFormat::Default,
            GetGameObject()->GetName() + " MeshWidget");
    }
    if (manager != nullptr)
    {
        _camera = manager->renderCamera.Get();
        _model = CachedModel(manager);
        TurnModel();
    }
    else
    {
        Engine::GameObject* cameraObject =
            Engine::GameObject::Create(GetGameObject()->GetName() + " MeshWidgetCamera");
        cameraObject->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        m_CameraObject = cameraObject;
        auto* camera = cameraObject->AddComponent<Engine::World::Camera>();
        _camera = camera;
        SetupCamera();
        // The camera stays disabled outside FrameStep, which renders with it explicitly.
        camera->SetEnabled(false);
        if (const Engine::GameObject* original = prefab.Get())
        {
            Engine::GameObject* model = Engine::Instantiate(original);
            HideTree(model);
            _model = model;
            SetModelLayer(m_Layer);
            TurnModel();
            model->GetTransform()->SetPosition(worldOffset);
        }
    }
    if (!fixedRTSize)
    {
        Engine::World::Camera* camera = _camera.Get();
        Engine::World::RenderTexture* target = camera != nullptr ? camera->GetTargetTexture() : nullptr;
        if (target == nullptr)
        {
            target = _rt.Get();
        }
        // The height is a divisor below, so zero must be kept out.
        if (target != nullptr && target->GetHeight() > 0)
        {
            // Made again at its next use, at the new size.
            target->Release();
            const float screenHeight = static_cast<float>(Engine::Screen::GetHeight());
            if (maintainAspectRatio)
            {
                // The factor is computed before the height changes and serves both sides, which
                // keeps the ratio. With rtScale 0.5, a screen height of 1080 and a 256 x 128
                // texture, f is 540 / 128 = 4.21875 and the result is 1080 x 540.
                const float f = rtScale * screenHeight / static_cast<float>(target->GetHeight());
                target->SetHeight(static_cast<int>(static_cast<float>(target->GetHeight()) * f));
                target->SetWidth(static_cast<int>(static_cast<float>(target->GetWidth()) * f));
            }
            else
            {
                // Here the texture takes the screen's proportions instead: 0.5 on a 1920 x 1080
                // screen gives 960 x 540.
                target->SetHeight(static_cast<int>(rtScale * screenHeight));
                target->SetWidth(static_cast<int>(rtScale * static_cast<float>(Engine::Screen::GetWidth())));
            }
        }
    }
    if (auto* image = GetGameObject()->GetComponent<Engine::UI::RawImage>())
    {
        image->SetTexture(_rt.Get());
    }
    FrameStep();
}

void MeshWidget::SetupCamera()
{
    Engine::World::Camera* camera = _camera.Get();
    if (camera == nullptr)
    {
        return;
    }
    camera->SetTargetTexture(_rt.Get());
    camera->SetNearClipPlane(0.08f);
    // The mask holds one bit, so only objects on the widget's layer are drawn: layer 5 gives 32.
    // An unknown layer gives 0, which draws nothing, and avoids a shift by a negative count.
    camera->SetCullingMask(m_Layer >= 0 ? 1 << m_Layer : 0);
    camera->SetClearFlags(Engine::World::CameraClearFlags::SolidColor);
    camera->SetFieldOfView(fov);
    Engine::Transform* transform = camera->GetTransform();
    // The pitch swings camPos around worldOffset on the x axis; at pitch 0 the camera stands at
    // worldOffset + camPos. LookAt comes after the move because the direction depends on the
    // position.
    transform->SetPosition(worldOffset +
                           Engine::Quaternion::AngleAxis(camOrbitPitch, Engine::Vector3::Right()) * camPos);
    transform->LookAt(worldOffset + focusOffset);
}

void MeshWidget::FrameStep()
{
    Engine::World::Camera* camera = _camera.Get();
    if (camera == nullptr)
    {
        return;
    }
    UIMeshRendererManager* manager = meshManager.Get();
    if (manager != nullptr)
    {
        // A shared model was put back on layer 0 after the last step, so it has to return to the
        // render layer first.
        SetModelLayer(m_Layer);
    }
    const float dt = Engine::Time::GetDeltaTime();
    if (spinRate != 0.0f)
    {
        _dirty = true;
        modelRot += dt * spinRate;
        if (modelRot > 360.0f)
        {
            modelRot -= 360.0f;
        }
        TurnModel();
    }
    if (oscillate)
    {
        _dirty = true;
        // oscillateTime is a phase from 0 up to 1, and oscillationRate is in swings per second:
        // 0.5 takes two seconds for one.
        oscillateTime = std::fmod(oscillateTime + dt * oscillationRate, 1.0f);
        // The angle swings between -20 and 20 degrees. Phase 0 gives 1 * -0.5 * 40 + 20 = 0, phase
        // 0.25 (sine 1) gives -20 and phase 0.75 (sine -1) gives 20.
        modelRot = (std::sin(oscillateTime * 6.28f) + 1.0f) * -0.5f * 40.0f + 20.0f;
        TurnModel();
    }
    SetupCamera();
    if (!_dirty)
    {
        // With a manager the step must go on even when nothing is drawn, because the model was put
        // on the render layer above and has to leave it again.
        if (manager == nullptr)
        {
            return;
        }
    }
    else
    {
        _dirty = false;
        if (manager == nullptr)
        {
            SetModelLayer(m_Layer);
        }
        // Resizing in Setup and ReleaseTexture leave the texture released, so it is created again
        // here before the camera draws into it.
        if (Engine::World::RenderTexture* texture = _rt.Get(); texture != nullptr && !texture->IsCreated())
        {
            texture->Create();
        }
        camera->SetEnabled(true);
        camera->Render();
        camera->SetEnabled(false);
    }
    // Off the render layer, the model stays out of the pictures that other widgets take with the
    // same layer mask.
    SetModelLayer(0);
}

void MeshWidget::ReleaseTexture()
{
    if (Engine::World::RenderTexture* texture = _rt.Get())
    {
        texture->Release();
    }
}

void MeshWidget::OnDisable()
{
    // Camera and model belong to the manager in this case and may be in use by other widgets, so
    // they are left alone.
    if (meshManager.Get() != nullptr)
    {
        return;
    }
    if (Engine::GameObject* cameraObject = m_CameraObject.Get())
    {
        Engine::DestroyImmediate(cameraObject);
    }
    if (Engine::GameObject* model = _model.Get())
    {
        Engine::DestroyImmediate(model);
    }
    // With _model empty, the next OnEnable takes Setup's full path and builds camera and model
    // anew.
    _camera = nullptr;
    _model = nullptr;
    ReleaseTexture();
}

void MeshWidget::OnDestroy()
{
    ReleaseTexture();
    if (Engine::World::RenderTexture* texture = _rt.Get())
    {
        // OnDisable only releases the texture's contents; the texture object itself ends here.
        Engine::Destroy(texture);
    }
}

void MeshWidget::RegisterType()
{
    // These strings are the keys scene data uses, so renaming one breaks existing data.
    // worldOffset is not registered and keeps the value the code gives it.
    Engine::ComponentRegistry::RegisterComponent<MeshWidget>("MeshWidget")
        .Field("key", &MeshWidget::key)
        .Field("prefab", &MeshWidget::prefab)
        .Field("renderTexAssetRef", &MeshWidget::renderTexAssetRef)
        .Field("layerFilter", &MeshWidget::layerFilter)
        .Field("fov", &MeshWidget::fov)
        .Field("spinRate", &MeshWidget::spinRate)
        .Field("camPos", &MeshWidget::camPos)
        .Field("focusOffset", &MeshWidget::focusOffset)
        .Field("camOrbitPitch", &MeshWidget::camOrbitPitch)
        .Field("fixedRTSize", &MeshWidget::fixedRTSize)
        .Field("rtScale", &MeshWidget::rtScale)
        .Field("maintainAspectRatio", &MeshWidget::maintainAspectRatio)
        .Field("rtScale2", &MeshWidget::rtScale2)
        .Field("oscillate", &MeshWidget::oscillate)
        .Field("oscillationRate", &MeshWidget::oscillationRate);
}
