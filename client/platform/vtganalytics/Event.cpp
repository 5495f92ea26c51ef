/*
 * Passes event handles to the native library and clears each one as it is given up, so that it is
 * recorded once. On the main thread record goes straight to the library; on another thread it
 * queues the handle in shared storage under a lock. RecordHandedOver drains that queue and must
 * run on the main thread, either from record itself or from a caller such as the frame update.
 */
#include "platform/vtganalytics/Event.h"

#include "platform/vtganalytics/Plugin.h"

#include "Engine/MainThread.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace VTGAnalytics
{
namespace
{
// Events given up on a thread other than the main one, recorded later on the main thread.
struct HandedOver
{
    std::mutex Lock;
    std::vector<std::uint64_t> Handles;
    // Lets the main thread see that the queue is empty without taking the lock. It is written only
    // while Lock is held.
    std::atomic<bool> Any{false};
};

HandedOver& GetHandedOver()
{
    static HandedOver s_HandedOver;
    return s_HandedOver;
}

void HandOver(std::uint64_t handle)
{
    HandedOver& handedOver = GetHandedOver();
    std::lock_guard lock(handedOver.Lock);
    handedOver.Handles.push_back(handle);
    handedOver.Any.store(true, std::memory_order_release);
}

void RecordNow(std::uint64_t handle)
{
    Plugin::corvid_recordEvent(handle);
    Plugin::checkErrors();
}
} // namespace

Event::Event(std::uint64_t objectId) : _objectId(objectId)
{
    Plugin::checkErrors();
}

// The source is left with 0, so its destructor records nothing.
Event::Event(Event&& other) noexcept : _objectId(std::exchange(other._objectId, 0)) {}

Event& Event::operator=(Event&& other) noexcept
{
    // Without this test a self-assignment would record the event and leave it empty.
    if (this != &other)
    {
        record();
        _objectId = std::exchange(other._objectId, 0);
    }
    return *this;
}

Event::~Event()
{
    record();
}

Event& Event::addParameter(const char* name, std::int32_t value)
{
    if (_objectId != 0)
    {
        Plugin::corvid_addEventIntParameter(_objectId, name, value);
        Plugin::checkErrors();
    }
    return *this;
}

Event& Event::addParameter(const char* name, const char* value)
{
    if (_objectId != 0)
    {
        Plugin::corvid_addEventStringParameter(_objectId, name, value);
        Plugin::checkErrors();
    }
    return *this;
}

Event& Event::addTransaction(const std::string& type, const std::string& name, std::int64_t delta,
                             std::int64_t balance)
{
    if (_objectId != 0)
    {
        Plugin::corvid_addEventTransaction(_objectId, type.c_str(), name.c_str(), delta, balance);
        Plugin::checkErrors();
    }
    return *this;
}

Event& Event::addProgression(const std::string& targetName, std::int32_t currentProgress,
                             std::int32_t maxProgress, std::int32_t delta)
{
    if (_objectId != 0)
    {
        Plugin::corvid_addEventProgression(_objectId, targetName.c_str(), currentProgress, maxProgress,
                                           delta);
        Plugin::checkErrors();
    }
    return *this;
}

void Event::record()
{
    if (_objectId == 0)
        return;
    // Cleared before the handle is passed on, so the destructor after an explicit record finds 0
    // and returns.
    const std::uint64_t handle = std::exchange(_objectId, 0);
    if (!Engine::IsMainThread())
    {
        HandOver(handle);
        return;
    }
    RecordHandedOver();
    RecordNow(handle);
}

void Event::RecordHandedOver()
{
    HandedOver& handedOver = GetHandedOver();
    if (!handedOver.Any.load(std::memory_order_acquire))
        return;
    std::vector<std::uint64_t> handles;
    {
        std::lock_guard lock(handedOver.Lock);
        handles.swap(handedOver.Handles);
        // Reset in the same locked section as the swap, so an event queued afterwards sets the
        // flag again and is not missed. The library calls follow with the lock released, and other
        // threads can queue meanwhile.
        handedOver.Any.store(false, std::memory_order_release);
    }
    for (std::uint64_t handle : handles)
        RecordNow(handle);
}
} // namespace VTGAnalytics
