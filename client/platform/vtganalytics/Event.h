#pragma once

// VTGAnalytics::Event: one event of the analytics library under construction, made by a factory of
// VTGAnalytics::Corvid, filled by chained adders and recorded once.
//
//   VTGAnalytics::Corvid::newEvent("StationUpgraded", "bar2", 1)
//       .addParameter("level", 4)
//       .addParameter("premium", "false")
//       .addTransaction("currency", "Regular", -1500, 3200)
//       .record();
//
// The library owns the event until record hands it back; a recorded event (handle 0) ignores every
// adder and a second record. An Event owns its handle: it moves and never copies, and an event
// that was built but never recorded is recorded when its owner destroys it. Calls reach the library
// from the main thread only: an event recorded or destroyed on another thread is handed to the main
// thread and recorded there at the next frame (by the performance collector) or at the next record
// made on the main thread. Every call is followed by Plugin::checkErrors.

#include <cstdint>
#include <string>

namespace VTGAnalytics
{
class Event
{
public:
    // No event (a handle of 0).
    Event() = default;
    // Takes the library's handle, then checks for errors.
    explicit Event(std::uint64_t objectId);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept;
    // Records the event this one held before taking the other's.
    Event& operator=(Event&& other) noexcept;
    ~Event();

    Event& addParameter(const char* name, std::int32_t value);
    Event& addParameter(const std::string& name, std::int32_t value)
    {
        return addParameter(name.c_str(), value);
    }
    Event& addParameter(const char* name, const char* value);
    Event& addParameter(const char* name, const std::string& value)
    {
        return addParameter(name, value.c_str());
    }
    Event& addParameter(const std::string& name, const char* value)
    {
        return addParameter(name.c_str(), value);
    }
    Event& addParameter(const std::string& name, const std::string& value)
    {
        return addParameter(name.c_str(), value.c_str());
    }
    // A resource change: type ("currency"), name ("Premium"), the change and the balance after it.
    Event& addTransaction(const std::string& type, const std::string& name, std::int64_t delta,
                          std::int64_t balance);
    Event& addProgression(const std::string& targetName, std::int32_t currentProgress,
                          std::int32_t maxProgress, std::int32_t delta);
    // Hands the event to the library once; the handle becomes 0.
    void record();

    // The library's handle; 0 once recorded, or for no event.
    std::uint64_t ObjectId() const { return _objectId; }
    bool IsRecorded() const { return _objectId == 0; }

    // Records, on the main thread, the events handed over from other threads (see above).
    static void RecordHandedOver();

private:
    std::uint64_t _objectId = 0;
};
} // namespace VTGAnalytics
