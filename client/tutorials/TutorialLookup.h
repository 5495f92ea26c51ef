#pragma once

// TutorialLookup: template name -> tutorial screen template (a prefab whose root holds a TutorialBase
// or a subclass). It holds at least "Default"; the other names are those tuning writes in
// "TutorialToUse".
//
//   {"type": "TutorialLookup", "fields": {"m_LookupTable": {"m_Keys": ["Default"],
//        "m_Values": [{"prefab": "ui/prefabs/Tutorials/Default"}]}}}

#include "core/LookupObject.h"
#include "core/UDictionary.h"

#include <string>

class TutorialBase;

class TutorialDictionary : public UDictionary<std::string, TutorialBase*>
{
public:
    using UDictionary::UDictionary;
};

class TutorialLookup : public LookupObject<std::string, TutorialBase*>
{
public:
    UDictionary<std::string, TutorialBase*>& Dictionary() override { return m_LookupTable; }

    // Registers the asset type "TutorialLookup" and its fields for asset files.
    static void RegisterType();

    TutorialDictionary m_LookupTable;
};
