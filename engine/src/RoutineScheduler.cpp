/*
 * Runs coroutine frames on behalf of behaviours. Launch registers a frame and runs it to its first
 * wait, Step resumes it and records what it waits on, and RunPass resumes those that Ready lets
 * through, once in the middle of a frame and once at its end. Routines keeps the walking order and
 * holds finished entries until a pass has ended, while RoutinesByID holds only those that still
 * count as running. Stop and Finish end a routine together with the child it awaits.
 */
#include "RoutineScheduler.h"

#include "Engine/AsyncOperation.h"
#include "Engine/Behaviour.h"
#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "RuntimeState.h"

#include <algorithm>

namespace Engine::detail
{
namespace
{
void Finish(RuntimeState& state, const std::shared_ptr<Routine>& routine)
{
    // Destroying the frame runs the destructors of its locals, which may call back into Stop.
    // Finished is set before that, so a second entry returns here and the frame is destroyed once.
    if (routine->Finished)
    {
        return;
    }
    routine->Finished = true;
    if (routine->Handle)
    {
        routine->Handle.destroy();
        routine->Handle = {};
    }
    // With the id gone, a parent waiting on this routine finds it ended. The entry in Routines
    // stays until RunPass sweeps it.
    state.RoutinesByID.erase(routine->ID);
    if (routine->NestedChild != 0)
    {
        RoutineScheduler::Stop(state, routine->NestedChild);
    }
}

// Asks only for a live Behaviour on a game object that is active in the hierarchy. Whether the
// behaviour itself is enabled plays no part.
bool OwnerAlive(const Routine& routine)
{
    auto* owner = dynamic_cast<Behaviour*>(Object::FindObjectFromInstanceID(routine.Owner));
    return owner != nullptr && owner->GetGameObject() != nullptr &&
           owner->GetGameObject()->GetActiveInHierarchy();
}

// Resumes the routine once and files what it waits on next.
void Step(RuntimeState& state, const std::shared_ptr<Routine>& routine)
{
    // While this is set, Stop only leaves a request, because a coroutine frame must not be
    // destroyed while it is executing.
    routine->Running = true;
    routine->NestedChild = 0;
    // Clears the previous wait so that it can't be taken for the new one.
    routine->Handle.promise().m_Wait = {};
    routine->Handle.resume();
    routine->Running = false;
    if (routine->StopRequested)
    {
        Finish(state, routine);
        return;
    }
    CoroutinePromise& promise = routine->Handle.promise();
    // A routine that threw has its exception logged and then ends like one that ran to its end.
    if (routine->Handle.done())
    {
        if (promise.m_Failure)
        {
            Debug::LogException(promise.m_Failure);
        }
        Finish(state, routine);
        return;
    }
    routine->SuspendFrame = state.Time.FrameCount;
    routine->SuspendPass = state.RoutinePass;
    if (auto* seconds = std::get_if<RoutineWait::Seconds>(&promise.m_Wait.Kind))
    {
        // Measured on the scaled clock: a 0.5 second wait begun at Time 2.0 is due at 2.5, and
        // never comes due while the time scale is 0. RealSeconds uses Realtime instead.
        routine->WakeTime = state.Time.Time + seconds->Duration;
    }
    else if (auto* real = std::get_if<RoutineWait::RealSeconds>(&promise.m_Wait.Kind))
    {
        routine->WakeTime = state.Time.Realtime + real->Duration;
    }
    else if (auto* child = std::get_if<RoutineWait::Child>(&promise.m_Wait.Kind))
    {
        // Copied out first, because Launch runs the child at once and the child may stop this
        // routine, destroying the promise that child points into.
        const std::coroutine_handle<CoroutinePromise> handle = child->Handle;
        const std::uint64_t childID = RoutineScheduler::Launch(state, routine->Owner, handle);
        if (!routine->Finished)
        {
            routine->NestedChild = childID;
            // The wait now names the child's id, which Ready watches until it disappears. If the
            // child already finished inside Launch, the id is gone and the parent goes on in the
            // next frame.
            routine->Handle.promise().m_Wait.Kind = RoutineWait::Routine{RoutineHandle(childID)};
        }
        else
        {
            // This routine was stopped while its child ran for the first time. NestedChild was
            // still 0 then, so Finish could not reach the child and it is stopped here.
            RoutineScheduler::Stop(state, childID);
        }
    }
}

bool Ready(RuntimeState& state, const Routine& routine, bool endOfFrame)
{
    const RoutineWait& wait = routine.Handle.promise().m_Wait;
    if (endOfFrame)
    {
        // A wait filed in pass 7, the middle pass of a frame, wakes in pass 8 at that frame's end.
        // One filed during pass 8 has to wait for pass 10.
        return std::holds_alternative<RoutineWait::EndOfFrame>(wait.Kind) &&
               routine.SuspendPass < state.RoutinePass;
    }
    // Every other wait lasts at least until the next frame, even one of zero seconds.
    if (std::holds_alternative<RoutineWait::EndOfFrame>(wait.Kind) ||
        routine.SuspendFrame >= state.Time.FrameCount)
    {
        return false;
    }
    return std::visit(
        [&](const auto& kind) -> bool
        {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, RoutineWait::Seconds>)
            {
                // A small tolerance absorbs the rounding of summed float deltas.
                return state.Time.Time + 1e-5 >= routine.WakeTime;
            }
            else if constexpr (std::is_same_v<K, RoutineWait::RealSeconds>)
            {
                return state.Time.Realtime + 1e-5 >= routine.WakeTime;
            }
            else if constexpr (std::is_same_v<K, RoutineWait::Until>)
            {
                bool value = false;
                try
                {
                    value = kind.Predicate ? kind.Predicate() : true;
                }
                catch (...)
                {
                    Debug::LogException(std::current_exception());
                    // Chosen so that the return below gives true with or without Invert: a
                    // predicate that throws ends the wait instead of throwing again each frame.
                    value = !kind.Invert;
                }
                return kind.Invert ? !value : value;
            }
            else if constexpr (std::is_same_v<K, RoutineWait::Operation>)
            {
                return kind.Target == nullptr || kind.Target->IsDone();
            }
            else if constexpr (std::is_same_v<K, RoutineWait::Routine>)
            {
                return !RoutineScheduler::IsRunning(state, kind.Target.GetID());
            }
            else
            {
                return true;
            }
        },
        wait.Kind);
}
} // namespace

