#pragma once

// The library's queue of recorded events in SQLite: one row per event, its wire body as JSON text and
// whether the collector has acknowledged it. A file path keeps the queue across processes; an empty
// path keeps it in memory for the process. Safe from any thread (one lock).

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace CorvidLib
{
class Store
{
public:
    struct Counts
    {
        std::int64_t Stored = 0;
        std::int64_t Sent = 0;
    };

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // Opens (and makes) the store; false with the reason when it cannot.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return m_Path; }

    // Appends the bodies in one transaction; false (and nothing appended) with the reason on failure.
    bool Append(const std::vector<std::string>& bodies, std::string& error);
    // The oldest events not yet acknowledged, at most `limit`, as (row id, body).
    std::vector<std::pair<std::int64_t, std::string>> Unsent(std::size_t limit, std::string& error);
    bool MarkSent(const std::vector<std::int64_t>& ids, std::string& error);
    Counts GetCounts();

private:
    bool Execute(const char* sql, std::string& error);

    mutable std::mutex m_Lock;
    sqlite3* m_Db = nullptr;
    std::string m_Path;
};
} // namespace CorvidLib
