#pragma once
// LoadReport: what loads of files (resources, bundle members) tell the log. Engine-internal.
//
// A caller that asks again each frame for a file that fails would write the same error line every
// frame; so an error line is logged the first time it comes for a key (the file), and the same text
// again for that key is only counted: the count is logged at 10, 100, 1000, ... A different text, or
// a load that succeeds in between, starts over.
//
// Loads nest (a reference loads the file it names); NestedLoad counts how deep, so that a chain of
// files referring onwards is refused past ComponentRegistry::MaxNestedLoads instead of running the
// stack out.
//
// A data asset is known by its path before its fields are read (so that assets naming each other
// resolve), so a file loaded while it is read may keep a reference to it. When the asset's file is
// then refused, every load completed inside its own is taken back with it (destroyed, so the next ask
// reads the file anew): nothing loaded is left holding a half-read object.

#include "Engine/InstanceID.h"

#include <cstddef>
#include <string>

namespace Engine::detail
{
struct RuntimeState;

void ReportLoadError(const std::string& key, const std::string& text);
// The load of this key succeeded (or found nothing): a later error is logged anew.
void ClearLoadError(const std::string& key);

class NestedLoad
{
public:
    explicit NestedLoad(RuntimeState& state);
    // A load that was not kept takes back every load kept inside it.
    ~NestedLoad();
    NestedLoad(const NestedLoad&) = delete;
    NestedLoad& operator=(const NestedLoad&) = delete;

    // True when this load lies deeper than ComponentRegistry::MaxNestedLoads.
    bool TooDeep() const { return m_TooDeep; }
    // The load succeeded with this object (an asset, a template's root): it stays, unless a load that
    // encloses this one is refused.
    void Keep(InstanceID loaded);
    // The error text of a load refused for depth, for the file of this label.
    static std::string TooDeepError(const std::string& fileLabel);

private:
    RuntimeState& m_State;
    bool m_TooDeep = false;
    bool m_Kept = false;
    // Where this load's inner loads begin in RuntimeState::KeptLoads.
    std::size_t m_FirstInner = 0;
};
} // namespace Engine::detail