std::uint64_t RoutineScheduler::Launch(RuntimeState& state, InstanceID owner,
                                       std::coroutine_handle<CoroutinePromise> handle)
{
    auto routine = std::make_shared<Routine>();
    routine->ID = state.NextRoutineID++;
    routine->Owner = owner;
    routine->Handle = handle;
    // Registered before the first step, so code run by that step can already find and stop this
    // routine by its id.
    state.Routines.push_back(routine);
    state.RoutinesByID.emplace(routine->ID, routine);
    Step(state, routine);
    return routine->ID;
}

void RoutineScheduler::Stop(RuntimeState& state, std::uint64_t id)
{
    auto it = state.RoutinesByID.find(id);
    if (it == state.RoutinesByID.end())
    {
        return;
    }
    // Holds its own reference, because Finish erases the map entry that it points to.
    std::shared_ptr<Routine> routine = it->second;
    if (routine->Running)
    {
        // It is on the stack: it ends when it next suspends.
        routine->StopRequested = true;
        // IsRunning answers false from now on, although the body still runs up to its next
        // suspension.
        state.RoutinesByID.erase(it);
        return;
    }
    Finish(state, routine);
}

void RoutineScheduler::StopAllOf(RuntimeState& state, InstanceID owner)
{
    // Ids are gathered first because Stop erases from the map being walked. Stopping a parent may
    // also end a child on the list, whose id is then simply not found.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, routine] : state.RoutinesByID)
    {
        if (routine->Owner == owner)
        {
            ids.push_back(id);
        }
    }
    for (std::uint64_t id : ids)
    {
        Stop(state, id);
    }
}

bool RoutineScheduler::IsRunning(RuntimeState& state, std::uint64_t id)
{
    return state.RoutinesByID.count(id) != 0;
}

void RoutineScheduler::RunPass(RuntimeState& state, bool endOfFrame)
{
    ++state.RoutinePass;
    // By index up to the count at the start: routines started during the pass are appended and
    // wait for the next one; finished ones are only removed after the walk.
    const std::size_t count = state.Routines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Routine& routine = *state.Routines[i];
        if (routine.Finished || routine.StopRequested || !Ready(state, routine, endOfFrame))
        {
            continue;
        }
        // A reference of its own, since Step may launch routines and make the vector move its
        // elements.
        std::shared_ptr<Routine> held = state.Routines[i];
        // Checked only once the wait is over. A routine whose owner is inactive for a while and
        // active again by then is not ended here.
        if (!OwnerAlive(*held))
        {
            Finish(state, held);
            continue;
        }
        Step(state, held);
    }
    state.Routines.erase(std::remove_if(state.Routines.begin(), state.Routines.end(),
                                        [](const std::shared_ptr<Routine>& r) { return r->Finished; }),
                         state.Routines.end());
}

void RoutineScheduler::StopEverything(RuntimeState& state)
{
    // Walks a copy, because destructors run by Finish may change the list. A routine that is
    // executing is passed over, as its frame can't be destroyed under it.
    const std::vector<std::shared_ptr<Routine>> routines = state.Routines;
    for (const std::shared_ptr<Routine>& routine : routines)
    {
        if (!routine->Running)
        {
            Finish(state, routine);
        }
    }
    state.Routines.clear();
    state.RoutinesByID.clear();
}
} // namespace Engine::detail
