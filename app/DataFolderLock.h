#pragma once

// DataFolderLock: one marquee process at a time on a data folder. The lock is the file
// "marquee.lock" in the folder, held locked (flock) for as long as the object lives and naming the
// holder's process id; the system lets go of it when the process ends, however it ends. A process
// that finds it held must write nothing into the folder: the saved team and the preferences there
// belong to the holder.
//
//   Marquee::DataFolderLock lock;
//   std::string detail;
//   if (lock.Acquire(dataFolder, detail) == Marquee::DataFolderLock::Result::InUse)
//       ... refuse the folder; `detail` is the holder's process id (may be empty)

#include <string>

namespace Marquee
{
class DataFolderLock
{
public:
    enum class Result
    {
        Acquired,
        // Another process holds it; nothing was written.
        InUse,
        // The lock file cannot be made or locked (a read-only folder, a file system without locks);
        // `detail` says why.
        Failed,
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* FileName = "marquee.lock";

    // Takes the lock of an existing folder.
    Result Acquire(const std::string& folder, std::string& detail);
    void Release();

private:
    int m_File = -1;
};
} // namespace Marquee
