/*
 * Wraps Linux mount calls so that one object holds at most one mount, whose folder m_Folder names;
 * an empty m_Folder means there is none. Both mounting methods drop the earlier mount first, and
 * the destructor drops the last. The disk filler keeps no state: its two functions share only a
 * file name.
 */
#include "ScopedMount.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace TestMounts
{

ScopedMount::~ScopedMount()
{
    Unmount();
}

// A lazy detach, so files still open below the folder don't make it fail as busy.
void ScopedMount::Unmount()
{
    if (m_Folder.empty())
        return;
    ::umount2(m_Folder.c_str(), MNT_DETACH);
    m_Folder.clear();
}

bool ScopedMount::BindReadOnly(const std::filesystem::path& folder, std::string& why)
{
    Unmount();
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
    {
        why = std::string("mount --bind: ") + std::strerror(errno);
        return false;
    }
    // Recorded before the remount, so that a failure there can still take the writable bind away.
    m_Folder = folder;
    // Linux ignores the read-only flag while creating a bind, hence this second call.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    {
        // Read errno before Unmount, whose own system call may overwrite it.
        why = std::string("mount -o remount,bind,ro: ") + std::strerror(errno);
        Unmount();
        return false;
    }
    return true;
}

bool ScopedMount::Tmpfs(const std::filesystem::path& folder, std::size_t bytes, std::string& why)
{
    Unmount();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
    {
        why = std::string("mount -t tmpfs: ") + std::strerror(errno);
        return false;
    }
    m_Folder = folder;
    return true;
}

void FillDisk(const std::filesystem::path& folder)
{
    const std::string path = (folder / "filler").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // Large blocks first, then small ones, so that not even a page is left.
    for (const std::size_t block :
         {std::size_t{64 * 1024}, std::size_t{4096}, std::size_t{512}, std::size_t{1}})
    {
        // A short write or an error ends this block size and passes on to the next smaller one.
        const std::vector<char> zeros(block, 0);
        while (::write(fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size()))
        {
        }
    }
    ::fsync(fd);
    ::close(fd);
}

void FreeDisk(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::remove(folder / "filler", ignored);
}

} // namespace TestMounts
