/*
 * Runs downloads on one background thread and publishes their results through the fields of each
 * DownloadJob. Submit and Cancel only change shared state under m_Mutex and wake the thread; Run
 * picks the jobs up, serves files and cache entries in ReadFileJob, and drives the rest through
 * curl. Jobs that finish, fail or are cancelled while the thread runs pass through Complete, which
 * settles the counters and raises the news count that WaitForNews sleeps on. m_Transfers has no
 * lock, because only the worker thread touches it until the destructor has joined that thread.
 */
#include "DownloadWorker.h"

#include "BundleResponse.h"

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
// curl's global setup must come before its other calls; the function-local static runs it once per
// process, even if two workers are built at the same time.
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
} // namespace

// Ties a curl handle to its job and its body. curl keeps raw pointers to this object and to
// ErrorText, so it lives behind a unique_ptr and must not move while the handle exists.
struct DownloadWorker::Transfer
{
    std::shared_ptr<DownloadJob> Job;
    CURL* Easy = nullptr;
    BundleResponse Response;
    char ErrorText[CURL_ERROR_SIZE] = {};
    DownloadWorker* Owner = nullptr;
};

DownloadWorker::DownloadWorker()
{
    InitCurlOnce();
    m_Multi = curl_multi_init();
    // Started last, as Run uses m_Multi from its first pass.
    m_Thread = std::thread([this] { Run(); });
}

// The thread is joined before the handles are freed, since it may be inside a curl call. Jobs
// still queued or in transfer are dropped without Complete, so their Done stays false.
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

// The job is counted here rather than when the thread picks it up, so that a WaitForNews right
// after Submit already finds it running.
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

// Only sets a flag: the curl handle belongs to the worker thread, which removes it. A job that is
// done keeps its result.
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
    // A job that is not in flight is in neither counter; Submit reads the flag when it counts the
    // job.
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
    // The wait also ends when the last counted job goes away, which SetBackground can cause
    // without news; the second test then yields false. With seen at 5 and the count moving to 6,
    // the result is true.
    return m_Changed.wait_for(lock, std::chrono::duration<double>(maxRealSeconds),
                              [&] { return m_News > seen || running() == 0; }) &&
           m_News > seen;
}

// The caller must hold m_Mutex; taking it here again would deadlock, as both callers already have
// it.
void DownloadWorker::Notify()
{
    ++m_News;
    m_Changed.notify_all();
}

// Takes m_Mutex itself, so it must be called without the lock. A cancelled job keeps its Result
// and Done untouched, yet still leaves the counters and raises the news, so waiters wake.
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
    BundleOutcome outcome = CheckBundle(job, bytes);
    if (job.TryCacheFirst)
    {
        if (outcome.Result != AssetBundleDownload::Result::Success)
        {
            // A damaged cache entry is dropped and fetched again.
            std::error_code ignored;
            std::filesystem::remove(job.FilePath, ignored);
            Debug::LogWarning("Asset bundle cache entry " + job.FilePath +
                              " is damaged and is fetched again: " + outcome.Error);
            return false;
        }
        std::lock_guard lock(m_Mutex);
        job.FromCache = true;
    }
    {
        // Each lock ends with its block, because Complete locks the same mutex, which is not
        // recursive.
        std::lock_guard lock(m_Mutex);
        job.Received = job.Total = bytes.size();
    }
    Complete(job, outcome.Result, std::move(outcome.Error), std::move(outcome.Archive));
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
        // A plain file job ends here either way; only a cache attempt returns false and falls
        // through to the network.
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
        // Lets curl stop early when the announced length is too big; TakeBody catches bodies that
        // grow past the limit unannounced.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBundleBytes));
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION,
            +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t
            {
                auto* self = static_cast<Transfer*>(user);
                const std::size_t bytes = size * count;
                // A count other than the one offered makes curl abort the transfer.
                return self->Response.TakeBody(data, bytes) ? bytes : 0;
            });
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(
            easy, CURLOPT_XFERINFOFUNCTION,
            +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int
            {
                auto* self = static_cast<Transfer*>(user);
                // curl calls this from within curl_multi_perform, which Run therefore calls
                // without holding m_Mutex.
                std::lock_guard lock(self->Owner->m_Mutex);
                DownloadJob& owned = *self->Job;
                if (owned.Cancelled)
                    return 1;
                const auto received = static_cast<std::uint64_t>(now);
                const auto announced = static_cast<std::uint64_t>(total);
                // curl calls this often even without movement; only a change counts as news, or
                // waiters would wake for nothing.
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
    TransferEnd end;
    end.CurlCode = curlCode;
    end.CurlText = transfer.ErrorText;
    curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &end.Status);
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl reports -1 for an unknown length, which becomes 0 here.
    end.Announced = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    {
        std::lock_guard lock(m_Mutex);
        job.ResponseCode = end.Status;
    }
    BundleOutcome outcome = transfer.Response.Finish(job, end);
    Complete(job, outcome.Result, std::move(outcome.Error), std::move(outcome.Archive));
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
            // The batch is taken under the lock and worked on without it, so Submit is not held up
            // by file reads.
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
            // Copied first, because the message does not outlive curl_multi_remove_handle.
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
        // Sleeps until a socket is ready, a curl timer is due, one second passes or
        // curl_multi_wakeup is called; without the wakeup a new job could wait for up to that
        // second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}
} // namespace Engine::detail
