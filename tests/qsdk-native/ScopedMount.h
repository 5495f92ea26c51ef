// Mounts for tests of storage faults, undone when the object goes: a folder made read-only by a
// read-only bind mount over itself, or a small tmpfs that a test can fill. The tests run as root, for
// whom a folder without write bits is still writable, so only a mount makes a folder that cannot be
// written, or a disk that is full.
//
//   ScopedMount readOnly;
//   std::string why;
//   if (!readOnly.BindReadOnly(folder, why))
//       GTEST_SKIP() << "no read-only folder can be made here: " << why;
//   ScopedMount disk;
//   disk.Tmpfs(folder, 512 * 1024, why);  FillDisk(folder);  ...  FreeDisk(folder);
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace TestMounts
{

class ScopedMount
{
public:
    ScopedMount() = default;
    ~ScopedMount();
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    // `folder` (which must exist) shown over itself read-only: what is in it stays readable. False, with
    // the reason, when this environment cannot mount.
    bool BindReadOnly(const std::filesystem::path& folder, std::string& why);
    // An empty tmpfs of `bytes` at `folder` (made when missing).
    bool Tmpfs(const std::filesystem::path& folder, std::size_t bytes, std::string& why);
    // Undoes the mount now (the destructor does it otherwise).
    void Unmount();

private:
    std::filesystem::path m_Folder;
};

// Writes the file "filler" in `folder` until its file system has no room left.
void FillDisk(const std::filesystem::path& folder);
// Removes the filler again.
void FreeDisk(const std::filesystem::path& folder);

} // namespace TestMounts
