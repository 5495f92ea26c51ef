#pragma once

// ScreenLookup: ids mapped directly to screens, with a base prefab; authoring data that no code of the
// game reads at run time (the layers use their ScreenAssetLookup).

#include "core/LookupObject.h"
#include "core/UDictionary.h"

#include "Engine/WeakRef.h"

class ScreenBase;
class ScreenIDObject;

class ScreenDictionary : public UDictionary<ScreenIDObject*, ScreenBase*>
{
public:
    using UDictionary::UDictionary;
};

class ScreenLookup : public LookupObject<ScreenIDObject*, ScreenBase*>
{
public:
    UDictionary<ScreenIDObject*, ScreenBase*>& Dictionary() override { return m_LookupTable; }
    Engine::Object* BasePrefab() const { return m_BasePrefab.Get(); }

    // Registers the asset type "ScreenLookup" and its fields for asset files.
    static void RegisterType();

    Engine::WeakRef<Engine::Object> m_BasePrefab;
    ScreenDictionary m_LookupTable;
};
