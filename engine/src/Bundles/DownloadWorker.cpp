#include "DownloadWorker.h"

#include "Engine/Debug.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine::detail
{
namespace
{
// A bundle larger than this is refused, so that a misbehaving server cannot exhaust memory.
constexpr std::uint64_t MaxBundleBytes = 256ull * 1024 * 1024;

void InitCurlOnce()
{
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

// False with the system's reason ("No such file or directory") when the file cannot be read whole.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& reason)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in.good() && !in.eof())
    {
        reason = errno != 0 ? std::strerror(errno) : "cannot be read";
        return false;
    }
    out = buffer.str();
    return true;
}

// Why a transfer failed, in words a user reads first, with libcurl's own text after them.
std::string TransferFailureText(int code, const char* curlText, std::uint64_t received,
                                std::uint64_t announced)
{
    const std::string detail = curlText[0] != '\0'
                                   ? std::string(curlText)
                                   : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    std::string reason;
    switch (code)
    {
    case CURLE_PARTIAL_FILE:
        reason = announced > 0 ? "The body was cut short: " + std::to_string(received) + " of " +
                                     std::to_string(announced) + " bytes received"
                               : "The body was cut short after " + std::to_string(received) + " bytes";
        break;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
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

// Writes the cache entry through a temporary file, so that a reader never sees half of one.
bool WriteCacheEntry(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), error);
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
} // namespace

struct DownloadWorker::Transfer
{
    std::shared_ptr<DownloadJob> Job;
    CURL* Easy = nullptr;
    std::string Body;
    char ErrorText[CURL_ERROR_SIZE] = {};
    DownloadWorker* Owner = nullptr;
    bool TooLarge = false;
};

DownloadWorker::DownloadWorker()
{
    InitCurlOnce();
    m_Multi = curl_multi_init();
    m_Thread = std::thread([this] { Run(); });
}

DownloadWorker::~DownloadWorker()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    m_Thread.join();
    for (std::unique_ptr<Transfer>& transfer : m_Transfers)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), transfer->Easy);
        curl_easy_cleanup(transfer->Easy);
    }
    m_Transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

void DownloadWorker::Submit(std::shared_ptr<DownloadJob> job)
{
    {
        std::lock_guard lock(m_Mutex);
        job->InFlight = true;
        ++m_Running;
        if (job->Background)
            ++m_RunningBackground;
        m_Incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

void DownloadWorker::Cancel(const std::shared_ptr<DownloadJob>& job)
{
    {
        std::lock_guard lock(m_Mutex);
        if (job->Done || job->Cancelled)
            return;
        job->Cancelled = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

void DownloadWorker::SetBackground(const std::shared_ptr<DownloadJob>& job, bool background)
{
    std::lock_guard lock(m_Mutex);
    if (job->Background == background)
        return;
    job->Background = background;
    if (job->InFlight)
        m_RunningBackground += background ? 1 : -1;
    // A wait for foreground jobs may now have one to wait for, or none left.
    m_Changed.notify_all();
}

int DownloadWorker::RunningCount(bool includeBackground)
{
    std::lock_guard lock(m_Mutex);
    return includeBackground ? m_Running : m_Running - m_RunningBackground;
}

std::uint64_t DownloadWorker::NewsCount()
{
    std::lock_guard lock(m_Mutex);
    return m_News;
}

bool DownloadWorker::WaitForNews(std::uint64_t seen, double maxRealSeconds, bool includeBackground)
{
    std::unique_lock lock(m_Mutex);
    const auto running = [&] { return includeBackground ? m_Running : m_Running - m_RunningBackground; };
    if (m_News > seen)
        return true;
    if (running() == 0)
        return false;
    return m_Changed.wait_for(lock, std::chrono::duration<double>(maxRealSeconds),
                              [&] { return m_News > seen || running() == 0; }) &&
           m_News > seen;
}

void DownloadWorker::Notify()
{
    ++m_News;
    m_Changed.notify_all();
}

void DownloadWorker::Complete(DownloadJob& job, AssetBundleDownload::Result result, std::string error,
                              std::shared_ptr<const BundleArchive> archive)
{
    std::lock_guard lock(m_Mutex);
    if (!job.Cancelled)
    {
        job.Result = result;
        job.Error = std::move(error);
        job.Archive = std::move(archive);
        job.Done = true;
    }
    if (job.InFlight)
    {
        job.InFlight = false;
        --m_Running;
        if (job.Background)
            --m_RunningBackground;
    }
    Notify();
}

AssetBundleDownload::Result DownloadWorker::Check(const DownloadJob& job, const std::string& bytes,
                                                  std::string& error,
                                                  std::shared_ptr<const BundleArchive>& archive)
{
    if (job.Hash.IsValid())
    {
        const Hash128 actual = Hash128::OfContent(bytes);
        if (actual != job.Hash)
        {
            error = "The asset bundle does not match its content hash: expected " + job.Hash.ToString() +
                    ", received " + actual.ToString();
            return AssetBundleDownload::Result::DataProcessingError;
        }
    }
    auto opened = std::make_shared<BundleArchive>();
    std::string reason;
    if (!ReadBundleArchive(bytes, job.Limits, *opened, reason))
    {
        error = "The asset bundle cannot be loaded: " + reason;
        return AssetBundleDownload::Result::DataProcessingError;
    }
    archive = std::move(opened);
    return AssetBundleDownload::Result::Success;
}

bool DownloadWorker::ReadFileJob(DownloadJob& job)
{
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(job.FilePath, bytes, reason))
    {
        if (job.TryCacheFirst)
            return false;
        Complete(job, AssetBundleDownload::Result::ConnectionError,
                 "Cannot read file: " + job.FilePath + ": " + reason, nullptr);
        return true;
    }
    std::string error;
    std::shared_ptr<const BundleArchive> archive;
    const AssetBundleDownload::Result result = Check(job, bytes, error, archive);
    if (job.TryCacheFirst)
    {
        if (result != AssetBundleDownload::Result::Success)
        {
            // A damaged cache entry is dropped and fetched again.
            std::error_code ignored;
            std::filesystem::remove(job.FilePath, ignored);
            Debug::LogWarning("Asset bundle cache entry " + job.FilePath +
                              " is damaged and is fetched again: " + error);
            return false;
        }
        std::lock_guard lock(m_Mutex);
        job.FromCache = true;
    }
    {
        std::lock_guard lock(m_Mutex);
        job.Received = job.Total = bytes.size();
    }
    Complete(job, result, std::move(error), std::move(archive));
    return true;
}

void DownloadWorker::StartTransfers(std::vector<std::shared_ptr<DownloadJob>>& incoming)
{
    for (std::shared_ptr<DownloadJob>& job : incoming)
    {
        bool cancelled = false;
        {
            std::lock_guard lock(m_Mutex);
            cancelled = job->Cancelled;
        }
        if (cancelled)
        {
            Complete(*job, AssetBundleDownload::Result::ConnectionError, "Request aborted", nullptr);
            continue;
        }
        if (!job->FilePath.empty() && ReadFileJob(*job))
            continue;

        auto transfer = std::make_unique<Transfer>();
        transfer->Job = job;
        transfer->Owner = this;
        CURL* easy = curl_easy_init();
        transfer->Easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, job->URL.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBundleBytes));
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION,
            +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t
            {
                auto* self = static_cast<Transfer*>(user);
                const std::size_t bytes = size * count;
                if (self->Body.size() + bytes > MaxBundleBytes)
                {
                    self->TooLarge = true;
                    return 0;
                }
                self->Body.append(data, bytes);
                return bytes;
            });
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(
            easy, CURLOPT_XFERINFOFUNCTION,
            +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int
            {
                auto* self = static_cast<Transfer*>(user);
                std::lock_guard lock(self->Owner->m_Mutex);
                DownloadJob& owned = *self->Job;
                if (owned.Cancelled)
                    return 1;
                const auto received = static_cast<std::uint64_t>(now);
                const auto announced = static_cast<std::uint64_t>(total);
                if (received != owned.Received || announced != owned.Total)
                {
                    owned.Received = received;
                    owned.Total = announced;
                    self->Owner->Notify();
                }
                return 0;
            });
        curl_multi_add_handle(static_cast<CURLM*>(m_Multi), easy);
        m_Transfers.push_back(std::move(transfer));
    }
    incoming.clear();
}

