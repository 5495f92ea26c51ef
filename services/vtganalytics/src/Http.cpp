/*
 * Sends one JSON body with libcurl and blocks the calling thread until an answer, an error, the
 * time limit or the abort flag ends the transfer. PostJson has Gzip compress the body on request,
 * and curl polls the flag through Progress.
 */
#include "Http.h"

#include <curl/curl.h>
#include <zlib.h>

#include <mutex>

namespace CorvidLib
{
namespace
{
void GlobalInit()
{
    // Concurrent first posts must not both run curl_global_init; call_once makes the others wait
    // for it.
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool Gzip(const std::string& input, std::string& output)
{
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // can end the stream. Any other result makes the caller send the plain body.
    output.resize(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    // A smaller count than offered would make curl fail the transfer; with no callback curl would
    // write the answer to stdout.
    return size * count;
}

int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Nonzero makes curl stop with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<const std::atomic<bool>*>(abort)->load(std::memory_order_relaxed) ? 1 : 0;
}
} // namespace

HttpResult PostJson(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                    bool compress, double timeoutSeconds, const std::atomic<bool>& abort)
{
    GlobalInit();
    HttpResult result;
    std::string payload;
    bool compressed = false;
    if (compress)
        compressed = Gzip(body, payload);
    if (!compressed)
        payload = body;

    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        result.Error = "the HTTP client could not be made";
        return result;
    }
    curl_slist* list = nullptr;
    list = curl_slist_append(list, "Content-Type: application/json");
    if (compressed)
        list = curl_slist_append(list, "Content-Encoding: gzip");
    for (const std::string& header : headers)
        list = curl_slist_append(list, header.c_str());
    // 2.5 gives 2500 ms; zero, a negative value or NaN gives 10000.
    const long timeoutMs = timeoutSeconds > 0.0 ? static_cast<long>(timeoutSeconds * 1000.0) : 10000L;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the data, so payload must outlive the transfer. The
    // explicit size is needed because gzip data can contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // curl does not call Progress while this option has its default of 1.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    // Plain http only (the library posts only to http:// addresses); no redirects elsewhere.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
    {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.Status);
        // 204 counts as success; a 302 is not followed and becomes the error "HTTP 302".
        result.Ok = result.Status >= 200 && result.Status < 300;
        if (!result.Ok)
            result.Error = "HTTP " + std::to_string(result.Status);
    }
    else
    {
        result.Error = code == CURLE_OPERATION_TIMEDOUT    ? "no answer within the time limit"
                       : code == CURLE_ABORTED_BY_CALLBACK ? "abandoned at shutdown"
                                                           : curl_easy_strerror(code);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}
} // namespace CorvidLib
