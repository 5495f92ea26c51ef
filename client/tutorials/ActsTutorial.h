#pragma once

// ActsTutorial: the tutorial screen that introduces acts. Its custom step "TriggerVIP" runs the ordinary
// step, then the first VIP arrives and the end of onboarding is reported. The acts tutorial's id is set
// in tuning only.

#include "tutorials/TutorialBase.h"

class ActsTutorial : public TutorialBase
{
public:
    static void RegisterType();

protected:
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine TriggerVIP();
};
