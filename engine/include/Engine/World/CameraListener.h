#pragma once
// CameraListener: what a behaviour on a camera's object hears while that camera renders. Derive a
// behaviour from it as well; every enabled behaviour of the camera's object that is a listener is
// called, in component order.
//
//   class FogSetter : public Engine::Behaviour, public Engine::World::CameraListener {
//       void OnPreRender(Engine::World::Camera& camera) override { ... camera.GetTransform() ... }
//   };
//
// Order of one render: OnPreCull, culling, OnPreRender, drawing, the image effects (ImageEffect.h),
// OnPostRender.

namespace Engine::World
{
class Camera;

class CameraListener
{
public:
    virtual ~CameraListener() = default;
    virtual void OnPreCull(Camera& camera) { (void)camera; }
    virtual void OnPreRender(Camera& camera) { (void)camera; }
    virtual void OnPostRender(Camera& camera) { (void)camera; }
};
} // namespace Engine::World
