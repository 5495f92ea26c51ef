#include "StringRegistry.h"

namespace QSDKNative {

int64_t StringRegistry::Register(std::string_view text)
{
    if (text.empty())
        return 0;
    const int64_t id = m_NextId.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(m_Mutex);
    m_Texts.emplace(id, std::string(text));
    return id;
}

const char* StringRegistry::Find(int64_t id) const
{
    if (id == 0)
        return "";
    std::lock_guard lock(m_Mutex);
    // Elements of an unordered_map keep their address across rehashing, so the pointer stays valid
    // until this id is unregistered.
    const auto found = m_Texts.find(id);
    return found == m_Texts.end() ? nullptr : found->second.c_str();
}

std::optional<std::string> StringRegistry::Take(int64_t id)
{
    if (id == 0)
        return std::string();
    std::lock_guard lock(m_Mutex);
    const auto found = m_Texts.find(id);
    if (found == m_Texts.end())
        return std::nullopt;
    std::string text = std::move(found->second);
    m_Texts.erase(found);
    return text;
}

void StringRegistry::Unregister(int64_t id)
{
    if (id == 0)
        return;
    std::lock_guard lock(m_Mutex);
    m_Texts.erase(id);
}

int64_t StringRegistry::LiveCount() const
{
    std::lock_guard lock(m_Mutex);
    return static_cast<int64_t>(m_Texts.size());
}

void StringRegistry::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Texts.clear();
}

}
