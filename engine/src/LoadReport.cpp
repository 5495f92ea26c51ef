/*
 * Thins out repeated load errors and tracks loads that run inside other loads, both through the
 * current RuntimeState. LoadErrors holds the last text and its count per key, while NestedLoads
 * and KeptLoads hold the depth and the ids of finished loads. NestedLoad objects must end in
 * reverse order of creation, as locals do, because each one treats the tail of KeptLoads as its
 * own.
 */
#include "LoadReport.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "RuntimeState.h"

namespace Engine::detail
{
namespace
{
// 1000 divides down to 1 and gives true, 20 stops at 2 and gives false; 0 also gives false.
bool IsPowerOfTen(std::uint64_t count)
{
    while (count >= 10 && count % 10 == 0)
    {
        count /= 10;
    }
    return count == 1;
}
} // namespace

void ReportLoadError(const std::string& key, const std::string& text)
{
    RuntimeState* state = CurrentStatePtr();
    if (state == nullptr)
    {
        Debug::LogError(text);
        return;
    }
    RuntimeState::RepeatedError& entry = state->LoadErrors[key];
    if (entry.Count == 0 || entry.Text != text)
    {
        entry.Text = text;
        entry.Count = 1;
        Debug::LogError(text);
        return;
    }
    ++entry.Count;
    if (IsPowerOfTen(entry.Count))
    {
        Debug::LogError(text + " (the same error " + std::to_string(entry.Count) + " times so far)");
    }
}

void ClearLoadError(const std::string& key)
{
    if (RuntimeState* state = CurrentStatePtr())
    {
        state->LoadErrors.erase(key);
    }
}

NestedLoad::NestedLoad(RuntimeState& state) : m_State(state), m_FirstInner(state.KeptLoads.size())
{
    // The depth is raised even for a refused load, since the destructor lowers it in either case.
    m_TooDeep = ++m_State.NestedLoads > ComponentRegistry::MaxNestedLoads;
}

NestedLoad::~NestedLoad()
{
    if (!m_Kept)
    {
        // Newest first: a later load may refer to an earlier one, never the other way round.
        while (m_State.KeptLoads.size() > m_FirstInner)
        {
            const InstanceID inner = m_State.KeptLoads.back();
            // Popped before the object is destroyed, so the list no longer names it while its
            // hooks run.
            m_State.KeptLoads.pop_back();
            DestroyImmediate(Object::FindObjectFromInstanceID(inner));
        }
    }
    // The outermost load has ended, so no enclosing load is left that could take these back.
    if (--m_State.NestedLoads == 0)
    {
        m_State.KeptLoads.clear();
    }
}

void NestedLoad::Keep(InstanceID loaded)
{
    m_Kept = true;
    m_State.KeptLoads.push_back(loaded);
}

std::string NestedLoad::TooDeepError(const std::string& fileLabel)
{
    return fileLabel + ": references load files one inside another deeper than the limit of " +
           std::to_string(ComponentRegistry::MaxNestedLoads) + " files";
}
} // namespace Engine::detail
