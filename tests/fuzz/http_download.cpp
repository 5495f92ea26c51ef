// A bundle download's network answer as the download worker handles it (Bundles/BundleResponse: the
// body as it arrives, the end of the transfer, the content hash, the unpack limits, the cache entry),
// without a connection: the target plays libcurl's part, reading the answer's head as libcurl reads it
// and handing the body over in pieces.
//
// The input: five bytes that say how the download goes, then the answer as a server sends it (status
// line, headers, a blank line, the body).
//   [0] the hash asked for: %3 == 0 the body's own content hash, 1 another one, 2 none (zero)
//   [1] how the transfer ends: %8 < 4 as libcurl judges the answer; 4 a reset connection, 5 a
//       timeout, 6 a failed send, 7 no connection at all; the failures come after (value / 8) / 31 of
//       the body
//   [2] the sizes of the body's pieces (a seed)
//   [3] the unpack limits: 0 the engine's defaults, else each member 2^(value % 20) bytes and the
//       bundle 1 to 4 times that
//   [4] the disk: %4 == 3 fills up after (value / 4) * 64 bytes of a file, else it has room
//
// What must hold: the download ends as a success whose bytes match the hash asked for and whose
// members keep the limits, or as a failure with a reason; the cache then holds the whole bundle under
// its entry, or nothing (a failure, a full disk), never a part of one.
#include "Bundles/BundleResponse.h"

#include "Engine/Bundles/Caching.h"
#include "Engine/Runtime.h"

#include <curl/curl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{
using Engine::AssetBundleDownload;
using Result = AssetBundleDownload::Result;

std::unique_ptr<Engine::Runtime> g_Runtime;

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "http_download: %s: %s\n", what, detail.c_str());
    std::abort();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// What libcurl makes of an answer: the status of its last head, the announced length, the body it
// hands over, and how the transfer ends when nothing else goes wrong.
struct Reading
{
    int Code = CURLE_OK;
    std::string Text;
    long Status = 0;
    std::uint64_t Announced = 0;
    std::string_view Body;
};

