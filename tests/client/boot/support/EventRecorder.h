#pragma once

// MarqueeTest::EventRecorder<T>: keeps a copy of every record of type T raised on the channel ""
// while it lives, with the game time it arrived at.
//
//   MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
//   ... frames ...
//   EXPECT_EQ(warm.Count(), 1u);

#include "core/EventManager.h"

#include "Engine/Time.h"

#include <cstddef>
#include <vector>

namespace MarqueeTest
{
template <class T> class EventRecorder
{
public:
    EventRecorder()
    {
        m_Handle = EventManager::AddListener<T>(EventManager::EventDelegate<T>(
            [this](const T& e, Engine::Object*)
            {
                m_Records.push_back(e);
                m_Times.push_back(Engine::Time::GetTime());
            }));
    }
    ~EventRecorder() { m_Handle.Remove(); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::size_t Count() const { return m_Records.size(); }
    const std::vector<T>& Records() const { return m_Records; }
    const std::vector<float>& Times() const { return m_Times; }
    void Clear()
    {
        m_Records.clear();
        m_Times.clear();
    }

private:
    std::vector<T> m_Records;
    std::vector<float> m_Times;
    EventManager::EventListenerHandle m_Handle;
};
} // namespace MarqueeTest
