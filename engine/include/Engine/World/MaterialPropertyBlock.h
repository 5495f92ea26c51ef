#pragma once
// MaterialPropertyBlock: shader values by property id (floats, vectors, colours, textures), the
// overrides a renderer applies on top of its materials without copying them. Colours and vectors
// share their storage, as shaders see both as four floats.
//
//   static const int kOffset = Engine::World::Shader::PropertyToID("_uvOffset");
//   Engine::World::MaterialPropertyBlock block;
//   block.SetFloat(kOffset, 0.25f);
//   renderer->SetPropertyBlock(block);               // the renderer keeps a copy
//   renderer->GetPropertyBlock(block);               // reads it back
//
// A value never set reads as zero (texture: null); Has* tells whether it was set.

#include "Engine/Color.h"
#include "Engine/Vector4.h"
#include "Engine/WeakRef.h"
#include "Engine/World/Texture.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Engine::World
{

class MaterialPropertyBlock
{
public:
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    void SetVector(int id, Vector4 value);
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(int id, Color value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(int id, Texture* texture);
    void SetTexture(std::string_view name, Texture* texture);

    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    // Null when never set or when the texture was destroyed.
    Texture* GetTexture(int id) const;
    Texture* GetTexture(std::string_view name) const;

    bool HasFloat(int id) const;
    bool HasVector(int id) const;
    bool HasTexture(int id) const;
    // Set as any kind.
    bool HasProperty(int id) const;

    bool IsEmpty() const { return m_Floats.empty() && m_Vectors.empty() && m_Textures.empty(); }
    void Clear();
    // Writes every value of other over this block's.
    void CopyFrom(const MaterialPropertyBlock& other);

private:
    std::vector<std::pair<int, float>> m_Floats;
    std::vector<std::pair<int, Vector4>> m_Vectors;
    std::vector<std::pair<int, WeakRef<Texture>>> m_Textures;
};
} // namespace Engine::World
