/*
 * Takes and drops an exclusive flock on a file in the data folder. The open descriptor in m_File
 * is the lock: Acquire sets it on success, and Release, also run by the destructor, closes it. A
 * failed Acquire closes what it opened and leaves m_File at -1.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Marquee
{
DataFolderLock::~DataFolderLock()
{
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& detail)
{
    // A lock taken through an earlier open would make this object's own second flock fail as in
    // use.
    Release();
    detail.clear();
    const std::string path = (std::filesystem::path(folder) / FileName).string();
    // Opening an existing lock file changes nothing in it, so a refused process leaves it as it was.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
    {
        detail = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int locked = 0;
    do
        locked = ::flock(file, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        // Saved first, because pread and close may change errno.
        const int error = errno;
        if (error == EWOULDBLOCK)
        {
            char text[32] = {};
            const ssize_t size = ::pread(file, text, sizeof text - 1, 0);
            detail.assign(text, size > 0 ? static_cast<std::size_t>(size) : 0);
            while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\0'))
                detail.pop_back();
        }
        else
        {
            detail = path + ": " + std::strerror(error);
        }
        ::close(file);
        return error == EWOULDBLOCK ? Result::InUse : Result::Failed;
    }
    // The id only words a refused process's message; the lock holds without it.
    const std::string id = std::to_string(::getpid()) + "\n";
    // Emptied first, so that a shorter id leaves no old digits: "123\n" over "98765\n" would read
    // "123\n5\n".
    if (::ftruncate(file, 0) == 0)
    {
        const ssize_t written = ::pwrite(file, id.data(), id.size(), 0);
        (void)written;
    }
    m_File = file;
    return Result::Acquired;
}

void DataFolderLock::Release()
{
    if (m_File >= 0)
        ::close(m_File);
    m_File = -1;
}
} // namespace Marquee
