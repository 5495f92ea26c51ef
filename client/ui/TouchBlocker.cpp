/*
 * Keeps a list of named locks and makes the blocker image a raycast target while the list is not
 * empty. Lock, Release, SetBlocker and Awake all end in Apply, which copies that state to the
 * image.
 */
#include "ui/TouchBlocker.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"

#include <algorithm>

void TouchBlocker::Lock(const std::string& key)
{
    // Keeps keys unique, so Release frees a key in one call.
    if (std::find(m_Locks.begin(), m_Locks.end(), key) == m_Locks.end())
    {
        m_Locks.push_back(key);
    }
    Apply();
}

void TouchBlocker::Release(const std::string& key)
{
    std::erase(m_Locks, key);
    Apply();
}

Engine::UI::Image* TouchBlocker::GetBlocker() const
{
    return m_Blocker.Get();
}

void TouchBlocker::SetBlocker(Engine::UI::Image* image)
{
    m_Blocker = image;
    Apply();
}

void TouchBlocker::DescribeView(std::map<std::string, std::string>& extra) const
{
    std::string keys;
    for (const std::string& key : m_Locks)
    {
        keys += keys.empty() ? key : ", " + key;
    }
    // Written even with no locks, as an empty string.
    extra["TouchBlocker.Locks"] = keys;
}

void TouchBlocker::Awake()
{
    // Locks taken before waking are lost.
    m_Locks.clear();
    Apply();
}

void TouchBlocker::Apply() const
{
    // Without an image the locks are still kept, and SetBlocker applies them later.
    if (Engine::UI::Image* image = m_Blocker.Get())
    {
        image->SetRaycastTarget(Active());
    }
}

void TouchBlocker::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TouchBlocker>("TouchBlocker")
        .Field("m_Blocker", &TouchBlocker::m_Blocker);
}
