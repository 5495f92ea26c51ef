#pragma once
// Shader: a shader as a record: its name, the properties it declares and its pass count. Also the
// global shader state (values and keywords every material sees) and the property ids.
//
//   Engine::World::Shader* post = Engine::World::Shader::Find("Hidden/PostProcess");
//   // a shader made with Shader::Create, else resources/Shaders/Hidden/PostProcess.json:
//   // {"type": "Shader", "fields": {"m_Properties": ["_MainTex", "uExposure"], "m_PassCount": 5}}
//   static const int kExposure = Engine::World::Shader::PropertyToID("uExposure");
//   Engine::World::Shader::SetGlobalFloat(kExposure, 2.0f);
//   Engine::World::Shader::EnableKeyword("USE_FOG");
//
// Property ids are process-wide and stable for the process: the same name always gives the same id
// (names are case-sensitive). Global values and keywords are reset by each new Runtime.

#include "Engine/Color.h"
#include "Engine/DataAsset.h"
#include "Engine/Vector4.h"
#include "Engine/World/Texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::World
{
namespace detail
{
struct WorldRegistration;
}

class Shader : public DataAsset
{
public:
    // The shader of that name: one made with Create, else the package's "Shaders/<name>" resource.
    // Null with a warning line when there is none.
    static Shader* Find(std::string_view name);
    // A new shader known to Find by its name (a later Create of the same name replaces it for Find).
    static Shader* Create(std::string name, std::vector<std::string> properties, int passCount = 1);

    static int PropertyToID(std::string_view name);
    // The name of a property id; empty for an id PropertyToID never gave.
    static std::string GetPropertyName(int id);

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;
    const std::vector<std::string>& GetProperties() const { return m_Properties; }
    int GetPassCount() const { return m_PassCount; }

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalColor(std::string_view name, Color value);
    static Color GetGlobalColor(int id);
    static Color GetGlobalColor(std::string_view name);
    static void SetGlobalTexture(int id, Texture* texture);
    static void SetGlobalTexture(std::string_view name, Texture* texture);
    // Null when never set or destroyed.
    static Texture* GetGlobalTexture(int id);
    static Texture* GetGlobalTexture(std::string_view name);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

private:
    friend struct detail::WorldRegistration;
    std::vector<std::string> m_Properties;
    int m_PassCount = 1;
};
} // namespace Engine::World
