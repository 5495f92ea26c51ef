/*
 * Keeps one shared registry of component methods that events can call by name, and runs lists of
 * stored calls against it. AddEntry fills the registry; Add and Read look a method up through Find
 * and keep a pointer to its entry, so a method has to be registered before a call can name it.
 * Invoke then needs no lookup: it resolves each weak target, picks an argument and calls through
 * the entry.
 */
#include "Engine/UI/UIEvent.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <deque>
#include <exception>
#include <typeindex>

namespace Engine::UI
{
namespace
{
struct Registered
{
    std::type_index Type;
    EventMethodRegistry::Entry Entry;
};

// The function-local static is built on first use, so registration can run during static
// initialisation in any order. A deque is needed because push_back leaves its elements in place:
// Find hands out pointers to entries and stored calls keep them, which a growing vector would
// invalidate.
std::deque<Registered>& Entries()
{
    static std::deque<Registered> s_Entries;
    return s_Entries;
}

const char* KindName(PersistentArgument::Kind kind)
{
    switch (kind)
    {
    case PersistentArgument::Kind::None:
        return "none";
    case PersistentArgument::Kind::Bool:
        return "bool";
    case PersistentArgument::Kind::Int:
        return "integer";
    case PersistentArgument::Kind::Float:
        return "number";
    case PersistentArgument::Kind::String:
        return "string";
    }
    // Reached for a value that matches no case above.
    return "none";
}

std::string TargetName(const Component& target)
{
    return target.GetTypeName() + " on '" + target.GetName() + "'";
}
} // namespace

// Each overload sets the kind together with the one field that belongs to it; code that reads an
// argument relies on the two agreeing.
PersistentArgument PersistentArgument::Of(bool value)
{
    PersistentArgument a;
    a.Type = Kind::Bool;
    a.Bool = value;
    return a;
}

PersistentArgument PersistentArgument::Of(int value)
{
    PersistentArgument a;
    a.Type = Kind::Int;
    a.Int = value;
    return a;
}

PersistentArgument PersistentArgument::Of(float value)
{
    PersistentArgument a;
    a.Type = Kind::Float;
    a.Float = value;
    return a;
}

PersistentArgument PersistentArgument::Of(std::string value)
{
    PersistentArgument a;
    a.Type = Kind::String;
    a.String = std::move(value);
    return a;
}

// Registering the same type and method again overwrites the entry in place, so calls that already
// point to it use the new functions from then on.
void EventMethodRegistry::AddEntry(const std::type_info& type, std::string method,
                                   PersistentArgument::Kind argument,
                                   std::function<bool(const Component&)> accepts,
                                   std::function<void(Component&, const PersistentArgument&)> call)
{
    for (Registered& existing : Entries())
    {
        if (existing.Type == std::type_index(type) && existing.Entry.Method == method)
        {
            existing.Entry.Argument = argument;
            existing.Entry.Accepts = std::move(accepts);
            existing.Entry.Call = std::move(call);
            return;
        }
    }
    Entries().push_back(
        {std::type_index(type), Entry{std::move(method), argument, std::move(accepts), std::move(call)}});
}

// Entries are tried in registration order, and when several that accept the target share a method
// name, the first one wins. Returns null if none fits.
const EventMethodRegistry::Entry* EventMethodRegistry::Find(const Component& target, std::string_view method)
{
    for (const Registered& registered : Entries())
    {
        if (registered.Entry.Method == method && registered.Entry.Accepts(target))
        {
            return &registered.Entry;
        }
    }
    return nullptr;
}

namespace detail
{
void PersistentCallList::Invoke(const PersistentArgument* eventArgument) const
{
    // A call may change this list (a listener that rebuilds its owner): run over a copy.
    const std::vector<PersistentCall> calls = m_Calls;
    for (const PersistentCall& call : calls)
    {
        Component* target = call.Target.Get();
        // A call whose target is gone is skipped but stays in the list.
        if (target == nullptr || call.Method == nullptr)
        {
            continue;
        }
        // The stored argument comes first, then the event's own if its kind is the one the method
        // takes. Otherwise the method gets a default argument marked with its kind: an event
        // passing a bool to a Float method does not convert it.
        PersistentArgument argument;
        if (call.HasArgument)
        {
            argument = call.Argument;
        }
        else if (eventArgument != nullptr && eventArgument->Type == call.Method->Argument)
        {
            argument = *eventArgument;
        }
        else
        {
            argument.Type = call.Method->Argument;
        }
        try
        {
            call.Method->Call(*target, argument);
        }
        catch (...)
        {
            // Caught per call, so one throwing listener does not keep the later ones from running.
            Debug::LogException(std::current_exception());
        }
    }
}

// A null argument means the method will take the event's argument at Invoke. A given one must
// match the method's kind exactly; unlike Read, an Int is not widened for a Float method.
bool PersistentCallList::Add(Component* target, std::string_view method, const PersistentArgument* argument)
{
    if (target == nullptr)
    {
        return false;
    }
    const EventMethodRegistry::Entry* entry = EventMethodRegistry::Find(*target, method);
    if (entry == nullptr || (argument != nullptr && argument->Type != entry->Argument))
    {
        return false;
    }
    PersistentCall call;
    call.Target = target;
    call.Method = entry;
    call.HasArgument = argument != nullptr;
    if (argument != nullptr)
    {
        call.Argument = *argument;
    }
    m_Calls.push_back(std::move(call));
    return true;
}

// Replaces the whole list or nothing: calls are gathered in a local vector, and every failure
// returns before m_Calls is touched. Errors start with the place of the fault, as in
// "[1].argument: ...".
bool PersistentCallList::Read(const FieldValue& value, FieldReadContext& context, std::string& error)
{
    if (value.GetKind() != FieldValue::Kind::Array)
    {
        error = std::string("expected an array of calls, found ") + value.GetKindName();
        return false;
    }
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0; i < value.AsArray().size(); ++i)
    {
        const FieldValue& item = value.AsArray()[i];
        const std::string where = "[" + std::to_string(i) + "]";
        if (item.GetKind() != FieldValue::Kind::Object)
        {
            error = where + ": expected object, found " + item.GetKindName();
            return false;
        }
        // A misspelled "argument" would otherwise go unnoticed, since that key is optional.
        for (const auto& [key, member] : item.AsObject())
        {
            (void)member;
            if (key != "target" && key != "method" && key != "argument")
            {
                error = where + "." + key + ": unknown key";
                return false;
            }
        }
        const FieldValue* target = item.Find("target");
        const FieldValue* method = item.Find("method");
        if (target == nullptr || method == nullptr || method->GetKind() != FieldValue::Kind::String)
        {
            error = where + ": a call needs a \"target\" and a \"method\" string";
            return false;
        }
        Component* component = nullptr;
        if (!Engine::detail::ReadReference(*target, component, context, error))
        {
            error = where + ".target: " + error;
            return false;
        }
        // A reference can be read successfully and still be null, which is an error for a call.
        if (component == nullptr)
        {
            error = where + ".target: a call needs a target";
            return false;
        }
        const EventMethodRegistry::Entry* entry = EventMethodRegistry::Find(*component, method->AsString());
        if (entry == nullptr)
        {
            error =
                where + ".method: no event method '" + method->AsString() + "' for " + TargetName(*component);
            return false;
        }
        PersistentCall call;
        call.Target = component;
        call.Method = entry;
        if (const FieldValue* argument = item.Find("argument"))
        {
            PersistentArgument parsed;
            switch (argument->GetKind())
            {
            case FieldValue::Kind::Bool:
                parsed = PersistentArgument::Of(argument->AsBool());
                break;
            case FieldValue::Kind::Int:
                // Whole numbers are widened for Float methods, so 1 is accepted as 1.0f. The
                // reverse fails the kind check below: 1.5 for an Int method is an error.
                parsed = entry->Argument == PersistentArgument::Kind::Float
                             ? PersistentArgument::Of(static_cast<float>(argument->AsInt()))
                             : PersistentArgument::Of(static_cast<int>(argument->AsInt()));
                break;
            case FieldValue::Kind::Float:
                parsed = PersistentArgument::Of(static_cast<float>(argument->AsDouble()));
                break;
            case FieldValue::Kind::String:
                parsed = PersistentArgument::Of(argument->AsString());
                break;
            default:
                error =
                    where + ".argument: expected bool, number or string, found " + argument->GetKindName();
                return false;
            }
            // No value parses to kind None, so a method without a parameter rejects whatever
            // argument is given.
            if (parsed.Type != entry->Argument)
            {
                error = where + ".argument: '" + method->AsString() + "' takes " + KindName(entry->Argument) +
                        ", found " + KindName(parsed.Type);
                return false;
            }
            call.HasArgument = true;
            call.Argument = std::move(parsed);
        }
        calls.push_back(std::move(call));
    }
    m_Calls = std::move(calls);
    return true;
}

// Only targets are remapped. Method points into the shared registry, not at an object, and stays
// as it is.
void PersistentCallList::Remap(const ObjectRemap& remap)
{
    for (PersistentCall& call : m_Calls)
    {
        FieldTraits<WeakRef<Component>>::Remap(call.Target, remap);
    }
}
} // namespace detail
} // namespace Engine::UI
