#pragma once

// ConditionBase: the base of the condition set and of every single condition. It keeps the link to
// the node one level up; Check forwards to that node and does nothing once the link is gone (after
// Clear). The parent owns this node, so the raw link never outlives its target.
//
// A single condition subscribes in its constructor with ListenTo<Record>() (always on the empty
// channel, so that it hears every raise of the record whatever id the raiser gives); the handler
// ignores the record and calls Check. Clear removes exactly those subscriptions and forgets the
// parent; destruction does the same, so a tree that is dropped without Clear is never called again.

#include "tuning/ICondition.h"

#include "core/EventManager.h"

#include <vector>

class ConditionBase : public ICondition
{
public:
    explicit ConditionBase(ICondition* parent) : m_Parent(parent) {}
    ~ConditionBase() override;
    ConditionBase(const ConditionBase&) = delete;
    ConditionBase& operator=(const ConditionBase&) = delete;

    ICondition* Parent() const { return m_Parent; }
    void Parent(ICondition* parent) { m_Parent = parent; }

    bool Met() const override = 0;
    void Clear() override;
    void Check() final;

protected:
    template <class T> void ListenTo()
    {
        m_Handles.push_back(
            EventManager::AddListener<T>(EventManager::EventDelegate<T>([this](const T&) { Check(); })));
    }
    void StopListening();

    static const char* BoolText(bool value) { return value ? "True" : "False"; }

private:
    ICondition* m_Parent = nullptr;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
