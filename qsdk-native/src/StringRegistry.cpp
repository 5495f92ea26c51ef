#include "StringRegistry.h"

namespace QSDKNative {

StringRegistry::Slot* StringRegistry::FindLocked(int64_t id)
{
    if (id <= 0)
        return nullptr;
    const auto index = static_cast<uint64_t>(id) & 0xFFFFFFFFu;
    if (index >= m_Slots.size())
        return nullptr;
    Slot& slot = m_Slots[index];
    return slot.id == id ? &slot : nullptr;
}

int64_t StringRegistry::Register(std::string_view text)
{
    if (text.empty())
        return 0;
    std::lock_guard lock(m_Mutex);
    uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.serial = (slot.serial + 1) & 0x7FFFFFFFu;
    if (slot.serial == 0)
        slot.serial = 1;
    slot.id = static_cast<int64_t>((static_cast<uint64_t>(slot.serial) << 32) | index);
    slot.text.assign(text);
    ++m_Live;
    return slot.id;
}

const char* StringRegistry::Find(int64_t id) const
{
    if (id == 0)
        return "";
    std::lock_guard lock(m_Mutex);
    const Slot* slot = const_cast<StringRegistry*>(this)->FindLocked(id);
    return slot == nullptr ? nullptr : slot->text.c_str();
}

std::optional<std::string> StringRegistry::Take(int64_t id)
{
    std::string text;
    if (!TakeInto(id, text))
        return std::nullopt;
    return text;
}

bool StringRegistry::TakeInto(int64_t id, std::string& out)
{
    if (id == 0) {
        out.clear();
        return true;
    }
    std::lock_guard lock(m_Mutex);
    Slot* slot = FindLocked(id);
    if (slot == nullptr)
        return false;
    out.swap(slot->text);
    slot->text.clear();
    slot->id = 0;
    m_Free.push_back(static_cast<uint32_t>(static_cast<uint64_t>(id) & 0xFFFFFFFFu));
    --m_Live;
    return true;
}

bool StringRegistry::Unregister(int64_t id)
{
    if (id == 0)
        return true;
    std::lock_guard lock(m_Mutex);
    Slot* slot = FindLocked(id);
    if (slot == nullptr)
        return false;
    slot->text.clear();
    slot->id = 0;
    m_Free.push_back(static_cast<uint32_t>(static_cast<uint64_t>(id) & 0xFFFFFFFFu));
    --m_Live;
    return true;
}

int64_t StringRegistry::LiveCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Live;
}

void StringRegistry::Clear()
{
    std::lock_guard lock(m_Mutex);
    // Serials stay, so that ids handed out before never match again.
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slot& slot = m_Slots[i];
        if (slot.id != 0)
            m_Free.push_back(static_cast<uint32_t>(i));
        slot.id = 0;
        slot.text = std::string();
    }
    m_Live = 0;
}

}
