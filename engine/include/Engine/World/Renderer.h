#pragma once
// Renderer: the base of what draws an object (mesh, skinned mesh and sprite renderers), as a record:
// its materials, its property block and its world bounds. Nothing is drawn; tests read what was set.
//
//   Engine::World::Material* shared = renderer->GetSharedMaterial();   // the asset itself
//   Engine::World::Material* own = renderer->GetMaterial();    // a copy only this renderer uses,
//                                                               // made on first use, named "<x> (Instance)"
//   renderer->SetSharedMaterials({preview, preview});
//   renderer->SetPropertyBlock(block);
//   Engine::Bounds b = renderer->GetBounds();                     // world, axis-aligned
//
// Copies made by GetMaterial / GetMaterials belong to the renderer and are destroyed with it.
// Materials are held weakly: a destroyed material reads null.

#include "Engine/Behaviour.h"
#include "Engine/Bounds.h"
#include "Engine/WeakRef.h"
#include "Engine/World/MaterialPropertyBlock.h"

#include <vector>

namespace Engine::World
{
class Material;
namespace detail
{
struct WorldRegistration;
}

class Renderer : public Behaviour
{
public:
    // The first material slot (null without slots).
    Material* GetSharedMaterial() const;
    // Replaces the first slot (adds it when there is none).
    void SetSharedMaterial(Material* material);
    std::vector<Material*> GetSharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // The first slot's own copy (made now when the slot holds a shared material); null without a
    // material.
    Material* GetMaterial();
    // Same as SetSharedMaterial: the renderer does not take ownership of a material set here.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Every slot's own copy.
    std::vector<Material*> GetMaterials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_PropertyBlock = block; }
    // Copies the renderer's block into block (an empty block when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_PropertyBlock; }
    bool HasPropertyBlock() const { return !m_PropertyBlock.IsEmpty(); }

    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The world-space box of the drawn geometry; an empty box at the object's position when there is
    // none.
    Bounds GetBounds() const;
    // The same in the object's local space.
    virtual Bounds GetLocalBounds() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct detail::WorldRegistration;
    bool IsOwnCopy(const Material* material) const;

    std::vector<WeakRef<Material>> m_Materials;
    std::vector<WeakRef<Material>> m_OwnCopies;
    MaterialPropertyBlock m_PropertyBlock;
    int m_SortingOrder = 0;
};
} // namespace Engine::World
