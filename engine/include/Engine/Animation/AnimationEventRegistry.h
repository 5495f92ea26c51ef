#pragma once
// AnimationEventRegistry: which component methods receive animation events, by function name. An
// animation event (AnimationClip.h) names a function; when an Animator's clip passes the event, every
// component on the Animator's game object whose type (or a base of it) registered a receiver under
// that name is called, in the order of the components on the object (enabled or not), each component
// once (through the receiver of its own type, else the first registered for one of its bases).
// Register once at start-up (idempotent: registering a name for the same type again replaces it).
//
//   Engine::AnimationEventRegistry::Register<CustomerAnimEvents>("OnStateComplete",
//                                                               &CustomerAnimEvents::OnStateComplete);
//   Engine::AnimationEventRegistry::Register<Trampoline>("OnBounce", &Trampoline::OnBounce); // takes
//                                                        // (const Engine::AnimationEvent&)
//
// An event without any receiver on the object is logged as a warning by the Animator. A receiver that
// throws is logged; the other receivers still run.

#include "Engine/Animation/AnimationClip.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace Engine
{
class Component;
class GameObject;

class AnimationEventRegistry
{
public:
    using Receiver = std::function<void(Component& receiver, const AnimationEvent& event)>;
    using TypeTest = Component* (*)(Component*);

    template <class T> static void Register(std::string functionName, void (T::*method)())
    {
        Add(std::move(functionName), typeid(T), &Cast<T>,
            [method](Component& component, const AnimationEvent&)
            { (static_cast<T&>(component).*method)(); });
    }
    template <class T>
    static void Register(std::string functionName, void (T::*method)(const AnimationEvent&))
    {
        Add(std::move(functionName), typeid(T), &Cast<T>,
            [method](Component& component, const AnimationEvent& event)
            { (static_cast<T&>(component).*method)(event); });
    }
    // False when nothing was registered under that name for the type.
    static bool Unregister(std::string_view functionName, std::type_index type);

    // Calls every receiver of the event on the object's components; answers how many were called
    // (receivers that threw count too).
    static int Deliver(GameObject& target, const AnimationEvent& event);

private:
    template <class T> static Component* Cast(Component* component) { return dynamic_cast<T*>(component); }
    static void Add(std::string functionName, std::type_index type, TypeTest test, Receiver receiver);
};
} // namespace Engine
