#pragma once

// QSDK::HostClass: what the script may call in the game by name. A class lists explicitly the static
// functions (for the callback class handed to QSDK::Plugin::Initialize) and the methods (for engine
// objects of that class that were passed to the script) it exposes; nothing else is reachable.
//
//   QSDK::HostClassRegistry::Define<QSDKCallbacks>("QSDKCallbacks")
//       .AddFunction("HandleStatsUpdated", &QSDKCallbacks::HandleStatsUpdated)
//       .AddFunction("HostDebugLog", &QSDKCallbacks::HostDebugLog);
//   QSDK::HostClassRegistry::Define<QSDKStrataRequest>("QSDKStrataRequest")
//       .AddMethod("OnCallComplete", &QSDKStrataRequest::OnCallComplete);
//
// Functions and methods take QSDK::Param arguments (by value or const reference) and return void or
// one QSDK::Param. A call with another number of arguments than the target takes throws
// QSDK::QSDKException, which the dispatch queues like any exception of the target. Names are unique
// within a class. An object answers the methods of every registered class it is an instance of, so
// a subclass (registered or not) answers its bases' methods (see HostClassRegistry::FindMethod).

#include "qsdk/Param.h"
#include "qsdk/QSDKException.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine
{
class Object;
}

namespace QSDK
{
class HostClass
{
public:
    using Function = std::function<std::optional<Param>(std::span<const Param> args)>;
    using Method = std::function<std::optional<Param>(Engine::Object& target, std::span<const Param> args)>;

    explicit HostClass(std::string fullName) : m_FullName(std::move(fullName)) {}
    HostClass(const HostClass&) = delete;
    HostClass& operator=(const HostClass&) = delete;

    const std::string& GetFullName() const { return m_FullName; }

    template <class R, class... A> HostClass& AddFunction(std::string name, R (*function)(A...))
    {
        static_assert((IsParamArgument<A> && ...), "host functions take QSDK::Param arguments");
        AddFunctionEntry(std::move(name),
                         [function](std::span<const Param> args) -> std::optional<Param>
                         {
                             CheckArgumentCount(args, sizeof...(A));
                             return Invoke(function, args, std::index_sequence_for<A...>{});
                         });
        return *this;
    }

    template <class T, class R, class... A> HostClass& AddMethod(std::string name, R (T::*method)(A...))
    {
        static_assert(std::is_base_of_v<Engine::Object, T>, "host methods belong to engine objects");
        static_assert((IsParamArgument<A> && ...), "host methods take QSDK::Param arguments");
        AddMethodEntry(std::move(name),
                       [method](Engine::Object& target, std::span<const Param> args) -> std::optional<Param>
                       {
                           CheckArgumentCount(args, sizeof...(A));
                           T* self = dynamic_cast<T*>(&target);
                           if (self == nullptr)
                               throw QSDKException("host method called on an object of another class");
                           return Invoke([self, method](auto&&... a) { return (self->*method)(a...); }, args,
                                         std::index_sequence_for<A...>{});
                       });
        return *this;
    }

    // The entry, or null. Entries stay at the same address for the life of the process.
    const Function* FindFunction(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

private:
    template <class A> static constexpr bool IsParamArgument = std::is_same_v<std::remove_cvref_t<A>, Param>;

    template <class F, std::size_t... I>
    static std::optional<Param> Invoke(F&& function, std::span<const Param> args, std::index_sequence<I...>)
    {
        using R = decltype(function(args[I]...));
        if constexpr (std::is_void_v<R>)
        {
            function(args[I]...);
            return std::nullopt;
        }
        else
        {
            static_assert(std::is_same_v<R, Param>, "host functions return void or QSDK::Param");
            return function(args[I]...);
        }
    }

    static void CheckArgumentCount(std::span<const Param> args, std::size_t expected);
    void AddFunctionEntry(std::string name, Function function);
    void AddMethodEntry(std::string name, Method method);

    std::string m_FullName;
    std::map<std::string, Function, std::less<>> m_Functions;
    std::map<std::string, Method, std::less<>> m_Methods;
};
} // namespace QSDK
