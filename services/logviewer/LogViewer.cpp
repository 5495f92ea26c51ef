/*
 * Holds the newest log lines in a bounded queue, together with a team id and a change list, behind
 * one mutex. Initialize sets the capacity, and until it is above zero Append drops what it is
 * given. Getters return copies made under the lock, so callers never hold a reference into shared
 * state.
 */
#include "Services/LogViewer.h"

#include <deque>
#include <mutex>

namespace Services
{
namespace
{
struct State
{
    std::mutex Lock;
    std::size_t Capacity = 0;
    std::deque<std::string> Lines;
    std::string TeamId;
    std::string ChangeList;
};

State& Viewer()
{
    static State s_State;
    return s_State;
}
} // namespace

void LogViewer::Initialize(std::size_t capacity)
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    state.Capacity = capacity;
    // Shrinking drops the oldest lines; a capacity of 0 empties the queue and turns logging off.
    while (state.Lines.size() > capacity)
        state.Lines.pop_front();
}

bool LogViewer::IsInitialized()
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    return state.Capacity > 0;
}

void LogViewer::Append(const std::string& type, const std::string& message)
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    if (state.Capacity == 0)
        return;
    state.Lines.push_back("[" + type + "] " + message);
    // One line was added to a queue within its capacity, so removing one restores the limit.
    if (state.Lines.size() > state.Capacity)
        state.Lines.pop_front();
}

void LogViewer::SetTeamId(const std::string& teamId)
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    state.TeamId = teamId;
}

void LogViewer::SetChangeList(const std::string& changeList)
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    state.ChangeList = changeList;
}

std::string LogViewer::TeamId()
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    return state.TeamId;
}

std::string LogViewer::ChangeList()
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    return state.ChangeList;
}

std::vector<std::string> LogViewer::LastLines(std::size_t count)
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    // With 5 lines and a count of 2, first is 3; a count above the size returns all lines.
    const std::size_t first = state.Lines.size() > count ? state.Lines.size() - count : 0;
    return {state.Lines.begin() + static_cast<std::ptrdiff_t>(first), state.Lines.end()};
}

void LogViewer::Reset()
{
    State& state = Viewer();
    std::lock_guard lock(state.Lock);
    // The fields are cleared one by one because a state holding a mutex cannot be assigned.
    state.Capacity = 0;
    state.Lines.clear();
    state.TeamId.clear();
    state.ChangeList.clear();
}
} // namespace Services
