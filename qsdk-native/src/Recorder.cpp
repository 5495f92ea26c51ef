#include "Recorder.h"

namespace QSDKNative {

Recorder::Recorder()
{
    Clear();
}

void Recorder::Add(const std::string& kind, Json entry)
{
    std::lock_guard lock(m_Mutex);
    Json& list = m_Records[kind];
    // Bounded so that a long session (a command per customer served) cannot grow without limit; the
    // older half goes at once so that trimming stays cheap.
    if (list.size() >= MaxEntriesPerKind)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(MaxEntriesPerKind / 2));
    list.push_back(std::move(entry));
}

void Recorder::AddMoment(const std::string& name)
{
    std::lock_guard lock(m_Mutex);
    Json& list = m_Records["moments"];
    if (name == "HostUpdate" && !list.empty() && list.back() == name)
        return;
    if (list.size() >= MaxEntriesPerKind)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(MaxEntriesPerKind / 2));
    list.push_back(name);
}

Json Recorder::Get(const std::string& kind) const
{
    std::lock_guard lock(m_Mutex);
    const auto found = m_Records.find(kind);
    return found == m_Records.end() ? Json() : *found;
}

void Recorder::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Records = Json::object();
    for (const char* kind : {"metrics", "toasts", "posts", "moments", "errors", "logs", "posted"})
        m_Records[kind] = Json::array();
}

}
