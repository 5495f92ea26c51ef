#pragma once

// The complete types of the fields that Locomotor::RegisterFields and Person::RegisterFields list,
// for the sources that register a person type (the registry needs them to read and copy the fields).

#include "simulation/Person.h"
#include "vantor/Logger.h"
#include "world/CameraFocus.h"
#include "world/TextureLookup.h"
#include "world/WorldRadialFill.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Transform.h"
