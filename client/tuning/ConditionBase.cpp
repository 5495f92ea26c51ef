#include "tuning/ConditionBase.h"

ConditionBase::~ConditionBase()
{
    StopListening();
}

void ConditionBase::Check()
{
    // The parent may clear (and its owner destroy) this whole tree from inside the call, so nothing
    // of this object is touched afterwards.
    if (ICondition* parent = m_Parent)
        parent->Check();
}

void ConditionBase::Clear()
{
    StopListening();
    m_Parent = nullptr;
}

void ConditionBase::StopListening()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}
