// The registry of string ids shared with the client. Safe from any thread. Id 0 stands for the empty
// text and is never registered; a text stays readable (at the same address) until its id is
// unregistered.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SpinLock.h"

namespace QSDKNative {

class StringRegistry {
public:
    int64_t Register(std::string_view text);
    // Answers "" for id 0 and null for an id that is not registered.
    const char* Find(int64_t id) const;
    // Reads and unregisters in one step (the receiver's side of the ownership rule): "" for id 0,
    // nullopt for an id that is not registered.
    std::optional<std::string> Take(int64_t id);
    // The same into `out`, whose old room goes to the freed slot for the next text: false (and `out`
    // unchanged) for an id that is not registered.
    bool TakeInto(int64_t id, std::string& out);
    // False for an id that is not registered (never was, or already unregistered): nothing changes.
    // Id 0 stands for the empty text and answers true.
    bool Unregister(int64_t id);
    int64_t LiveCount() const;
    void Clear();

private:
    // An id is (serial << 32) | slot index: the index finds the text at once, and the serial (bumped
    // each time the slot is used again) keeps every id ever handed out distinct. Slots live in a deque,
    // so a text does not move while others come and go.
    struct Slot {
        int64_t id = 0;
        uint32_t serial = 0;
        std::string text;
    };

    Slot* FindLocked(int64_t id);

    mutable SpinLock m_Mutex;
    std::deque<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
    int64_t m_Live = 0;
};

}
