/*
 * Implements the material slots, bounds and registration shared by all renderers, plus the mesh
 * and sprite sources of the concrete ones. The shared accessors hand out the slots as they are,
 * while GetMaterial and GetMaterials first replace a shared material with a copy owned by this
 * renderer. GetBounds takes the local box that each concrete renderer supplies and moves it to
 * world space. Enabled renderers are listed in WorldModule, and owned copies live until OnDestroy.
 */
#include "Engine/World/Renderer.h"

#include "Engine/Transform.h"
#include "Engine/World/Material.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/SkinnedMeshRenderer.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/SpriteRenderer.h"

#include "WorldModule.h"

#include <algorithm>
#include <cmath>

namespace Engine::World
{
namespace
{
// The world box around a local box under a transform (its eight corners moved).
Bounds ToWorld(const Transform& transform, const Bounds& local)
{
    const Matrix4x4 matrix = transform.GetLocalToWorldMatrix();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    // Corner 0, with all three low coordinates, seeds the box; the loop adds the other seven. Bits
    // 1, 2 and 4 pick the high x, y and z, so corner 5 is (hi.x, lo.y, hi.z). Moving only lo and
    // hi would fail under rotation: a square from (-1, -1) to (1, 1) turned 45 degrees about z
    // puts both at x = 0, though its other corners reach about 1.41 to each side.
    Bounds world(matrix.MultiplyPoint(lo), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner)
    {
        world.Encapsulate(
            matrix.MultiplyPoint({(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                  (corner & 4) != 0 ? hi.z : lo.z}));
    }
    return world;
}
} // namespace

Material* Renderer::GetSharedMaterial() const
{
    return m_Materials.empty() ? nullptr : m_Materials.front().Get();
}

// Changes only the first slot, creating it if there is none. An owned copy that is replaced here
// stays in m_OwnCopies and is destroyed with the renderer.
void Renderer::SetSharedMaterial(Material* material)
{
    if (m_Materials.empty())
    {
        m_Materials.emplace_back(material);
    }
    else
    {
        m_Materials.front() = material;
    }
}

std::vector<Material*> Renderer::GetSharedMaterials() const
{
    std::vector<Material*> materials;
    materials.reserve(m_Materials.size());
    for (const WeakRef<Material>& material : m_Materials)
    {
        materials.push_back(material.Get());
    }
    return materials;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials)
{
    m_Materials.assign(materials.begin(), materials.end());
}

// Null must be ruled out by the caller, since a reference that yields null would match it.
bool Renderer::IsOwnCopy(const Material* material) const
{
    return std::any_of(m_OwnCopies.begin(), m_OwnCopies.end(),
                       [material](const WeakRef<Material>& own) { return own.Get() == material; });
}

// The first call copies the shared material and puts the copy in the slot; later calls find it
// there and return it. From then on GetSharedMaterial returns the copy too. "Rock" becomes "Rock
// (Instance)", and edits to the copy's keywords leave "Rock" alone.
Material* Renderer::GetMaterial()
{
    if (m_Materials.empty())
    {
        return nullptr;
    }
    Material* shared = m_Materials.front().Get();
    if (shared == nullptr || IsOwnCopy(shared))
    {
        return shared;
    }
    Material* copy = Material::CreateCopy(*shared);
    copy->SetName(shared->GetName() + " (Instance)");
    m_OwnCopies.emplace_back(copy);
    m_Materials.front() = copy;
    return copy;
}

// Treats each slot as GetMaterial does the first. A shared material used in two slots gets two
// separate copies, and null slots stay in the result so that positions match the slots.
std::vector<Material*> Renderer::GetMaterials()
{
    std::vector<Material*> materials;
    materials.reserve(m_Materials.size());
    for (WeakRef<Material>& slot : m_Materials)
    {
        Material* shared = slot.Get();
        if (shared != nullptr && !IsOwnCopy(shared))
        {
            Material* copy = Material::CreateCopy(*shared);
            copy->SetName(shared->GetName() + " (Instance)");
            m_OwnCopies.emplace_back(copy);
            slot = copy;
            shared = copy;
        }
        materials.push_back(shared);
    }
    return materials;
}

// The box is computed anew on each call, so it follows the transform without any caching.
Bounds Renderer::GetBounds() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return Bounds{};
    }
    return ToWorld(*transform, GetLocalBounds());
}

void Renderer::OnEnable()
{
    WorldModule::Get().Renderers.push_back(this);
}

void Renderer::OnDisable()
{
    // Uses Find, not Get, because the module may already be gone, and then there is no list to
    // leave.
    if (WorldModule* world = RuntimeModule::Find<WorldModule>())
    {
        WorldModule::Remove(world->Renderers, this);
    }
}

// Destroys only the copies made by this renderer, including those no longer in a slot; assigned
// shared materials are left alone. A copy handed to other code ends here as well.
void Renderer::OnDestroy()
{
    for (const WeakRef<Material>& own : m_OwnCopies)
    {
        Engine::Destroy(own.Get());
    }
    m_OwnCopies.clear();
}

Mesh* MeshFilter::GetSharedMesh() const
{
    return m_Mesh.Get();
}

void MeshFilter::SetSharedMesh(Mesh* mesh)
{
    m_Mesh = mesh;
}

// The mesh comes from the MeshFilter reached through GetComponent, looked up on each call, so a
// changed mesh shows at once. Without a filter or mesh the box is the default one.
Bounds MeshRenderer::GetLocalBounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    return mesh != nullptr ? mesh->GetBounds() : Bounds{};
}

Mesh* SkinnedMeshRenderer::GetSharedMesh() const
{
    return m_Mesh.Get();
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh)
{
    m_Mesh = mesh;
}

// Uses the bounds of the mesh as stored, without regard to any bone pose.
Bounds SkinnedMeshRenderer::GetLocalBounds() const
{
    const Mesh* mesh = m_Mesh.Get();
    return mesh != nullptr ? mesh->GetBounds() : Bounds{};
}

Sprite* SpriteRenderer::GetSprite() const
{
    return m_Sprite.Get();
}

void SpriteRenderer::SetSprite(Sprite* sprite)
{
    m_Sprite = sprite;
}

Bounds SpriteRenderer::GetLocalBounds() const
{
    const Sprite* sprite = m_Sprite.Get();
    return sprite != nullptr ? sprite->GetBounds() : Bounds{};
}
} // namespace Engine::World
