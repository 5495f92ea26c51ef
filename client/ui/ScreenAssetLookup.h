#pragma once

// ScreenAssetLookup: the ids a screen layer owns and the asset keys of their screen templates. A
// template is loaded the first time it is asked for and kept; LoadAll loads every template not yet
// loaded in the background, one per frame. A key names either a prefab of the package's resources
// ("ui/prefabs/ConfirmPopup", read with Engine::Resources) or an asset of an asset bundle, loaded
// through the AssetManager from a bundle that is loaded already.
//
//   {"type": "ScreenAssetLookup", "fields": {"m_LookupTable": {
//       "m_Keys": [{"resource": "ui/ids/ConfirmPopup"}], "m_Values": ["ui/prefabs/ConfirmPopup"]}}}
//   ScreenBase* popup = lookup->Get(confirmID);       // null (logged) when it cannot be loaded
//
// A load that fails is not remembered: the next Get tries again.

#include "core/AssetDictionary.h"
#include "core/LookupObject.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <map>
#include <string>

class ScreenBase;
class ScreenIDObject;

class ScreenAssetDictionary : public AssetDictionary<ScreenIDObject*, ScreenBase>
{
public:
    using AssetDictionary::AssetDictionary;
};

class ScreenAssetLookup : public LookupObject<ScreenIDObject*, std::string>
{
public:
    UDictionary<ScreenIDObject*, std::string>& Dictionary() override { return m_LookupTable; }

    // The template of the id, loaded on first use; null with the error "Key not found in Lookup: " or
    // "Key failed to load in Lookup: " + the lookup's name + " " + the id's name.
    ScreenBase* Get(ScreenIDObject* screenID);
    // The same without logging; false and null when it cannot.
    bool TryGetValue(ScreenIDObject* screenID, ScreenBase*& screen);
    // Whether the table holds the id.
    bool Contains(const ScreenIDObject* screenID);
    // A routine that loads every entry not loaded yet, one per frame.
    Engine::Coroutine LoadAll();
    bool IsLoaded(const ScreenIDObject* screenID) const;

    // Registers the asset type "ScreenAssetLookup" and its table for asset files.
    static void RegisterType();

    ScreenAssetDictionary m_LookupTable;

private:
    ScreenBase* Load(ScreenIDObject* screenID);

    std::map<const ScreenIDObject*, Engine::WeakRef<ScreenBase>> m_Loaded;
};
