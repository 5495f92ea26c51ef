#pragma once
// Material: a shader with values and keywords, as a record. Loaded from the package, made from a
// shader, or copied; renderers hold them (Renderer.h).
//
//   auto* glow = Engine::Resources::Load<Engine::World::Material>("Materials/Glow");
//   // {"type": "Material", "fields": {"m_Shader": "Custom/Glow", "m_Floats": {"_Speed": 1.5},
//   //   "m_Colors": {"_Tint": [1, 0.5, 0, 1]}, "m_Vectors": {"_Dir": [0, 1, 0, 0]},
//   //   "m_Textures": {"_MainTex": {"resource": "Textures/Glow"}}, "m_Keywords": ["USE_GLOW"]}}
//   Engine::World::Material* copy = Engine::World::Material::CreateCopy(*glow);
//   copy->SetVector("_ConstructionFX_Max", {1, 2, 3, 0});
//   if (copy->HasProperty("_LightVector")) { ... }
//
// HasProperty answers whether the material's shader declares the property or the material's file
// stored a value for it; a value set at run time does not add a property. Values never set read as
// zero (texture: null).

#include "Engine/Color.h"
#include "Engine/DataAsset.h"
#include "Engine/Vector4.h"
#include "Engine/WeakRef.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/Texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::World
{
class Shader;
namespace detail
{
struct WorldRegistration;
}

class Material : public DataAsset
{
public:
    // A new material owned by the runtime; a null shader gives a material without properties.
    static Material* Create(Shader* shader, std::string name = "Material");
    // A new material with the source's shader, values, keywords and properties, named as the source.
    static Material* CreateCopy(const Material& source);

    Shader* GetShader() const;
    void SetShader(Shader* shader);

    void SetFloat(int id, float value) { m_Values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { m_Values.SetFloat(name, value); }
    float GetFloat(int id) const { return m_Values.GetFloat(id); }
    float GetFloat(std::string_view name) const { return m_Values.GetFloat(name); }
    void SetVector(int id, Vector4 value) { m_Values.SetVector(id, value); }
    void SetVector(std::string_view name, Vector4 value) { m_Values.SetVector(name, value); }
    Vector4 GetVector(int id) const { return m_Values.GetVector(id); }
    Vector4 GetVector(std::string_view name) const { return m_Values.GetVector(name); }
    void SetColor(int id, Color value) { m_Values.SetColor(id, value); }
    void SetColor(std::string_view name, Color value) { m_Values.SetColor(name, value); }
    Color GetColor(int id) const { return m_Values.GetColor(id); }
    Color GetColor(std::string_view name) const { return m_Values.GetColor(name); }
    void SetTexture(int id, Texture* texture) { m_Values.SetTexture(id, texture); }
    void SetTexture(std::string_view name, Texture* texture) { m_Values.SetTexture(name, texture); }
    Texture* GetTexture(int id) const { return m_Values.GetTexture(id); }
    Texture* GetTexture(std::string_view name) const { return m_Values.GetTexture(name); }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& GetShaderKeywords() const { return m_Keywords; }

    // Every value set on the material.
    const MaterialPropertyBlock& GetValues() const { return m_Values; }

private:
    friend struct detail::WorldRegistration;
    WeakRef<Shader> m_Shader;
    MaterialPropertyBlock m_Values;
    std::vector<std::string> m_Keywords;
    // Properties the material's file stored values for.
    std::vector<int> m_StoredProperties;
};
} // namespace Engine::World
