#include "simulation/VIPTypes.h"

#include "simulation/HelicopterVIP.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/VIP.h"
#include "simulation/VIPAnimDriven.h"
#include "simulation/VIPPerson.h"
#include "simulation/traffic/TrafficFlowVIPVehicle.h"
#include "ui/ButtonBase.h"
#include "ui/DynamicListItem.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VIPListener.h"
#include "ui/VIPScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"
#include "Engine/World/BoxCollider.h"

namespace VIPTypes
{
void Register()
{
    VIP::RegisterType();
    VIPAnimDriven::RegisterType();
    VIPPerson::RegisterType();
    HelicopterVIP::RegisterType();
    TrafficFlowVIPVehicle::RegisterType();
    VIPListener::RegisterType();
    VIPScreen::RegisterType();
    // The popup ids their template files name (the UI registers the same type again; the registry
    // keeps one).
    ScreenIDObject::RegisterType();
}
} // namespace VIPTypes
