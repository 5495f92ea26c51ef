/*
 * Plays a one-off camera move between two views of a map. Start refuses to run during a tutorial
 * or without pairs; otherwise it launches the Run coroutine, which picks a pair and steps through
 * focus, pause and focus. Run paces itself by polling ViewBusy and CameraMoving, and leaves its
 * outcome in m_Picked and m_Finished.
 */
#include "tutorials/IntroSequence.h"

#include "tutorials/TutorialManager.h"

#include "ui/ScreenManager.h"
#include "world/CameraFocus.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/FieldTraits.h"
#include "Engine/Random.h"

ENGINE_STRUCT_FIELDS(IntroSequence::CameraFocusPair)

void IntroSequence::SetParts(std::vector<CameraFocusPair> pairs, CameraHandlerReference* camera,
                             float introPanTime, float pauseTime, float outroPanTime)
{
    // Must be set before Start runs, since Start checks the pairs once and does not look again.
    m_CameraFocusPairs = std::move(pairs);
    m_CameraHandlerReference = camera;
    m_IntroPanTime = introPanTime;
    m_PauseTime = pauseTime;
    m_OutroPanTime = outroPanTime;
}

void IntroSequence::Start()
{
    if (TutorialManager::Instance().IsInTutorial())
        return;
    if (m_CameraFocusPairs.empty())
    {
        Engine::Debug::LogWarning("IntroSequence on " + GetGameObject()->GetName() +
                                  " has no camera focus pairs; the camera stays");
        return;
    }
    StartCoroutine(Run());
}

bool IntroSequence::ViewBusy() const
{
    const ScreenManager* screens = ScreenManager::Instance();
    const MapLoader* loader = MapLoader::Instance();
    // A missing screen manager or map loader counts as not busy, so a scene without them is not
    // held up.
    return (screens != nullptr && screens->ActiveScreen() != nullptr) ||
           (loader != nullptr && loader->IsLoading());
}

bool IntroSequence::CameraMoving() const
{
    const CameraHandlerReference* reference = m_CameraHandlerReference.Get();
    const CameraHandler* camera = reference != nullptr ? reference->Reference() : nullptr;
    // With no camera to ask, the answer is "not moving" and the waits on it end at once.
    return camera != nullptr && camera->IsLerping();
}

Engine::Coroutine IntroSequence::Run()
{
    // The predicates outlive a single frame, so they hold a weak reference; once the object is
    // gone they turn false and the wait ends.
    Engine::WeakRef<IntroSequence> self(this);
    const auto busy = [self] { return self.Get() != nullptr && self.Get()->ViewBusy(); };
    const auto moving = [self] { return self.Get() != nullptr && self.Get()->CameraMoving(); };
    // The pan time decides which side of the first focus this wait falls on. At 2.0 the view must
    // clear first, then the camera glides; at 0 the camera cuts at once and the same wait comes
    // afterwards.
    if (m_IntroPanTime > 0.0f)
        co_await Engine::WaitWhile{busy};
    // The upper bound is exclusive: three pairs give an index from 0 to 2. Start has ruled out an
    // empty list.
    m_Picked = Engine::Random::Range(0, static_cast<int>(m_CameraFocusPairs.size()));
    // A copy, so the end view stays valid across the waits even if SetParts replaces the list
    // meanwhile.
    const CameraFocusPair pair = m_CameraFocusPairs[static_cast<std::size_t>(m_Picked)];
    if (CameraFocus* start = pair.m_Start.Get())
        start->Focus(m_IntroPanTime);
    if (m_IntroPanTime == 0.0f)
        co_await Engine::WaitWhile{busy};
    co_await Engine::WaitWhile{moving};
    co_await Engine::WaitForSeconds{m_PauseTime};
    if (CameraFocus* end = pair.m_End.Get())
        end->Focus(m_OutroPanTime);
    // Finished is set after the last glide has ended, not when it begins.
    co_await Engine::WaitWhile{moving};
    m_Finished = true;
}

void IntroSequence::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<CameraFocusPair>("IntroSequence.CameraFocusPair")
        .Field("m_Start", &CameraFocusPair::m_Start)
        .Field("m_End", &CameraFocusPair::m_End);
    Engine::ComponentRegistry::RegisterComponent<IntroSequence>("IntroSequence")
        .Field("m_CameraFocusPairs", &IntroSequence::m_CameraFocusPairs)
        .Field("m_CameraHandlerReference", &IntroSequence::m_CameraHandlerReference)
        .Field("m_IntroPanTime", &IntroSequence::m_IntroPanTime)
        .Field("m_PauseTime", &IntroSequence::m_PauseTime)
        .Field("m_OutroPanTime", &IntroSequence::m_OutroPanTime);
}
