#pragma once

#include "core/UDictionary.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/WeakRef.h"

#include <map>
#include <string>
#include <vector>

// One pool per text key, filled from a table of templates by key (the props people hold, keyed by the
// prop name set on a waypoint). Requests take from the end of a key's list; an empty key makes five
// more copies and says so in an error, since the pool should be sized so the park never creates them.
// Unknown and blank keys give null with an error naming the current map.
class KeyValueObjectPool final : public Engine::Behaviour
{
public:
    class PrefabsDictionary : public UDictionary<std::string, Engine::WeakRef<Engine::GameObject>>
    {
    public:
        using UDictionary::UDictionary;
    };
    class PrefabsPoolSizeDictionary : public UDictionary<std::string, int>
    {
    public:
        using UDictionary::UDictionary;
    };

    void InitPool();
    Engine::GameObject* RequestObject(const std::string& key);
    void ReleaseObject(const std::string& key, Engine::GameObject* object);
    bool IsInitialized() const { return m_Initialized; }
    // The copies waiting under the key (0 for an unknown key).
    int CountWaiting(const std::string& key) const;

    bool m_InitOnWake = true;
    PrefabsDictionary m_PrefabsLookupTable;
    PrefabsPoolSizeDictionary m_PrefabsPoolSizeLookupTable;
    int m_DefaultPoolSize = 0;

protected:
    void Awake() override;

private:
    void AddCopies(const std::string& key, Engine::GameObject* prefab, int count,
                   std::vector<Engine::WeakRef<Engine::GameObject>>& list);

    std::map<std::string, std::vector<Engine::WeakRef<Engine::GameObject>>> m_ObjectPoolLookupTable;
    bool m_Initialized = false;
};
