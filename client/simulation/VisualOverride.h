#pragma once

// VisualOverride: a marker on a template object whose own colours are kept (vehicles skip their
// colouring for it).

#include "Engine/Behaviour.h"

class VisualOverride : public Engine::Behaviour
{
};
