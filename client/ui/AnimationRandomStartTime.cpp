/*
 * Counts a timer down by game time, replays the state when it runs out and draws the next wait.
 */
#include "ui/AnimationRandomStartTime.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

void AnimationRandomStartTime::Start()
{
    timer = Engine::Random::Range(minStartTime, maxStartTime);
}

void AnimationRandomStartTime::Update()
{
    timer -= Engine::Time::GetDeltaTime();
    if (timer > 0.0F)
        return;
    // Without a live animator only the play is skipped; the timer is still redrawn, so an animator
    // assigned later plays at the next expiry.
    if (Engine::Animator* controller = animator.Get())
        controller->Play(AnimName, -1, 0.0F);
    // The overshoot is dropped, not carried into the new wait.
    timer = Engine::Random::Range(minStartTime, maxStartTime);
}

void AnimationRandomStartTime::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AnimationRandomStartTime>("AnimationRandomStartTime")
        .Field("AnimName", &AnimationRandomStartTime::AnimName)
        .Field("minStartTime", &AnimationRandomStartTime::minStartTime)
        .Field("maxStartTime", &AnimationRandomStartTime::maxStartTime)
        .Field("animator", &AnimationRandomStartTime::animator);
}
