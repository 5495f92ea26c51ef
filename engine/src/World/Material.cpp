/*
 * Creates materials and answers questions about their shader, properties and keywords. Properties
 * are looked up by integer ID, with names first turned into IDs by Shader, while keywords are kept
 * as a list of distinct strings.
 */
#include "Engine/World/Material.h"

#include "Engine/World/Shader.h"

#include <algorithm>

namespace Engine::World
{
Material* Material::Create(Shader* shader, std::string name)
{
    Material* material = DataAsset::Create<Material>();
    material->SetName(std::move(name));
    material->m_Shader = shader;
    return material;
}

// Takes over name, shader, values, keywords and stored properties; a new field of Material has to
// be added here too, or copies lose it. Renderer builds its per-renderer materials with this.
Material* Material::CreateCopy(const Material& source)
{
    Material* copy = DataAsset::Create<Material>();
    copy->SetName(source.GetName());
    copy->m_Shader = source.m_Shader;
    copy->m_Values = source.m_Values;
    copy->m_Keywords = source.m_Keywords;
    copy->m_StoredProperties = source.m_StoredProperties;
    return copy;
}

Shader* Material::GetShader() const
{
    return m_Shader.Get();
}

void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
}

// The material's own stored properties count even when the shader is null or doesn't declare them;
// the shader is asked only after that.
bool Material::HasProperty(int id) const
{
    if (std::find(m_StoredProperties.begin(), m_StoredProperties.end(), id) != m_StoredProperties.end())
    {
        return true;
    }
    const Shader* shader = m_Shader.Get();
    return shader != nullptr && shader->HasProperty(id);
}

bool Material::HasProperty(std::string_view name) const
{
    return HasProperty(Shader::PropertyToID(name));
}

// The check keeps each keyword in the list once, in the order of enabling. Matching is exact,
// including case.
void Material::EnableKeyword(std::string_view keyword)
{
    if (!IsKeywordEnabled(keyword))
    {
        m_Keywords.emplace_back(keyword);
    }
}

// Disabling a keyword that isn't enabled changes nothing, and the others keep their order.
void Material::DisableKeyword(std::string_view keyword)
{
    m_Keywords.erase(std::remove(m_Keywords.begin(), m_Keywords.end(), keyword), m_Keywords.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::find(m_Keywords.begin(), m_Keywords.end(), keyword) != m_Keywords.end();
}
} // namespace Engine::World
