// Ownership of a data folder by one process at a time: an exclusive OS file lock (flock) on the file
// "qsdk.lock" in the folder, held from Acquire until Release or the end of the process. The lock file
// holds the owner's process id, so that a refused start can name the owner.
//
// A forked child shares the parent's lock (the same open file); Release only closes this side and never
// unlocks explicitly, so a child that ends never frees a folder its parent still owns.
#pragma once

#include <string>

namespace QSDKNative
{

class FolderLock
{
public:
    enum class Result
    {
        Acquired,
        // Another process owns the folder; `owner` holds its process id when known.
        InUse,
        // The lock file cannot be made (e.g. the folder is read-only); `owner` holds the reason.
        Failed,
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Never waits.
    Result Acquire(const std::string& folder, std::string& owner);
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }
    // The system's error number of the last Acquire that failed (0 otherwise).
    int LastError() const { return m_Error; }

private:
    int m_Fd = -1;
    int m_Error = 0;
};

} // namespace QSDKNative
