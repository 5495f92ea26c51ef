#pragma once

#include "core/AssetDictionary.h"
#include "core/GameDebug.h"
#include "core/LookupObject.h"
#include "world/AssetManager.h"

#include "Engine/Coroutine.h"
#include "Engine/SourceLocation.h"
#include "Engine/WeakRef.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// A lookup whose stored values are asset keys: it loads the asset of a key on demand through the
// asset manager (synchronously, from a bundle that is loaded already), keeps what it loaded, and lists
// the bundles its keys need so that a caller can fetch those first.
//
//   SpriteAssetLookup* icons = ...;
//   co_await assets->LoadAssetBundles(icons->GetBundlesNeeded(keys));
//   Engine::World::Sprite* icon = icons->Get("Bar");        // logs and gives null when it cannot
//
// A load that fails is not remembered: the next Get or Load tries again (once its bundle is loaded
// the asset comes). An asset that was destroyed since (its bundle unloaded) is loaded again too.
template <class TKey, class TValue> class AssetLookupObject : public LookupObject<TKey, std::string>
{
public:
    // The asset, or null with the error "Key failed to load in Lookup: " (the table holds the key) or
    // "Key not found in Lookup: ", then the lookup's name, a blank and the key.
    TValue* Get(const TKey& key, Engine::SourceLocation where = Engine::SourceLocation::current())
    {
        TValue* asset = GetValue(key);
        if (asset == nullptr)
        {
            const char* what = this->Dictionary().ContainsKey(key) ? "Key failed to load in Lookup: "
                                                                   : "Key not found in Lookup: ";
            GameDebug::LogError(what + this->GetName() + " " + KeyText(key), where);
        }
        return asset;
    }

    // The asset without logging; true when it is not null.
    bool TryGetValue(const TKey& key, TValue*& asset)
    {
        asset = GetValue(key);
        return asset != nullptr;
    }

    // Whether the asset of the key is held (loaded and not destroyed since), without loading it.
    bool IsLoaded(const TKey& key) const { return Loaded(key) != nullptr; }

    // The bundles that the assets of these keys lie in, each once, in the order of first need.
    std::vector<std::string> GetBundlesNeeded(const std::vector<TKey>& keys)
    {
        std::vector<std::string> bundles;
        AssetManager* assets = AssetManager::Instance();
        if (assets == nullptr)
            return bundles;
        for (const TKey& key : keys)
        {
            if (!this->Dictionary().ContainsKey(key))
                continue;
            const std::optional<AssetLibrary::Record> record =
                assets->GetAssetRecord(this->Dictionary().Get(key));
            if (record && std::find(bundles.begin(), bundles.end(), record->Bundle()) == bundles.end())
                bundles.push_back(record->Bundle());
        }
        return bundles;
    }

    // Routines across frames: a key the table holds and that is not loaded yet waits one frame, then
    // loads. n such keys take at least n frames.
    Engine::Coroutine Load(TKey key)
    {
        if (!this->Dictionary().ContainsKey(key) || Loaded(key) != nullptr)
            co_return;
        Engine::WeakRef<AssetLookupObject> self = this;
        co_await Engine::NextFrame{};
        if (self.Get() == nullptr)
            co_return;
        AddAsset(key, LoadAsset(key));
    }
    Engine::Coroutine Load(std::vector<TKey> keys)
    {
        // Each key's steps inline (not a nested routine per key), so that a key costs one frame.
        Engine::WeakRef<AssetLookupObject> self = this;
        for (const TKey& key : keys)
        {
            if (self.Get() == nullptr)
                co_return;
            if (!this->Dictionary().ContainsKey(key) || Loaded(key) != nullptr)
                continue;
            co_await Engine::NextFrame{};
            if (self.Get() == nullptr)
                co_return;
            AddAsset(key, LoadAsset(key));
        }
    }
    Engine::Coroutine LoadAll()
    {
        std::vector<TKey> keys;
        for (const auto& [key, value] : this->Dictionary())
        {
            (void)value;
            keys.push_back(key);
        }
        co_await Load(std::move(keys));
    }

protected:
    TValue* GetValue(const TKey& key)
    {
        if (TValue* loaded = Loaded(key))
            return loaded;
        if (!this->Dictionary().ContainsKey(key))
            return nullptr;
        TValue* asset = LoadAsset(key);
        if (asset != nullptr)
            AddAsset(key, asset);
        return asset;
    }

    // Keeps a loaded asset under its key. A null asset is an assertion failure and is not kept.
    void AddAsset(const TKey& key, TValue* asset)
    {
        if (!AssetLookup)
            AssetLookup.emplace();
        GameDebug::Assert(asset != nullptr,
                          "Asset failed to load into Lookup: " + this->GetName() + " " + KeyText(key));
        if (asset != nullptr)
            (*AssetLookup)[key] = asset;
    }

    // The assets loaded so far; absent until the first store.
    std::optional<std::map<TKey, Engine::WeakRef<TValue>>> AssetLookup;

private:
    TValue* Loaded(const TKey& key) const
    {
        if (!AssetLookup)
            return nullptr;
        const auto found = AssetLookup->find(key);
        return found != AssetLookup->end() ? found->second.Get() : nullptr;
    }

    TValue* LoadAsset(const TKey& key)
    {
        AssetManager* assets = AssetManager::Instance();
        return assets != nullptr ? assets->Load<TValue>(this->Dictionary().Get(key)) : nullptr;
    }

    static std::string KeyText(const TKey& key)
    {
        std::ostringstream text;
        text << key;
        return text.str();
    }
};
