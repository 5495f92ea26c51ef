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
namespace
{
std::atomic<std::int32_t> s_LastInstanceID{0};

std::string Demangle(const char* name)
{
    int status = 0;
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
    }
}

Object::~Object()
{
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
Object* FindRemapped(InstanceID id)
{
    return Object::FindObjectFromInstanceID(id);
}
} // namespace detail
} // namespace Engine
