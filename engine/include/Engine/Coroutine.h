#pragma once
// Coroutine: a routine that runs across frames, started on a Behaviour.
//
//   Engine::Coroutine Blink(Lamp* self)
//   {
//       co_await Engine::WaitForSeconds{0.5f};      // scaled game time
//       co_await Engine::NextFrame{};               // one frame
//       co_await Engine::WaitUntil{[self] { return self->IsReady(); }};
//       co_await Engine::SceneManager::LoadSceneAsync("Map", Engine::LoadSceneMode::Additive);
//       co_await Child();                           // runs Child to its end first
//   }
//   Engine::RoutineHandle h = behaviour->StartCoroutine(Blink(this));
//   behaviour->StopCoroutine(h);
//
// StartCoroutine runs the routine at once up to its first wait. Waiting routines are resumed once per
// frame after the Update pass (WaitForEndOfFrame after LateUpdate). A routine ends when its body
// returns, when it is stopped, when its behaviour is destroyed, or when its game object is deactivated.
// An exception escaping a routine is written to the engine log and ends that routine only.
// The routine object is move-only and owns its frame until started; a Coroutine that is never
// started is simply destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine
{
class AsyncOperation;

// Waits until the next frame's routine pass.
struct NextFrame
{
};
// Waits until this many seconds of scaled game time have passed.
struct WaitForSeconds
{
    float Seconds = 0.0f;
};
// Waits until this many seconds of real time (unaffected by the time scale) have passed.
struct WaitForSecondsRealtime
{
    float Seconds = 0.0f;
};
// Waits until the predicate answers true (tested once per frame, the first time in the next frame).
struct WaitUntil
{
    std::function<bool()> Predicate;
};
// Waits while the predicate answers true.
struct WaitWhile
{
    std::function<bool()> Predicate;
};
// Waits until the end of the current frame (after LateUpdate).
struct WaitForEndOfFrame
{
};

// Names a started routine; reading a handle of a finished routine is safe.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : m_ID(id) {}
    std::uint64_t GetID() const { return m_ID; }
    bool IsValid() const { return m_ID != 0; }
    // Whether the routine has started and not yet ended.
    bool IsRunning() const;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    std::uint64_t m_ID = 0;
};

class Coroutine;

namespace detail
{
struct CoroutinePromise;

struct RoutineWait
{
    struct None
    {
    };
    struct Frame
    {
    };
    struct Seconds
    {
        float Duration;
    };
    struct RealSeconds
    {
        float Duration;
    };
    struct Until
    {
        std::function<bool()> Predicate;
        bool Invert;
    };
    struct EndOfFrame
    {
    };
    struct Operation
    {
        std::shared_ptr<AsyncOperation> Target;
    };
    struct Routine
    {
        RoutineHandle Target;
    };
    struct Child
    {
        std::coroutine_handle<CoroutinePromise> Handle;
    };
    std::variant<None, Frame, Seconds, RealSeconds, Until, EndOfFrame, Operation, Routine, Child> Kind;
};

struct WaitAwaiter
{
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<CoroutinePromise> self) noexcept;
    void await_resume() const noexcept {}
};

struct CoroutinePromise
{
    RoutineWait m_Wait;
    std::exception_ptr m_Failure;

    Coroutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { m_Failure = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame) { return {{RoutineWait::Frame{}}}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {{RoutineWait::Seconds{w.Seconds}}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {{RoutineWait::RealSeconds{w.Seconds}}}; }
    WaitAwaiter await_transform(WaitUntil w) { return {{RoutineWait::Until{std::move(w.Predicate), false}}}; }
    WaitAwaiter await_transform(WaitWhile w) { return {{RoutineWait::Until{std::move(w.Predicate), true}}}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {{RoutineWait::EndOfFrame{}}}; }
    WaitAwaiter await_transform(RoutineHandle h) { return {{RoutineWait::Routine{h}}}; }
    template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op> WaitAwaiter await_transform(std::shared_ptr<Op> op)
    {
        return {{RoutineWait::Operation{std::shared_ptr<AsyncOperation>(std::move(op))}}};
    }
    WaitAwaiter await_transform(Coroutine&& child);
};
} // namespace detail

class Coroutine
{
public:
    using promise_type = detail::CoroutinePromise;

    Coroutine() = default;
    explicit Coroutine(std::coroutine_handle<promise_type> handle) : m_Handle(handle) {}
    Coroutine(Coroutine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    // Gives up ownership of the frame (the scheduler takes it).
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_Handle, {}); }

private:
    void Reset()
    {
        if (m_Handle)
        {
            m_Handle.destroy();
            m_Handle = {};
        }
    }

    std::coroutine_handle<promise_type> m_Handle;
};

namespace detail
{
inline Coroutine CoroutinePromise::get_return_object()
{
    return Coroutine(std::coroutine_handle<CoroutinePromise>::from_promise(*this));
}
inline WaitAwaiter CoroutinePromise::await_transform(Coroutine&& child)
{
    return {{RoutineWait::Child{child.Release()}}};
}
inline void WaitAwaiter::await_suspend(std::coroutine_handle<CoroutinePromise> self) noexcept
{
    self.promise().m_Wait = std::move(Wait);
}
} // namespace detail
} // namespace Engine
