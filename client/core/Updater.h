#pragma once

// Updater: the one engine Update that ticks every registered Updateable, so that hundreds of small
// world objects cost one engine callback a frame. A process-wide service:
//
//   Updater::Instance()->RegisterForUpdate(this);     // first ticked in the next frame
//   Updater::Instance()->DeregisterForUpdate(this);   // taken out at the end of the next tick
//
// A tick: the registration queue joins the end of the active list; the active list is walked in
// order (a destroyed object is queued for removal without being called, an object whose game
// object is inactive is skipped and stays, every other object's OnUpdate runs; an exception from
// it is written to the engine log and the walk goes on); then the removal queue takes away, per
// entry, the first matching entry of the active list.
//
// Registration checks only the registration queue: an object already in the active list that
// registers again is ticked once per entry each frame, and each deregistration takes one entry
// away. A tick allocates nothing while the lists stay within their reserved room.

#include "vantor/Singleton.h"

#include "Engine/InstanceID.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <vector>

class Updateable;

class Updater final : public Vantor::Singleton<Updater>
{
public:
    Updater();

    void RegisterForUpdate(Updateable* object);
    void DeregisterForUpdate(Updateable* object);

    // Entries of the active list (an object registered twice counts twice).
    std::size_t GetActiveCount() const { return m_UpdateObjects.size(); }

    // One tick; the engine's Update calls it once per frame.
    void Tick();

protected:
    void Update() override { Tick(); }

private:
    // The object with its id: a destroyed object's memory may be gone by the time the walk reaches
    // its entry, so liveness is asked of the engine by id (through the weak reference, which keeps the
    // object's slot once found), never of the pointer.
    struct Entry
    {
        Updateable* m_Object = nullptr;
        Engine::InstanceID m_ID;
        Engine::WeakRef<Updateable> m_Live;
    };

    static constexpr std::size_t InitialCapacity = 512;

    std::vector<Entry> m_UpdateObjects;
    std::vector<Entry> m_DeregUpdateObjects;
    std::vector<Entry> m_RegUpdateObjects;
};
