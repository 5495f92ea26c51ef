/*
 * Resolves screen ids to screen templates through a table of asset keys and a cache of weak
 * references. Get and TryGetValue look in the cache first and fall back to Load, which is the one
 * place that reads assets and fills the cache. LoadAll runs the same Load ahead of demand, so a
 * later request finds its template cached.
 */
#include "ui/ScreenAssetLookup.h"

#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "world/AssetManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <vector>

namespace
{
std::string NameOf(const ScreenIDObject* screenID)
{
    return screenID != nullptr ? screenID->GetName() : std::string("null");
}
} // namespace

ScreenBase* ScreenAssetLookup::Get(ScreenIDObject* screenID)
{
    ScreenBase* screen = nullptr;
    if (TryGetValue(screenID, screen))
    {
        return screen;
    }
    // The load has already failed here; the table only decides the wording. A null id counts as
    // not found and is logged as "null".
    const char* what = Contains(screenID) ? "Key failed to load in Lookup: " : "Key not found in Lookup: ";
    Engine::Debug::LogError(what + GetName() + " " + NameOf(screenID));
    return nullptr;
}

bool ScreenAssetLookup::TryGetValue(ScreenIDObject* screenID, ScreenBase*& screen)
{
    screen = nullptr;
    if (screenID == nullptr)
    {
        return false;
    }
    const auto loaded = m_Loaded.find(screenID);
    // An entry whose template has been destroyed since counts as not loaded, so Load runs again
    // and overwrites it.
    if (loaded != m_Loaded.end() && loaded->second.Get() != nullptr)
    {
        screen = loaded->second.Get();
        return true;
    }
    screen = Load(screenID);
    return screen != nullptr;
}

bool ScreenAssetLookup::Contains(const ScreenIDObject* screenID)
{
    return screenID != nullptr && m_LookupTable.ContainsKey(const_cast<ScreenIDObject*>(screenID));
}

bool ScreenAssetLookup::IsLoaded(const ScreenIDObject* screenID) const
{
    const auto loaded = m_Loaded.find(screenID);
    return loaded != m_Loaded.end() && loaded->second.Get() != nullptr;
}

ScreenBase* ScreenAssetLookup::Load(ScreenIDObject* screenID)
{
    if (!Contains(screenID))
    {
        return nullptr;
    }
    const std::string key = m_LookupTable.Get(screenID);
    ScreenBase* screen = nullptr;
    // Package resources take precedence: a key that exists there is not tried with the
    // AssetManager, even if its prefab fails to load or has no ScreenBase.
    if (!key.empty() && Engine::Resources::Exists(key))
    {
        Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(key);
        screen = prefab != nullptr ? prefab->GetComponent<ScreenBase>() : nullptr;
    }
    else if (AssetManager* assets = AssetManager::Instance(); assets != nullptr && !key.empty())
    {
        screen = assets->Load<ScreenBase>(key);
    }
    if (screen != nullptr)
    {
        m_Loaded[screenID] = screen;
    }
    return screen;
}

Engine::Coroutine ScreenAssetLookup::LoadAll()
{
    // The ids are copied first because the routine is suspended between loads, and a change to the
    // table meanwhile would invalidate an iterator into it.
    std::vector<Engine::WeakRef<ScreenIDObject>> ids;
    for (const auto& [id, key] : m_LookupTable)
    {
        (void)key;
        ids.emplace_back(id);
    }
    // The routine can outlive the lookup, so it has to check this reference after each wait before
    // touching a member.
    Engine::WeakRef<ScreenAssetLookup> self = this;
    for (const Engine::WeakRef<ScreenIDObject>& id : ids)
    {
        if (self.Get() == nullptr)
        {
            co_return;
        }
        if (id.Get() == nullptr || IsLoaded(id.Get()))
        {
            continue;
        }
        // The wait comes after the skip test, so entries that are already loaded cost no frame.
        co_await Engine::NextFrame{};
        if (self.Get() == nullptr)
        {
            co_return;
        }
        // The id may have been destroyed during the wait, so it is fetched again.
        if (ScreenIDObject* live = id.Get())
        {
            Load(live);
        }
    }
}

void ScreenAssetLookup::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ScreenAssetLookup>("ScreenAssetLookup")
        .Field("m_LookupTable", &ScreenAssetLookup::m_LookupTable);
}
