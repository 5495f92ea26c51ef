#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace QSDKNative
{

FolderLock::~FolderLock()
{
    Release();
}

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string& owner)
{
    Release();
    owner.clear();
    m_Error = 0;
    const std::string path = (std::filesystem::path(folder) / "qsdk.lock").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        m_Error = errno;
        owner = std::strerror(m_Error);
        return Result::Failed;
    }
    int rc;
    do
    {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
    {
        const int error = errno;
        if (error == EWOULDBLOCK)
        {
            char text[32] = {};
            const ssize_t size = ::pread(fd, text, sizeof(text) - 1, 0);
            owner.assign(text, size > 0 ? static_cast<size_t>(size) : 0);
            while (!owner.empty() && (owner.back() == '\n' || owner.back() == '\0'))
                owner.pop_back();
        }
        else
        {
            m_Error = error;
            owner = std::strerror(error);
        }
        ::close(fd);
        return error == EWOULDBLOCK ? Result::InUse : Result::Failed;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    {
        // The id is only for the message of a refused start; the lock itself holds.
    }
    m_Fd = fd;
    return Result::Acquired;
}

void FolderLock::Release()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
}

} // namespace QSDKNative