// Reads one head off the front of `answer`; false when there is no whole one.
bool ReadHead(std::string_view& answer, Reading& reading, bool& hasLength)
{
    const std::size_t end = answer.find("\n\r\n") != std::string_view::npos ? answer.find("\n\r\n") + 3
                            : answer.find("\n\n") != std::string_view::npos ? answer.find("\n\n") + 2
                                                                            : std::string_view::npos;
    if (end == std::string_view::npos)
        return false;
    std::string_view head = answer.substr(0, end);
    answer.remove_prefix(end);
    hasLength = false;
    bool first = true;
    while (!head.empty())
    {
        const std::size_t lineEnd = head.find('\n');
        const std::string_view line = Trim(head.substr(0, lineEnd));
        head.remove_prefix(lineEnd == std::string_view::npos ? head.size() : lineEnd + 1);
        if (first)
        {
            first = false;
            // "HTTP/1.1 200 OK": three digits after the version.
            const std::size_t space = line.find(' ');
            if (!StartsWithNoCase(line, "HTTP/") || space == std::string_view::npos ||
                line.size() < space + 4 || !std::isdigit(static_cast<unsigned char>(line[space + 1])) ||
                !std::isdigit(static_cast<unsigned char>(line[space + 2])) ||
                !std::isdigit(static_cast<unsigned char>(line[space + 3])))
            {
                reading.Code =
                    StartsWithNoCase(line, "HTTP/") ? CURLE_WEIRD_SERVER_REPLY : CURLE_UNSUPPORTED_PROTOCOL;
                reading.Text = reading.Code == CURLE_WEIRD_SERVER_REPLY
                                   ? "Invalid status line"
                                   : "Received HTTP/0.9 when not allowed";
                return true;
            }
            reading.Status = std::stol(std::string(line.substr(space + 1, 3)));
            continue;
        }
        if (!StartsWithNoCase(line, "content-length:"))
            continue;
        const std::string_view value = Trim(line.substr(15));
        std::uint64_t length = 0;
        bool valid = !value.empty() && value.size() <= 18;
        for (char c : value)
        {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                valid = false;
            else
                length = length * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (!valid || (hasLength && length != reading.Announced))
        {
            reading.Code = CURLE_WEIRD_SERVER_REPLY;
            reading.Text = "Invalid Content-Length: value";
            return true;
        }
        hasLength = true;
        reading.Announced = length;
    }
    return true;
}

Reading ReadAnswer(std::string_view answer)
{
    Reading reading;
    if (answer.empty())
    {
        reading.Code = CURLE_GOT_NOTHING;
        reading.Text = "Empty reply from server";
        return reading;
    }
    bool hasLength = false;
    // Interim answers (100 Continue, ...) are read past; the last head counts.
    do
    {
        reading.Announced = 0;
        if (!ReadHead(answer, reading, hasLength))
        {
            reading.Code = CURLE_PARTIAL_FILE;
            reading.Text = "Connection closed in the middle of the head";
            return reading;
        }
        if (reading.Code != CURLE_OK)
            return reading;
    } while (reading.Status >= 100 && reading.Status < 200 && reading.Status != 101);
    if (reading.Status == 204 || reading.Status == 304)
        return reading;
    if (hasLength && reading.Announced > Engine::detail::MaxBundleBytes)
    {
        reading.Code = CURLE_FILESIZE_EXCEEDED;
        reading.Text = "Maximum file size exceeded";
        return reading;
    }
    reading.Body = answer;
    if (hasLength && answer.size() > reading.Announced)
        reading.Body = answer.substr(0, static_cast<std::size_t>(reading.Announced));
    else if (hasLength && answer.size() < reading.Announced)
    {
        reading.Code = CURLE_PARTIAL_FILE;
        reading.Text =
            "end of response with " + std::to_string(reading.Announced - answer.size()) + " bytes missing";
    }
    return reading;
}

std::vector<std::filesystem::path> CacheFiles()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const std::filesystem::path root(Engine::Caching::GetCachePath());
    if (!std::filesystem::exists(root, error))
        return files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (!it->is_directory())
            files.push_back(it->path());
    return files;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Files may grow to this many bytes from now on. A write past the limit fails with EFBIG instead of
// ending the process, as a write to a full disk fails (the fuzzer's own handler of the signal is put
// back when the limit is lifted).
void SetFileSizeLimit(rlim_t bytes)
{
    static void (*s_Handler)(int) = SIG_DFL;
    if (bytes != RLIM_INFINITY)
        s_Handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
    if (bytes == RLIM_INFINITY)
        std::signal(SIGXFSZ, s_Handler);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Temporary folders in memory where the machine has it: a busy disk must not stall an input past
    // the fuzzer's time-out (the cache is written and emptied on every input).
    if (std::filesystem::is_directory("/dev/shm"))
        setenv("TMPDIR", "/dev/shm", 1);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("marquee-fuzz-http-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "package");
    Engine::RuntimeOptions options;
    options.PackagePath = (root / "package").string();
    options.DataPath = (root / "data").string();
    g_Runtime = std::make_unique<Engine::Runtime>(options);
    std::atexit(
        []
        {
            g_Runtime.reset();
            std::error_code error;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("marquee-fuzz-http-" + std::to_string(::getpid())),
                                        error);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::string_view answer(reinterpret_cast<const char*>(data) + 5, size - 5);
    Reading reading = ReadAnswer(answer);

    Engine::detail::DownloadJob job;
    job.Network = true;
    switch (data[0] % 3)
    {
    case 0:
        job.Hash = Engine::Hash128::OfContent(reading.Body);
        break;
    case 1:
        job.Hash = Engine::Hash128::OfContent("another bundle");
        break;
    default:
        break;
    }
    job.URL = "https://bundles.example/b/" + job.Hash.ToString();
    if (job.Hash.IsValid())
        job.CacheFile = Engine::Caching::GetCachedFilePath(job.URL, job.Hash);
    if (data[3] != 0)
    {
        job.Limits.MemberBytes = 1ull << (data[3] % 20);
        job.Limits.TotalBytes = job.Limits.MemberBytes * (1 + (data[3] / 20) % 4);
    }

    // The transport may fail part way, after some of the body or before any of it.
    std::string_view body = reading.Body;
    const int ending = data[1] % 8;
    if (ending >= 4)
    {
        const std::size_t cut = body.size() * std::min<std::size_t>(data[1] / 8, 31) / 31;
        static const struct
        {
            int Code;
            const char* Text;
        } failures[] = {{CURLE_RECV_ERROR, "Recv failure: Connection reset by peer"},
                        {CURLE_OPERATION_TIMEDOUT, ""},
                        {CURLE_SEND_ERROR, "Send failure: Broken pipe"},
                        {CURLE_COULDNT_CONNECT, "Failed to connect to bundles.example port 443"}};
        reading.Code = failures[ending - 4].Code;
        reading.Text = failures[ending - 4].Text;
        body = ending == 7 ? std::string_view() : body.substr(0, cut);
        if (ending == 7)
            reading.Status = 0;
    }

    // A full disk: the file size limit holds only while the answer is handled. Whether the bytes
    // check out is found first, outside it, so that a fault there is reported with its input saved.
    const bool diskFills = data[4] % 4 == 3;
    if (diskFills)
        (void)Engine::detail::CheckBundle(job, std::string(body));

    Engine::detail::BundleResponse response;
    std::string delivered;
    std::uint32_t seed = data[2] * 2654435761u + 1;
    if (diskFills)
        SetFileSizeLimit(static_cast<rlim_t>(data[4] / 4) * 64);
    for (std::size_t at = 0; at < body.size();)
    {
        seed = seed * 1103515245u + 12345u;
        const std::size_t piece =
            std::min<std::size_t>(body.size() - at, 1 + (seed >> 16) % (1u << (seed % 13)));
        if (!response.TakeBody(body.data() + at, piece))
            Fail("a piece was refused below the size limit", std::to_string(at));
        delivered.append(body.data() + at, piece);
        at += piece;
    }
    if (response.BodySize() != delivered.size())
        Fail("the body taken differs from the pieces given", std::to_string(response.BodySize()));
    Engine::detail::TransferEnd end;
    end.CurlCode = reading.Code;
    end.CurlText = reading.Text;
    end.Status = reading.Status;
    end.Announced = reading.Announced;
    const Engine::detail::BundleOutcome outcome = response.Finish(job, end);
    if (diskFills)
        SetFileSizeLimit(RLIM_INFINITY);

    const std::vector<std::filesystem::path> cached = CacheFiles();
    if (outcome.Result == Result::Success)
    {
        if (outcome.Archive == nullptr || !outcome.Error.empty())
            Fail("a success without its bundle", outcome.Error);
        if (end.CurlCode != CURLE_OK || end.Status >= 400)
            Fail("a failed transfer succeeded",
                 std::to_string(end.CurlCode) + " " + std::to_string(end.Status));
        if (job.Hash.IsValid() &&
            (Engine::Hash128::OfContent(delivered) != job.Hash || outcome.Archive->Hash != job.Hash))
            Fail("a success whose bytes do not match the hash", job.Hash.ToString());
        std::uint64_t total = 0;
        for (const auto& member : outcome.Archive->Members)
        {
            if (member.Bytes.size() > job.Limits.MemberBytes)
                Fail("a member past its limit", member.Path);
            total += member.Bytes.size();
        }
        if (total > job.Limits.TotalBytes || outcome.Archive->Members.empty())
            Fail("a bundle past its limit or empty", std::to_string(total));
        const bool stored = cached.size() == 1 && cached.front() == std::filesystem::path(job.CacheFile) &&
                            ReadFile(cached.front()) == delivered;
        if (job.Hash.IsValid() ? !(stored || (diskFills && cached.empty())) : !cached.empty())
            Fail("the cache does not hold the whole bundle or nothing",
                 cached.empty() ? std::string("nothing") : cached.front().string());
    }
    else
    {
        if (outcome.Result == Result::InProgress)
            Fail("the download did not end", "");
        if (outcome.Archive != nullptr || outcome.Error.find_first_not_of(" \t\r\n") == std::string::npos)
            Fail("a failure without its reason", outcome.Error);
        if (outcome.Result == Result::ProtocolError && end.Status < 400)
            Fail("a protocol error without an error status", outcome.Error);
        if (outcome.Result == Result::ConnectionError && end.CurlCode == CURLE_OK)
            Fail("a connection error of a whole transfer", outcome.Error);
        if (!cached.empty())
            Fail("a failed download left something in the cache", cached.front().string());
    }
    Engine::Caching::ClearCache();
    return 0;
}
