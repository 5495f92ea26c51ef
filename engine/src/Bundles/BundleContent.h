#pragma once
// BundleContent: what a loaded AssetBundle holds: its archive and the objects loaded from it by
// member path. Engine-internal.

#include "BundleArchive.h"
#include "Engine/InstanceID.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine::detail
{
class BundleContent
{
public:
    struct Loaded
    {
        InstanceID Main;
        // Sub-assets made with the main object (a texture's sprite).
        std::vector<InstanceID> Subs;
    };

    std::shared_ptr<const BundleArchive> Archive;
    std::map<std::string, Loaded, std::less<>> Objects;
    // Members being read now: a reference back to one of them is a cycle.
    std::set<std::string, std::less<>> Reading;
};
} // namespace Engine::detail
