#pragma once
// BundleArchive: the members of a bundle's zip archive, read whole (safe on any thread).
// Engine-internal.

#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Bundles/Hash128.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::detail
{
struct BundleArchive
{
    struct Member
    {
        std::string Path;
        std::string Bytes;
    };
    std::vector<Member> Members;
    Hash128 Hash;

    const Member* Find(std::string_view path) const;
};

// Reads every member of the zip in `bytes`; false with the reason for a truncated or corrupt archive,
// one without members, or one that would unpack past the limits. Directory entries are skipped.
bool ReadBundleArchive(const std::string& bytes, const AssetBundle::UnpackLimits& limits, BundleArchive& out,
                       std::string& error);
} // namespace Engine::detail
