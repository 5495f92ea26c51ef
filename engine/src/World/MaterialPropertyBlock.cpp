/*
 * Stores property overrides in three separate lists of ID and value pairs, for floats, vectors and
 * textures. The name overloads turn the name into an ID through Shader and forward to the ID
 * overloads, which go through Put and Look. Colors share the vector list, and textures are held by
 * weak reference, so a block doesn't keep them alive.
 */
#include "Engine/World/MaterialPropertyBlock.h"

#include "Engine/World/Shader.h"
#include "Engine/World/Texture.h"

namespace Engine::World
{
namespace
{
// Overwrites the entry with this ID or appends a new one, which keeps IDs unique within a list.
// The search is linear.
template <class V> void Put(std::vector<std::pair<int, V>>& list, int id, V value)
{
    for (auto& entry : list)
    {
        if (entry.first == id)
        {
            entry.second = std::move(value);
            return;
        }
    }
    list.emplace_back(id, std::move(value));
}

// Returns null for an absent ID, which lets callers tell "not set" from a stored zero. The pointer
// leads into the list and holds only until the list next changes.
template <class V> const V* Look(const std::vector<std::pair<int, V>>& list, int id)
{
    for (const auto& entry : list)
    {
        if (entry.first == id)
        {
            return &entry.second;
        }
    }
    return nullptr;
}
} // namespace

void MaterialPropertyBlock::SetFloat(int id, float value)
{
    Put(m_Floats, id, value);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value)
{
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(int id, Vector4 value)
{
    Put(m_Vectors, id, value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value)
{
    SetVector(Shader::PropertyToID(name), value);
}
// Stored as a vector in the order r, g, b, a, so GetVector and HasVector see colors too, and a
// color and a vector under one ID overwrite each other.
void MaterialPropertyBlock::SetColor(int id, Color value)
{
    SetVector(id, Vector4{value.r, value.g, value.b, value.a});
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color value)
{
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(int id, Texture* texture)
{
    Put(m_Textures, id, WeakRef<Texture>(texture));
}
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* texture)
{
    SetTexture(Shader::PropertyToID(name), texture);
}

// An ID that was never set reads as 0, just like a stored 0; HasFloat tells them apart.
float MaterialPropertyBlock::GetFloat(int id) const
{
    const float* value = Look(m_Floats, id);
    return value != nullptr ? *value : 0.0f;
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const
{
    return GetFloat(Shader::PropertyToID(name));
}
Vector4 MaterialPropertyBlock::GetVector(int id) const
{
    const Vector4* value = Look(m_Vectors, id);
    return value != nullptr ? *value : Vector4{};
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const
{
    return GetVector(Shader::PropertyToID(name));
}
Color MaterialPropertyBlock::GetColor(int id) const
{
    const Vector4 v = GetVector(id);
    return Color{v.x, v.y, v.z, v.w};
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const
{
    return GetColor(Shader::PropertyToID(name));
}
// Null means either that no entry exists or that the entry's reference yields no texture.
Texture* MaterialPropertyBlock::GetTexture(int id) const
{
    const WeakRef<Texture>* value = Look(m_Textures, id);
    return value != nullptr ? value->Get() : nullptr;
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const
{
    return GetTexture(Shader::PropertyToID(name));
}

bool MaterialPropertyBlock::HasFloat(int id) const
{
    return Look(m_Floats, id) != nullptr;
}
bool MaterialPropertyBlock::HasVector(int id) const
{
    return Look(m_Vectors, id) != nullptr;
}
// Tests for the entry and not for the texture, so it stays true after SetTexture with null.
bool MaterialPropertyBlock::HasTexture(int id) const
{
    return Look(m_Textures, id) != nullptr;
}
bool MaterialPropertyBlock::HasProperty(int id) const
{
    return HasFloat(id) || HasVector(id) || HasTexture(id);
}

void MaterialPropertyBlock::Clear()
{
    m_Floats.clear();
    m_Vectors.clear();
    m_Textures.clear();
}

// Merges instead of replacing: values of the other block win, and IDs found only here stay. If
// this block has float 5 = 1 and 6 = 4, and the other has 5 = 2, the result is 5 = 2 and 6 = 4.
// Call Clear first for an exact copy.
void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other)
{
    for (const auto& [id, value] : other.m_Floats)
    {
        Put(m_Floats, id, value);
    }
    for (const auto& [id, value] : other.m_Vectors)
    {
        Put(m_Vectors, id, value);
    }
    for (const auto& [id, value] : other.m_Textures)
    {
        Put(m_Textures, id, value);
    }
}
} // namespace Engine::World
