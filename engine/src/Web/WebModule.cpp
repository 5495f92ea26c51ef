/*
 * Runs HTTP GET transfers with libcurl, one worker thread per transfer. Start fills a FetchJob and
 * launches Run, the curl callbacks write into that job, and Run sets Done as its last write to it.
 * From then on OnEndOfFrame can collect and join the thread. m_Mutex guards the worker list and
 * the running count, while cancellation passes through an atomic flag that the progress callback
 * polls. The WebRequests functions at the end forward to the module's settings and counters.
 */
#include "WebModule.h"

#include "Engine/Web/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine::Web
{
namespace detail
{
namespace
{
void GlobalInit()
{
    // The function-local static makes curl's global setup run once per process, even if several
    // threads arrive together.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<FetchJob*>(user);
    const size_t bytes = size * count;
    // Claiming the bytes as consumed keeps the transfer going when the caller only wants the
    // status.
    if (!job->KeepBody)
        return bytes;
    // A body of exactly MaxBody bytes still fits. Returning fewer bytes than offered makes curl
    // abort with a write error, and Run keeps the message set here.
    if (job->Body.size() + bytes > job->MaxBody)
    {
        job->Error = "Body larger than " + std::to_string(job->MaxBody) + " bytes";
        return 0;
    }
    job->Body.append(data, bytes);
    return bytes;
}

// Keeps the last status line ("HTTP/1.1 404 Not Found") for the error text.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<FetchJob*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0)
    {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        job->StatusLine = line;
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero result makes curl abort the transfer, which is how Cancelled takes effect in
    // mid-flight.
    return static_cast<FetchJob*>(user)->Cancelled.load() ? 1 : 0;
}
} // namespace

WebModule::~WebModule()
{
    std::vector<Worker> workers;
    {
        std::lock_guard lock(m_Mutex);
        // The list is taken out under the lock but joined without it, because Run needs m_Mutex to
        // finish and would otherwise deadlock with the join.
        workers.swap(m_Workers);
    }
    // Every job is flagged before the first join, so the transfers wind down side by side and not
    // one after another.
    for (Worker& worker : workers)
        worker.Job->Cancelled = true;
    for (Worker& worker : workers)
        if (worker.Thread.joinable())
            worker.Thread.join();
}

WebModule& WebModule::Get()
{
    return RuntimeModule::Get<WebModule>();
}

WebModule* WebModule::Find()
{
    return RuntimeModule::Find<WebModule>();
}

std::shared_ptr<FetchJob> WebModule::Start(const std::string& url, bool keepBody)
{
    GlobalInit();
    auto job = std::make_shared<FetchJob>();
    job->URL = url;
    // The first route whose origin is a prefix of the link wins, so the order of registration
    // matters. With origin "abc" and target "xy", "abcdef" becomes "xydef". An empty origin is
    // skipped, as it would match every link.
    for (const auto& [origin, target] : Routes)
    {
        if (!origin.empty() && url.rfind(origin, 0) == 0)
        {
            job->URL = target + url.substr(origin.size());
            break;
        }
    }
    job->KeepBody = keepBody;
    job->MaxBody = MaxBody;
    // Seconds become milliseconds, at least 1, because curl reads 0 as no time limit: 0.0001 s
    // rounds to 0 and is raised to 1.
    job->TimeoutMs = std::max(1L, static_cast<long>(std::lround(Timeout * 1000.0)));
    // Holding the lock across the launch keeps a fast worker from lowering m_Running before its
    // entry is in m_Workers. The lambda's own copy of the pointer keeps the job alive if the
    // caller drops it.
    std::lock_guard lock(m_Mutex);
    ++m_Running;
    m_Workers.push_back({job, std::thread([this, job] { Run(*job); })});
    return job;
}

void WebModule::Cancel(const std::shared_ptr<FetchJob>& job)
{
    if (job != nullptr)
        job->Cancelled = true;
}

void WebModule::Run(FetchJob& job)
{
    CURL* easy = curl_easy_init();
    CURLcode code = CURLE_FAILED_INIT;
    char errorText[CURL_ERROR_SIZE] = {0};
    if (easy != nullptr)
    {
        curl_easy_setopt(easy, CURLOPT_URL, job.URL.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.TimeoutMs);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
        // Curl calls the progress function only when NOPROGRESS is off, so cancelling depends on
        // this line.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
        code = curl_easy_perform(easy);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job.Status);
        curl_easy_cleanup(easy);
    }
    // An HTTP error such as 404 still counts as CURLE_OK here, with the code in Status. Only a
    // failed transfer sets NetworkError, and its partial body is dropped.
    if (code != CURLE_OK)
    {
        job.NetworkError = true;
        if (job.Error.empty())
            job.Error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        job.Body.clear();
    }
    {
        std::lock_guard lock(m_Mutex);
        // Done comes after all the other fields, so whoever sees it true can read the results
        // without the lock.
        job.Done = true;
        --m_Running;
    }
    m_Changed.notify_all();
}

int WebModule::RunningCount()
{
    std::lock_guard lock(m_Mutex);
    return m_Running;
}

bool WebModule::WaitForWorker(double maxRealSeconds)
{
    std::unique_lock lock(m_Mutex);
    if (m_Running == 0)
        return false;
    const int running = m_Running;
    // True means the count fell below its value at entry, for example from 3 to 2; false means
    // time ran out.
    return m_Changed.wait_for(lock, std::chrono::duration<double>(maxRealSeconds),
                              [&] { return m_Running < running; });
}

void WebModule::OnEndOfFrame()
{
    std::vector<Worker> finished;
    {
        std::lock_guard lock(m_Mutex);
        // Unfinished workers move to the front and finished ones to the tail, which is then moved
        // out and joined without the lock. A thread must be joined before its Worker is destroyed,
        // or std::terminate is called.
        auto it =
            std::partition(m_Workers.begin(), m_Workers.end(), [](const Worker& w) { return !w.Job->Done; });
        std::move(it, m_Workers.end(), std::back_inserter(finished));
        m_Workers.erase(it, m_Workers.end());
    }
    for (Worker& worker : finished)
        worker.Thread.join();
}
} // namespace detail

void WebRequests::SetTimeout(double realSeconds)
{
    // Zero, negative and NaN values all fail the comparison and restore 30 seconds. Start copies
    // the limit into each job, so a change affects later requests only.
    detail::WebModule::Get().Timeout = realSeconds > 0.0 ? realSeconds : 30.0;
}
double WebRequests::GetTimeout()
{
    return detail::WebModule::Get().Timeout;
}
void WebRequests::SetMaxBodyBytes(std::size_t bytes)
{
    detail::WebModule::Get().MaxBody = bytes;
}
std::size_t WebRequests::GetMaxBodyBytes()
{
    return detail::WebModule::Get().MaxBody;
}
void WebRequests::RouteOrigin(std::string origin, std::string target)
{
    detail::WebModule::Get().Routes.emplace_back(std::move(origin), std::move(target));
}
int WebRequests::RunningCount()
{
    detail::WebModule* module = detail::WebModule::Find();
    return module == nullptr ? 0 : module->RunningCount();
}
bool WebRequests::WaitForWorker(double maxRealSeconds)
{
    detail::WebModule* module = detail::WebModule::Find();
    return module != nullptr && module->WaitForWorker(maxRealSeconds);
}
} // namespace Engine::Web
