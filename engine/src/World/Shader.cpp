/*
 * Turns property names into small integer ids and back, finds or makes shaders by name, and keeps
 * the shader values and keywords that are global. The name table belongs to the process, while
 * shaders, global values and keywords live in the WorldModule of the runtime. Ids therefore
 * outlast a runtime, but the values set under them do not. The by-name overloads for global values
 * get an id from PropertyToID and pass it to the id overload.
 */
#include "Engine/World/Shader.h"

#include "Engine/Debug.h"
#include "Engine/Resources.h"
#include "Engine/World/Texture.h"

#include "WorldModule.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Engine::World
{
namespace
{
// Process-wide, as ids are kept in statics by the code that uses them; guarded because such statics
// may be initialised on any thread.
struct PropertyNames
{
    std::mutex Lock;
    std::unordered_map<std::string, int> Ids;
    // The empty string fills index 0, so the first name registered gets id 1. An id is the index
    // of its name here, so entries must not be removed or reordered.
    std::vector<std::string> Names{""};
};

PropertyNames& Names()
{
    // Built on the first call, so static initialisers in other source files can ask for ids
    // whatever order they run in.
    static PropertyNames s_Names;
    return s_Names;
}
} // namespace

int Shader::PropertyToID(std::string_view name)
{
    PropertyNames& names = Names();
    // Held over both the search and the insert; otherwise two threads could both miss the same
    // name and give it two ids.
    std::lock_guard<std::mutex> lock(names.Lock);
    const std::string key(name);
    auto found = names.Ids.find(key);
    if (found != names.Ids.end())
    {
        return found->second;
    }
    // The size before the push is the index the name will take: with "" and one name stored, the
    // size is 2 and the new id is 2.
    const int id = static_cast<int>(names.Names.size());
    names.Names.push_back(key);
    names.Ids.emplace(key, id);
    return id;
}

// Returns a copy made under the lock, because a later PropertyToID may grow the vector and move
// its strings. An id that was never given out yields an empty string.
std::string Shader::GetPropertyName(int id)
{
    PropertyNames& names = Names();
    std::lock_guard<std::mutex> lock(names.Lock);
    return id > 0 && id < static_cast<int>(names.Names.size()) ? names.Names[static_cast<std::size_t>(id)]
                                                               : std::string();
}

Shader* Shader::Find(std::string_view name)
{
    WorldModule& world = WorldModule::Get();
    const std::string key(name);
    auto made = world.Shaders.find(key);
    if (made != world.Shaders.end())
    {
        // The map holds weak references, so an entry can outlive its shader. A dead entry is
        // erased and the search goes on to the resources.
        if (Shader* shader = made->second.Get())
        {
            return shader;
        }
        world.Shaders.erase(made);
    }
    if (!name.empty())
    {
        if (Shader* shader = Resources::Load<Shader>("Shaders/" + key))
        {
            // The shader takes the name it was asked for but is not added to the map here, so the
            // next Find of that name goes to Resources again.
            shader->SetName(key);
            return shader;
        }
    }
    Debug::LogWarning("Shader.Find: no shader named \"" + key + "\"");
    return nullptr;
}

Shader* Shader::Create(std::string name, std::vector<std::string> properties, int passCount)
{
    Shader* shader = DataAsset::Create<Shader>();
    // Copies the name, so this has to come before the move into the map below.
    shader->SetName(name);
    shader->m_Properties = std::move(properties);
    shader->m_PassCount = std::max(1, passCount);
    // Replaces an entry of the same name, so Find then returns the newer shader.
    WorldModule::Get().Shaders[std::move(name)] = shader;
    return shader;
}

// Properties are stored as names, so the id is translated first. An unknown id gives an empty name
// and so false.
bool Shader::HasProperty(int id) const
{
    const std::string name = GetPropertyName(id);
    return !name.empty() && HasProperty(name);
}

bool Shader::HasProperty(std::string_view name) const
{
    return std::find(m_Properties.begin(), m_Properties.end(), name) != m_Properties.end();
}

void Shader::SetGlobalFloat(int id, float value)
{
    WorldModule::Get().Globals.SetFloat(id, value);
}
void Shader::SetGlobalFloat(std::string_view name, float value)
{
    SetGlobalFloat(PropertyToID(name), value);
}
float Shader::GetGlobalFloat(int id)
{
    return WorldModule::Get().Globals.GetFloat(id);
}
float Shader::GetGlobalFloat(std::string_view name)
{
    // Even a read registers the name: asking for one never seen before gives it an id for the rest
    // of the process.
    return GetGlobalFloat(PropertyToID(name));
}
void Shader::SetGlobalVector(int id, Vector4 value)
{
    WorldModule::Get().Globals.SetVector(id, value);
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value)
{
    SetGlobalVector(PropertyToID(name), value);
}
Vector4 Shader::GetGlobalVector(int id)
{
    return WorldModule::Get().Globals.GetVector(id);
}
Vector4 Shader::GetGlobalVector(std::string_view name)
{
    return GetGlobalVector(PropertyToID(name));
}
void Shader::SetGlobalColor(int id, Color value)
{
    WorldModule::Get().Globals.SetColor(id, value);
}
void Shader::SetGlobalColor(std::string_view name, Color value)
{
    SetGlobalColor(PropertyToID(name), value);
}
Color Shader::GetGlobalColor(int id)
{
    return WorldModule::Get().Globals.GetColor(id);
}
Color Shader::GetGlobalColor(std::string_view name)
{
    return GetGlobalColor(PropertyToID(name));
}
void Shader::SetGlobalTexture(int id, Texture* texture)
{
    WorldModule::Get().Globals.SetTexture(id, texture);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* texture)
{
    SetGlobalTexture(PropertyToID(name), texture);
}
Texture* Shader::GetGlobalTexture(int id)
{
    return WorldModule::Get().Globals.GetTexture(id);
}
Texture* Shader::GetGlobalTexture(std::string_view name)
{
    return GetGlobalTexture(PropertyToID(name));
}

void Shader::EnableKeyword(std::string_view keyword)
{
    std::vector<std::string>& keywords = WorldModule::Get().GlobalKeywords;
    // A keyword is listed once however often it is enabled, so enables are not counted and one
    // DisableKeyword turns it off.
    if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end())
    {
        keywords.emplace_back(keyword);
    }
}
void Shader::DisableKeyword(std::string_view keyword)
{
    std::vector<std::string>& keywords = WorldModule::Get().GlobalKeywords;
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}
bool Shader::IsKeywordEnabled(std::string_view keyword)
{
    const std::vector<std::string>& keywords = WorldModule::Get().GlobalKeywords;
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}
} // namespace Engine::World
