/*
 * Default bodies for both value forms: each throws, naming the kind, so a kind accepts only what
 * it overrides.
 */
#include "ui/UIAnimationProperty.h"

void UIAnimationProperty::Apply(Engine::Object*, float) const
{
    throw NotImplemented("UIAnimationProperty " + KindName() + " does not take float values");
}

void UIAnimationProperty::Apply(Engine::Object*, Engine::Object*) const
{
    throw NotImplemented("UIAnimationProperty " + KindName() + " does not take object values");
}
