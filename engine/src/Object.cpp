/*
 * Gives every object an instance id and, while a runtime state is current, enters it in that
 * state's Live map and in the slot table; the destructor takes it out of both. Lookup by id goes
 * through Live and hides objects already marked destroyed. Destroy only queues an id, while
 * DestroyImmediate hands the object to Lifecycle at once.
 */
#include "Engine/Object.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RuntimeState.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Engine
{
namespace detail
{
// Places are reused, so a slot number alone does not say which object it was taken for; the id
// stored beside the pointer does.
std::vector<ObjectSlot> g_ObjectSlots;

std::uint32_t SlotOf(const Object& object)
{
    return object.m_Slot;
}
} // namespace detail

namespace
{
// Incremented before use, so the first object gets 1.
std::atomic<std::int32_t> s_LastInstanceID{0};
// Free places of detail::g_ObjectSlots.
std::vector<std::uint32_t> s_FreeSlots;

// The place freed last is taken first: with five slots, after freeing 1 and then 3, the next
// objects get 3, 1 and then the new slot 5.
std::uint32_t TakeSlot(Object& object)
{
    std::uint32_t slot = 0;
    if (!s_FreeSlots.empty())
    {
        slot = s_FreeSlots.back();
        s_FreeSlots.pop_back();
    }
    else
    {
        slot = static_cast<std::uint32_t>(detail::g_ObjectSlots.size());
        detail::g_ObjectSlots.emplace_back();
    }
    detail::g_ObjectSlots[slot] = {&object, object.GetInstanceID().Value};
    return slot;
}

// The slot may lie past the end or belong to another object after ResetObjectSlots, so it is freed
// only if it still points at this object.
void FreeSlot(const Object& object, std::uint32_t slot)
{
    if (slot < detail::g_ObjectSlots.size() && detail::g_ObjectSlots[slot].Target == &object)
    {
        detail::g_ObjectSlots[slot] = {};
        s_FreeSlots.push_back(slot);
    }
}

std::string Demangle(const char* name)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}
} // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : m_InstanceID{++s_LastInstanceID}, m_Name(std::move(name))
{
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        state->Live.emplace(m_InstanceID.Value, this);
        m_Slot = TakeSlot(*this);
    }
}

Object::~Object()
{
    FreeSlot(*this, m_Slot);
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        auto it = state->Live.find(m_InstanceID.Value);
        if (it != state->Live.end() && it->second == this)
        {
            state->Live.erase(it);
        }
    }
}

Object* Object::FindObjectFromInstanceID(InstanceID id)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr || !id)
    {
        return nullptr;
    }
    auto it = state->Live.find(id.Value);
    if (it == state->Live.end() || it->second->IsDestroyed())
    {
        return nullptr;
    }
    return it->second;
}

std::string Object::GetTypeName() const
{
    if (const TypeInfo* info = ComponentRegistry::Find(std::type_index(typeid(*this))))
    {
        return info->Name;
    }
    return Demangle(typeid(*this).name());
}

void Destroy(Object* object)
{
    if (object == nullptr || object->IsDestroyed() || ObjectAccess::IsDestroyQueued(*object))
    {
        return;
    }
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return;
    }
    if (dynamic_cast<Transform*>(object) != nullptr)
    {
        Debug::LogError("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    ObjectAccess::SetDestroyQueued(*object);
    // The flag set above keeps an object from being queued twice. DestroyImmediate does not test
    // it, so a queued object can still be destroyed at once.
    state->PendingDestroy.push_back(object->GetInstanceID());
}

void DestroyImmediate(Object* object)
{
    if (object == nullptr || object->IsDestroyed())
    {
        return;
    }
    if (dynamic_cast<Transform*>(object) != nullptr)
    {
        Debug::LogError("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    Lifecycle::DestroyNow(*object);
}

namespace detail
{
// Both lists go together, as the free places are indices into the table.
void ResetObjectSlots()
{
    g_ObjectSlots.clear();
    g_ObjectSlots.shrink_to_fit();
    s_FreeSlots.clear();
}

Object* FindRemapped(InstanceID id)
{
    return Object::FindObjectFromInstanceID(id);
}
} // namespace detail
} // namespace Engine