void DownloadWorker::FinishTransfer(Transfer& transfer, int curlCode)
{
    DownloadJob& job = *transfer.Job;
    long status = 0;
    curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
    {
        std::lock_guard lock(m_Mutex);
        job.ResponseCode = status;
    }
    if (curlCode != CURLE_OK)
    {
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const std::uint64_t received = transfer.Body.size();
        const std::uint64_t announced = length > 0 ? static_cast<std::uint64_t>(length) : 0;
        std::string text = transfer.TooLarge
                               ? std::string("The asset bundle is larger than the engine accepts")
                               : TransferFailureText(curlCode, transfer.ErrorText, received, announced);
        Complete(job, AssetBundleDownload::Result::ConnectionError, std::move(text), nullptr);
        return;
    }
    if (status >= 400)
    {
        Complete(job, AssetBundleDownload::Result::ProtocolError, StatusText(status), nullptr);
        return;
    }
    std::string error;
    std::shared_ptr<const BundleArchive> archive;
    const AssetBundleDownload::Result result = Check(job, transfer.Body, error, archive);
    if (result == AssetBundleDownload::Result::Success && !job.CacheFile.empty() &&
        !WriteCacheEntry(job.CacheFile, transfer.Body))
    {
        Debug::LogWarning("Asset bundle " + job.URL + " could not be stored in the cache at " +
                          job.CacheFile);
    }
    transfer.Body.clear();
    Complete(job, result, std::move(error), std::move(archive));
}

void DownloadWorker::Run()
{
    auto* multi = static_cast<CURLM*>(m_Multi);
    std::vector<std::shared_ptr<DownloadJob>> incoming;
    for (;;)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop)
                return;
            incoming.assign(m_Incoming.begin(), m_Incoming.end());
            m_Incoming.clear();
        }
        StartTransfers(incoming);

        // Cancelled transfers leave at once.
        for (auto it = m_Transfers.begin(); it != m_Transfers.end();)
        {
            bool cancelled = false;
            {
                std::lock_guard lock(m_Mutex);
                cancelled = (*it)->Job->Cancelled;
            }
            if (!cancelled)
            {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi, (*it)->Easy);
            curl_easy_cleanup((*it)->Easy);
            Complete(*(*it)->Job, AssetBundleDownload::Result::ConnectionError, "Request aborted", nullptr);
            it = m_Transfers.erase(it);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            const int code = message->data.result;
            for (auto it = m_Transfers.begin(); it != m_Transfers.end(); ++it)
            {
                if ((*it)->Easy != easy)
                    continue;
                curl_multi_remove_handle(multi, easy);
                FinishTransfer(**it, code);
                curl_easy_cleanup(easy);
                m_Transfers.erase(it);
                break;
            }
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}
} // namespace Engine::detail
