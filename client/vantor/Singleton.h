#pragma once

// Vantor::Singleton<T>: a component base for services that exist once for the whole process. The
// instance is found (an active T among the loaded scenes) or created on first use: a new hidden
// game object named "<full name of T> (Singleton)", kept out of scene saves and unloads and moved
// into the persistent scene.
//
//   class Updater final : public Vantor::Singleton<Updater> { ... };
//   if (Updater* updater = Updater::Instance()) { updater->RegisterForUpdate(this); }
//
// Once the application has begun to quit (or when no engine runtime exists), Instance answers null
// and writes "[Singleton] Instance '<name>' already destroyed. Returning null." at Info in the
// context "Common". Destroying a T does not end the singleton: the next request finds or creates
// the instance again, and destroying a duplicate leaves the instance alone. The find-or-create step
// holds the type's own lock; creating engine objects is still a main-thread matter.

#include "vantor/Logging.h"
#include "vantor/TypeName.h"

#include "Engine/Application.h"
#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/WeakRef.h"

#include <mutex>
#include <string>

namespace Vantor
{
template <class T> class Singleton : public Engine::Behaviour
{
public:
    static T* Instance()
    {
        if (IsShuttingDown())
        {
            Logging::LogMessage(MessageContext::Common(),
                                "[Singleton] Instance '" + TypeFullName<T>() +
                                    "' already destroyed. Returning null.",
                                ELogLevel::Info);
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (T* instance = m_Instance.Get())
        {
            return instance;
        }
        if (T* found = Engine::FindObjectOfType<T>())
        {
            m_Instance = found;
            return found;
        }
        Engine::GameObject* holder = Engine::GameObject::Create(TypeFullName<T>() + " (Singleton)");
        holder->SetHideFlags(Engine::HideFlags::DontSave);
        T* created = holder->AddComponent<T>();
        m_Instance = created;
        Engine::DontDestroyOnLoad(holder);
        return created;
    }

    // The instance when one exists, without finding or creating one (for destroy hooks, which must
    // not bring a service back to life).
    static T* ExistingInstance() { return IsShuttingDown() ? nullptr : m_Instance.Get(); }

protected:
    Singleton() = default;

private:
    static bool IsShuttingDown()
    {
        return Engine::Runtime::GetCurrent() == nullptr || Engine::Application::IsQuitting();
    }

    static inline std::recursive_mutex m_Lock;
    static inline Engine::WeakRef<T> m_Instance;
};
} // namespace Vantor
