/*
 * Maps an event's function name to typed receivers and calls them on the components of a game
 * object. Add and Unregister edit one table shared by the whole process; Deliver works from a copy
 * of the name's list and picks at most one receiver per component.
 */
#include "Engine/Animation/AnimationEventRegistry.h"

#include "Engine/Component.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine
{
namespace
{
// Test gives null for a component that is not of Type; otherwise its result is what Call receives.
struct Entry
{
    std::type_index Type;
    AnimationEventRegistry::TypeTest Test;
    AnimationEventRegistry::Receiver Call;
};

// Entries are held through shared pointers so that a delivery keeps the receivers it found alive even
// when a receiver registers or unregisters during it.
using EntryList = std::vector<std::shared_ptr<const Entry>>;

// Built on first use, so a registration made during static initialisation finds a live table.
std::unordered_map<std::string, EntryList>& Table()
{
    static std::unordered_map<std::string, EntryList> table;
    return table;
}
} // namespace

void AnimationEventRegistry::Add(std::string functionName, std::type_index type, TypeTest test,
                                 Receiver receiver)
{
    EntryList& entries = Table()[std::move(functionName)];
    auto entry = std::make_shared<const Entry>(Entry{type, test, std::move(receiver)});
    // Registering a name and type again replaces the receiver in place and so keeps its rank among
    // base types.
    for (auto& existing : entries)
    {
        if (existing->Type == type)
        {
            existing = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

bool AnimationEventRegistry::Unregister(std::string_view functionName, std::type_index type)
{
    const auto found = Table().find(std::string(functionName));
    if (found == Table().end())
    {
        return false;
    }
    EntryList& entries = found->second;
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        if ((*it)->Type == type)
        {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

int AnimationEventRegistry::Deliver(GameObject& target, const AnimationEvent& event)
{
    const auto found = Table().find(event.FunctionName);
    if (found == Table().end() || found->second.empty())
    {
        return 0;
    }
    // Copying the list lets receivers change the table during the loop.
    const EntryList entries = found->second;
    int delivered = 0;
    for (Component* component : target.GetAllComponents())
    {
        // An earlier receiver in this loop may have destroyed the component.
        if (component->IsDestroyed())
        {
            continue;
        }
        // One receiver per component: the one registered for its own type, else the first registered
        // for one of its bases.
        const Entry* chosen = nullptr;
        for (const auto& entry : entries)
        {
            // An exact type match wins even when a base type was registered earlier, so the search
            // goes on after a base match.
            if (entry->Type == std::type_index(typeid(*component)))
            {
                chosen = entry.get();
                break;
            }
            if (chosen == nullptr && entry->Test(component) != nullptr)
            {
                chosen = entry.get();
            }
        }
        if (chosen == nullptr)
        {
            continue;
        }
        ++delivered;
        try
        {
            // A receiver that throws still counts as delivered, and the remaining components get
            // their turn.
            chosen->Call(*chosen->Test(component), event);
        }
        catch (...)
        {
            Debug::LogException(std::current_exception());
        }
    }
    return delivered;
}
} // namespace Engine
