// Routines: every wait, stopping, and their end with the behaviour.

#include "EngineTestSupport.h"

#include "Engine/AsyncOperation.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
// Runs coroutines on a Host and checks in which frame, and at which point of it, each one resumes
// or ends. Routines and LateUpdate both append "what@frame" to the host's m_Log, so one list shows
// the order of everything that happened. A test starts a routine with StartCoroutine, steps the
// engine with Frame, then compares the log or asks the RoutineHandle whether the routine still
// runs.
class Host : public Engine::Behaviour
{
public:
    std::vector<std::string> m_Log;

    void Mark(const std::string& what)
    {
        m_Log.push_back(what + "@" + std::to_string(Engine::Time::GetFrameCount()));
    }

protected:
    // Gives every frame a fixed mark: an entry before "late@N" resumed ahead of LateUpdate in
    // frame N, and one after it came later in that frame.
    void LateUpdate() override { m_Log.push_back("late@" + std::to_string(Engine::Time::GetFrameCount())); }
};

class RoutineTest : public EngineTest
{
protected:
    Host* MakeHost() { return Engine::GameObject::Create("Host")->AddComponent<Host>(); }
};

// The code up to the first co_await runs inside StartCoroutine itself, which is why "start"
// carries frame 0 before any Frame call.
Engine::Coroutine FrameSteps(Host* host)
{
    host->Mark("start");
    co_await Engine::NextFrame{};
    host->Mark("next");
    co_await Engine::NextFrame{};
    host->Mark("end");
}

Engine::Coroutine Timed(Host* host, float seconds, bool realtime)
{
    if (realtime)
    {
        co_await Engine::WaitForSecondsRealtime{seconds};
    }
    else
    {
        co_await Engine::WaitForSeconds{seconds};
    }
    host->Mark("woke");
}

// The predicates read the flag through the pointer each time they are evaluated, so the caller's
// bool must outlive the routine.
Engine::Coroutine Until(Host* host, const bool* flag)
{
    co_await Engine::WaitUntil{[flag] { return *flag; }};
    host->Mark("until");
    co_await Engine::WaitWhile{[flag] { return *flag; }};
    host->Mark("while");
}

Engine::Coroutine EndOfFrame(Host* host)
{
    co_await Engine::WaitForEndOfFrame{};
    host->Mark("eof");
}

Engine::Coroutine Child(Host* host)
{
    host->Mark("child");
    co_await Engine::NextFrame{};
    host->Mark("child-done");
}

// The child starts in the same frame as the parent. The parent goes on one frame after the child
// has finished, not in the same one.
Engine::Coroutine Parent(Host* host)
{
    co_await Child(host);
    host->Mark("parent-after");
}

Engine::Coroutine Forever(Host* host, std::shared_ptr<int> alive)
{
    (void)alive; // the frame keeps it; destroying the routine releases it
    for (;;)
    {
        host->Mark("tick");
        co_await Engine::NextFrame{};
    }
}

// Waits a frame before throwing, so the exception leaves a resume made by the frame loop and not
// the StartCoroutine call.
Engine::Coroutine Failing(Host* host)
{
    co_await Engine::NextFrame{};
    host->Mark("before-throw");
    throw std::runtime_error("routine failed");
}

// The shared pointer is taken by value, so the coroutine's frame keeps the operation alive while
// it waits.
Engine::Coroutine AwaitOperation(Host* host, std::shared_ptr<Engine::AsyncOperation> op)
{
    co_await op;
    host->Mark("op-done");
}
} // namespace

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterUpdate)
{
    Host* host = MakeHost();
    host->StartCoroutine(FrameSteps(host));
    Frame(3);
    // Both waits resume ahead of LateUpdate in their frame. By frame 3 the routine is over and
    // only the host's own mark is left.
    EXPECT_THAT(host->m_Log, ElementsAre("start@0", "next@1", "late@1", "end@2", "late@2", "late@3"));
}

