#pragma once
// Resources: data assets and prefabs of the package's "resources" folder, by path without extension.
//
//   auto* config = Engine::Resources::Load<CommonConfig>("Vantor.CommonConfig");
//   // reads <package>/resources/Vantor.CommonConfig.json once; later calls answer the same asset
//   Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("Prefabs/Customer");
//   Engine::GameObject* customer = Engine::Instantiate(prefab);
//
// Asset file:  {"type": "<registered asset type>", "fields": {"m_Name": "x", ...}}
// Prefab file: {"prefab": <object as in scene files>}
// A missing file answers null without a log line (callers may look again); a malformed one answers
// null with an error line naming the file and the field. Asked for again and failing the same way,
// it is not logged again but counted (the count is logged at 10, 100, 1000, ... failures). An asset of
// another type than T answers null. Prefab templates belong to no scene: they are never found by
// FindObjectsOfType and their behaviours never run; instantiate them.

#include "Engine/DataAsset.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Engine
{
class GameObject;

class Resources
{
public:
    template <class T> static T* Load(std::string_view path)
    {
        if constexpr (std::is_same_v<T, GameObject>)
        {
            return LoadPrefab(path);
        }
        else
        {
            return dynamic_cast<T*>(LoadAsset(path));
        }
    }

    static DataAsset* LoadAsset(std::string_view path);
    static GameObject* LoadPrefab(std::string_view path);
    // Whether "<package>/resources/<path>.json" exists.
    static bool Exists(std::string_view path);
};
} // namespace Engine
