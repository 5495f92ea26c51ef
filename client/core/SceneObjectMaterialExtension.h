#pragma once

// SceneObjectMaterialExtension::SetMaterialRecursively: gives every mesh renderer of an object tree a
// material of its own made from one given material, keeping each renderer's own look: for each mesh
// renderer of the object and its descendants (inactive ones included), a copy of the given material
// (its shader and values) gets every value and keyword of the renderer's shared material written over
// it, and becomes the renderer's material (first slot).
//
//   SceneObjectMaterialExtension::SetMaterialRecursively(station, ghostMaterial);
//
// The copies belong to the runtime (like every material made at run time). A null object or
// material logs an error and changes nothing; a renderer without a material gets a plain copy.

namespace Engine
{
class GameObject;
namespace World
{
class Material;
}
} // namespace Engine

class SceneObjectMaterialExtension
{
public:
    SceneObjectMaterialExtension() = delete;

    static void SetMaterialRecursively(Engine::GameObject* gameObject,
                                       const Engine::World::Material* material);
    // The copy one renderer gets: material with the values and keywords of shared written over it.
    static Engine::World::Material* CopyWithProperties(const Engine::World::Material& material,
                                                       const Engine::World::Material* shared);
};
