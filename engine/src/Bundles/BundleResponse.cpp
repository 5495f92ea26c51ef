/*
 * Turns the end of a transfer, or the bytes of a local file, into one BundleOutcome. TakeBody
 * gathers the pieces in m_Body, and Finish then judges in a fixed order: the curl code, the HTTP
 * status, and last the content through CheckBundle. Only a body that gets through these steps is
 * handed to WriteCacheEntry, so an error page or a broken archive is not cached.
 */
#include "BundleResponse.h"

#include "Engine/Debug.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>

namespace Engine::detail
{
namespace
{
// Why a transfer failed, in words a user reads first, with libcurl's own text after them.
std::string TransferFailureText(int code, const std::string& curlText, std::uint64_t received,
                                std::uint64_t announced)
{
    // curl_easy_strerror gives a general text for the code, so detail is filled even when the
    // transfer left no text of its own.
    const std::string detail =
        !curlText.empty() ? curlText : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    std::string reason;
    switch (code)
    {
    case CURLE_PARTIAL_FILE:
        // With 1000 of 4096 bytes the text reads "The body was cut short: 1000 of 4096 bytes
        // received"; without an announced length only the received count is given.
        reason = announced > 0 ? "The body was cut short: " + std::to_string(received) + " of " +
                                     std::to_string(announced) + " bytes received"
                               : "The body was cut short after " + std::to_string(received) + " bytes";
        break;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // Both codes cover several causes; a reset is told apart only by the word in curl's text.
        reason =
            detail.find("reset") != std::string::npos ? "The connection was reset" : "The connection failed";
        break;
    case CURLE_GOT_NOTHING:
        reason = "The server closed the connection without an answer";
        break;
    case CURLE_COULDNT_CONNECT:
        reason = "Cannot connect to the server";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        reason = "Cannot find the server";
        break;
    case CURLE_OPERATION_TIMEDOUT:
        reason = "The transfer timed out";
        break;
    default:
        return detail;
    }
    return reason + " (" + detail + ")";
}

std::string StatusText(long code)
{
    switch (code)
    {
    case 400:
        return "HTTP/1.1 400 Bad Request";
    case 401:
        return "HTTP/1.1 401 Unauthorized";
    case 403:
        return "HTTP/1.1 403 Forbidden";
    case 404:
        return "HTTP/1.1 404 Not Found";
    case 500:
        return "HTTP/1.1 500 Internal Server Error";
    case 502:
        return "HTTP/1.1 502 Bad Gateway";
    case 503:
        return "HTTP/1.1 503 Service Unavailable";
    default:
        return "HTTP/1.1 " + std::to_string(code);
    }
}
} // namespace

// The hash is compared before the archive is read, so bytes that differ from what was asked for do
// not reach ReadBundleArchive. Both failures share DataProcessingError and differ in the error
// text.
BundleOutcome CheckBundle(const DownloadJob& job, const std::string& bytes)
{
    BundleOutcome outcome;
    outcome.Result = AssetBundleDownload::Result::DataProcessingError;
    if (job.Hash.IsValid())
    {
        const Hash128 actual = Hash128::OfContent(bytes);
        if (actual != job.Hash)
        {
            outcome.Error = "The asset bundle does not match its content hash: expected " +
                            job.Hash.ToString() + ", received " + actual.ToString();
            return outcome;
        }
    }
    auto opened = std::make_shared<BundleArchive>();
    std::string reason;
    if (!ReadBundleArchive(bytes, job.Limits, *opened, reason))
    {
        outcome.Error = "The asset bundle cannot be loaded: " + reason;
        return outcome;
    }
    outcome.Result = AssetBundleDownload::Result::Success;
    outcome.Archive = std::move(opened);
    return outcome;
}

bool WriteCacheEntry(const std::string& path, const std::string& bytes)
{
    // The filesystem calls that take this report through it instead of throwing. A folder that
    // cannot be made shows up when the file below fails to open.
    std::error_code error;
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), error);
    const std::filesystem::path temporary = target.string() + ".part";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // What the stream still holds reaches the file at the close: a full disk may show only there.
        out.close();
        // The failure state is sticky, so this one test covers both the write and the close.
        written = !out.fail();
    }
    if (written)
        std::filesystem::rename(temporary, target, error);
    if (!written || error)
    {
        // This reuses error; the return value no longer depends on it.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool BundleResponse::TakeBody(const char* data, std::size_t size)
{
    // The whole piece is refused, not just its excess. A body of exactly MaxBundleBytes still
    // passes; one byte more sets the flag that Finish reads.
    if (m_Body.size() + size > MaxBundleBytes)
    {
        m_TooLarge = true;
        return false;
    }
    m_Body.append(data, size);
    return true;
}

BundleOutcome BundleResponse::Finish(const DownloadJob& job, const TransferEnd& end)
{
    BundleOutcome outcome;
    if (end.CurlCode != CURLE_OK)
    {
        outcome.Result = AssetBundleDownload::Result::ConnectionError;
        // A refusal in TakeBody reaches curl as a write error, whose own text would not name the
        // cause, so the flag is asked first.
        outcome.Error = m_TooLarge
                            ? std::string("The asset bundle is larger than the engine accepts")
                            : TransferFailureText(end.CurlCode, end.CurlText, m_Body.size(), end.Announced);
    }
    else if (end.Status >= 400)
    {
        outcome.Result = AssetBundleDownload::Result::ProtocolError;
        outcome.Error = StatusText(end.Status);
    }
    else
    {
        outcome = CheckBundle(job, m_Body);
        if (outcome.Result == AssetBundleDownload::Result::Success && !job.CacheFile.empty() &&
            !WriteCacheEntry(job.CacheFile, m_Body))
        {
            Debug::LogWarning("Asset bundle " + job.URL + " could not be stored in the cache at " +
                              job.CacheFile);
        }
    }
    m_Body.clear();
    return outcome;
}
} // namespace Engine::detail
