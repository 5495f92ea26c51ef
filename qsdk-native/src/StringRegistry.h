// The registry of string ids shared with the client. Safe from any thread. Id 0 stands for the empty
// text and is never registered; a text stays readable until its id is unregistered.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace QSDKNative {

class StringRegistry {
public:
    int64_t Register(std::string_view text);
    // Answers "" for id 0 and null for an id that is not registered.
    const char* Find(int64_t id) const;
    // Reads and unregisters in one step (the receiver's side of the ownership rule): "" for id 0,
    // nullopt for an id that is not registered.
    std::optional<std::string> Take(int64_t id);
    void Unregister(int64_t id);
    int64_t LiveCount() const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::unordered_map<int64_t, std::string> m_Texts;
    std::atomic<int64_t> m_NextId{1};
};

}
