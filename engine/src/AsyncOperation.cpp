/*
 * Runs completion callbacks once: those registered early wait in a list until Complete, while
 * later ones run at once inside OnCompleted, where an exception reaches the caller.
 */
#include "Engine/AsyncOperation.h"

#include "Engine/Debug.h"

#include <utility>

namespace Engine
{
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback)
{
    if (!callback)
    {
        return;
    }
    if (m_IsDone)
    {
        callback(*this);
        return;
    }
    m_Completed.push_back(std::move(callback));
}

void AsyncOperation::Complete()
{
    if (m_IsDone)
    {
        return;
    }
    // Set before the callbacks run, so that one which registers another callback has it called at
    // once.
    m_IsDone = true;
    m_Progress = 1.0f;
    std::vector<std::function<void(AsyncOperation&)>> callbacks = std::move(m_Completed);
    m_Completed.clear();
    for (auto& callback : callbacks)
    {
        try
        {
            callback(*this);
        }
        catch (...)
        {
            Debug::LogException(std::current_exception());
        }
    }
}
} // namespace Engine