TEST_F(RoutineTest, TimedWaitsFollowScaledOrRealTime)
{
    struct Case
    {
        const char* Name;
        bool Realtime;
        float TimeScale;
        int WakeFrame; // 60 fps; 0.5 s
    };
    // At 60 fps, 0.5 s is 30 frames. At a scale of 0.5 each frame adds only 1/120 s of scaled
    // time, so the same wait takes 60, while the real-time wait stays at 30.
    const Case cases[] = {
        {"scaled at 1x", false, 1.0f, 30},
        {"scaled at 0.5x", false, 0.5f, 60},
        {"real time ignores the scale", true, 0.5f, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new runtime starts the frame count at 0 again, which the literal wake frames rely on.
        MakeRuntime();
        Engine::Time::SetTimeScale(c.TimeScale);
        Host* host = MakeHost();
        host->StartCoroutine(Timed(host, 0.5f, c.Realtime));
        // Stops one frame short to show that the routine has not woken early, then steps once more
        // and expects exactly one wake.
        Frame(c.WakeFrame - 1);
        EXPECT_EQ(
            std::count(host->m_Log.begin(), host->m_Log.end(), "woke@" + std::to_string(c.WakeFrame - 1)), 0);
        Frame();
        EXPECT_EQ(std::count(host->m_Log.begin(), host->m_Log.end(), "woke@" + std::to_string(c.WakeFrame)),
                  1);
    }
}

TEST_F(RoutineTest, PredicateWaitsAndEndOfFrame)
{
    Host* host = MakeHost();
    bool flag = false;
    host->StartCoroutine(Until(host, &flag));
    // The flag is false in frames 1 and 2, so WaitUntil holds. It is true in frame 3, which gives
    // "until@3", and WaitWhile then holds until the flag drops for frame 4.
    Frame(2);
    flag = true;
    Frame();
    flag = false;
    Frame();
    EXPECT_THAT(host->m_Log, ElementsAre("late@1", "late@2", "until@3", "late@3", "while@4", "late@4"));

    host->m_Log.clear();
    host->StartCoroutine(EndOfFrame(host));
    Frame();
    EXPECT_THAT(host->m_Log, ElementsAre("late@5", "eof@5")) << "end of frame comes after LateUpdate";
}

TEST_F(RoutineTest, AwaitingAnotherRoutineOrAnOperation)
{
    Host* host = MakeHost();
    host->StartCoroutine(Parent(host));
    Frame(2);
    EXPECT_THAT(host->m_Log, ElementsAre("child@0", "child-done@1", "late@1", "parent-after@2", "late@2"));

    host->m_Log.clear();
    Engine::RoutineHandle parent = host->StartCoroutine(Parent(host));
    // Stopped before any frame has passed. "child@2" is already logged because the start ran it,
    // but "child-done" must never follow.
    host->StopCoroutine(parent);
    Frame();
    EXPECT_THAT(host->m_Log, ElementsAre("child@2", "late@3")) << "an awaited coroutine ends with its parent";

    host->m_Log.clear();
    auto op = std::make_shared<Engine::AsyncOperation>();
    host->StartCoroutine(AwaitOperation(host, op));
    Frame();
    // Completing the operation between frames does not resume the waiter on the spot; it goes on
    // in frame 5, ahead of LateUpdate.
    op->Complete();
    Frame();
    EXPECT_THAT(host->m_Log, ElementsAre("late@4", "op-done@5", "late@5"));
}

TEST_F(RoutineTest, StoppingAndEndingWithTheBehaviour)
{
    struct Case
    {
        const char* Name;
        std::function<void(Host*, Engine::RoutineHandle)> End;
    };
    const Case cases[] = {
        {"StopCoroutine", [](Host* h, Engine::RoutineHandle r) { h->StopCoroutine(r); }},
        {"StopAllCoroutines", [](Host* h, Engine::RoutineHandle) { h->StopAllCoroutines(); }},
        {"behaviour destroyed", [](Host* h, Engine::RoutineHandle) { Engine::DestroyImmediate(h); }},
        {"game object deactivated",
         [](Host* h, Engine::RoutineHandle) { h->GetGameObject()->SetActive(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        MakeRuntime();
        Host* host = MakeHost();
        auto alive = std::make_shared<int>(0);
        // Moving the strong pointer into the routine leaves the coroutine's frame as its only
        // owner, so the weak pointer expires exactly when that frame is destroyed.
        std::weak_ptr<int> watch = alive;
        Engine::RoutineHandle handle = host->StartCoroutine(Forever(host, std::move(alive)));
        Frame(2);
        EXPECT_TRUE(handle.IsRunning());
        c.End(host, handle);
        // No frame runs between the end and these checks, so every way of ending must take effect
        // at once and not at the next update.
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_TRUE(watch.expired()) << "the routine's frame is released at once";
        // Runs on after the end, so a scheduler that still held the destroyed routine would resume
        // it here.
        Frame(2);
    }

    // Uses the last case's runtime, whose frame count is no longer 0, so only the start of the
    // entry is matched. The disabled host gets no LateUpdate, which leaves "end" as the last line.
    Host* host = MakeHost();
    host->SetEnabled(false);
    Engine::RoutineHandle handle = host->StartCoroutine(FrameSteps(host));
    Frame(2);
    EXPECT_FALSE(handle.IsRunning()) << "a disabled behaviour keeps running its routines";
    EXPECT_THAT(host->m_Log.back(), ::testing::StartsWith("end@"));
}

TEST_F(RoutineTest, InactiveObjectRefusesAndFailuresAreLogged)
{
    Engine::LogCapture log;
    Host* host = MakeHost();
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(FrameSteps(host)).IsValid());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "inactive"));
    host->GetGameObject()->SetActive(true);

    Engine::RoutineHandle failing = host->StartCoroutine(Failing(host));
    Engine::RoutineHandle steps = host->StartCoroutine(FrameSteps(host));
    // The first routine throws in frame 1, ahead of the second in start order, and the second must
    // still reach its "end" in frame 2.
    Frame(2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "routine failed"));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(steps.IsRunning());
    EXPECT_EQ(host->m_Log.back(), "late@2") << "the other routine and the frame went on";
    EXPECT_NE(std::find(host->m_Log.begin(), host->m_Log.end(), "end@2"), host->m_Log.end());
}
