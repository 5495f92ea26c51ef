#pragma once
// BundleResponse: what the download worker makes of one network answer once libcurl has read it: the
// body as it arrives (refused past MaxBundleBytes), then, at the end of the transfer, the result: the
// transfer's failure in plain words, an HTTP error status, or the body checked against the job's
// content hash and unpack limits, and stored in the cache once it checks out. The worker feeds it what
// libcurl hands over (body pieces, the transfer's code and text, the status, the announced length);
// nothing in it needs a connection. Engine-internal.

#include "BundleArchive.h"
#include "DownloadWorker.h"
#include "Engine/Bundles/AssetBundleDownload.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine::detail
{
// A bundle larger than this is refused, so that a misbehaving server cannot exhaust memory.
inline constexpr std::uint64_t MaxBundleBytes = 256ull * 1024 * 1024;

// What a download ends with: Success with the opened archive, or a failure with its reason.
struct BundleOutcome
{
    AssetBundleDownload::Result Result = AssetBundleDownload::Result::InProgress;
    std::string Error;
    std::shared_ptr<const BundleArchive> Archive;
};

// How a transfer ended, as libcurl reports it.
struct TransferEnd
{
    // A CURLcode; CURLE_OK (0) for a transfer that ran to its end.
    int CurlCode = 0;
    // libcurl's error text of the transfer; may be empty.
    std::string CurlText;
    // The HTTP status of the last answer, 0 when none arrived.
    long Status = 0;
    // The body length the answer announced, 0 when it announced none.
    std::uint64_t Announced = 0;
};

// Checks bytes against the job's content hash (a zero hash checks nothing) and opens them within
// the job's unpack limits.
BundleOutcome CheckBundle(const DownloadJob& job, const std::string& bytes);

// Writes a cache entry through a temporary file beside it, so that a reader never sees half of one;
// false when it cannot be written whole, and then nothing of it is left behind.
bool WriteCacheEntry(const std::string& path, const std::string& bytes);

class BundleResponse
{
public:
    // Takes the next piece of the body; false (nothing taken) when the body would grow past
    // MaxBundleBytes, and the transfer is to stop.
    bool TakeBody(const char* data, std::size_t size);
    std::uint64_t BodySize() const { return m_Body.size(); }

    // The end of the transfer: a failed transfer, an HTTP error status (400 and above), or the body
    // checked, and on success stored in the job's cache entry (when it names one; a write that fails
    // is logged and the bundle still succeeds). The body is released.
    BundleOutcome Finish(const DownloadJob& job, const TransferEnd& end);

private:
    std::string m_Body;
    bool m_TooLarge = false;
};
} // namespace Engine::detail
