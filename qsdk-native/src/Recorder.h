// What the SDK was asked to do that tests read back (QSDKTest_GetRecords): metrics, toasts, posts,
// posted commands, engine moments, error reports and log lines. Safe from any thread. Each kind keeps
// only its newest entries (at most 10,000).
#pragma once

#include <mutex>
#include <string>

#include "Json.h"

namespace QSDKNative {

class Recorder {
public:
    Recorder();
    void Add(const std::string& kind, Json entry);
    // Records an engine moment; repeated HostUpdate moments are recorded once per run of them.
    void AddMoment(const std::string& name);
    Json Get(const std::string& kind) const;
    void Clear();

private:
    static constexpr size_t MaxEntriesPerKind = 10000;

    mutable std::mutex m_Mutex;
    Json m_Records;
};

}
