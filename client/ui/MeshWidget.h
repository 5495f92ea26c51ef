#pragma once

// MeshWidget: shows a 3D model in the UI: a camera renders the model into a render texture that the
// raw image on the widget's object shows. With a UIMeshRendererManager the widget uses its shared
// camera and its model cache (by key); without one it makes a hidden camera and a hidden model of its
// own, far from the map at worldOffset, and destroys both when disabled.
//
// It renders only when something moved: with the default spin of 1 degree a second, every frame.
// Each enable draws a new yaw (0 to 360 degrees) and a new swing phase (0 to 1). With oscillate the
// model swings between -20 and 20 degrees once every 1 / oscillationRate seconds, overriding the spin.
// The camera looks at worldOffset + focusOffset from worldOffset + camPos turned camOrbitPitch degrees
// about x, sees only the layer layerFilter, and the model is on that layer only while it renders (so a
// shared camera rendering another widget never sees it).
//
// The stand-in render texture has no anti-aliasing or filter settings; the widget's texture copies
// the asset's size (x rtScale2) and format, with a 16-bit depth buffer.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class RawImage;
}
namespace Engine::World
{
class Camera;
class RenderTexture;
} // namespace Engine::World
class UIMeshRendererManager;

class MeshWidget final : public Engine::Behaviour
{
public:
    void SetUpWidget(const std::string& modelKey);
    void Refresh();
    void UpdatePitch(float pitch);
    void UpdateRotation(float rotation);
    // Applies the camera settings again.
    void UpdateStuff();

    Engine::World::RenderTexture* Texture() const;
    Engine::World::Camera* Camera() const;
    Engine::GameObject* Model() const;
    bool IsDirty() const { return _dirty; }

    // Registers the component type "MeshWidget" and its fields for scene and prefab files.
    static void RegisterType();

    std::string key;
    Engine::WeakRef<Engine::GameObject> prefab;
    Engine::WeakRef<Engine::World::RenderTexture> renderTexAssetRef;
    std::string layerFilter = "MeshRenderer";
    // Degrees.
    float modelRot = 0.0f;
    float fov = 40.0f;
    // Degrees per second; 0 for none.
    float spinRate = 1.0f;
    static inline Engine::Vector3 worldOffset{1000.0f, 1000.0f, 0.0f};
    Engine::Vector3 camPos{-0.53f, 1.39f, 1.13f};
    Engine::Vector3 focusOffset;
    float camOrbitPitch = 0.0f;
    bool fixedRTSize = true;
    float rtScale = 0.5f;
    bool maintainAspectRatio = true;
    float rtScale2 = 1.0f;
    bool oscillate = false;
    float oscillateTime = 0.0f;
    // Cycles per second.
    float oscillationRate = 0.17f;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Setup();
    void SetupCamera();
    void FrameStep();
    void TurnModel() const;
    void SetModelLayer(int layer) const;
    Engine::GameObject* CachedModel(UIMeshRendererManager* manager) const;
    void ReleaseTexture();

    Engine::WeakRef<Engine::World::RenderTexture> _rt;
    Engine::WeakRef<Engine::World::Camera> _camera;
    Engine::WeakRef<Engine::GameObject> _model;
    Engine::WeakRef<UIMeshRendererManager> meshManager;
    bool _dirty = true;
    // The private camera's object, made without a manager.
    Engine::WeakRef<Engine::GameObject> m_CameraObject;
    int m_Layer = -1;
};
