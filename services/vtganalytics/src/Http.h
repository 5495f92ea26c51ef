#pragma once

// One HTTP POST of the library, on the calling thread (the worker's): a JSON body, gzip-compressed on
// request, with a time limit and an abort flag checked while it runs.

#include <atomic>
#include <string>
#include <vector>

namespace CorvidLib
{
struct HttpResult
{
    long Status = 0;   // the HTTP status, 0 without an answer
    bool Ok = false;   // a 2xx answer
    std::string Error; // why there was no 2xx answer
};

HttpResult PostJson(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                    bool compress, double timeoutSeconds, const std::atomic<bool>& abort);
} // namespace CorvidLib
