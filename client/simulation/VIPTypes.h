#pragma once

// The component types of VIP visits for map scene and template files: the car, animated and
// helicopter VIPs, their figure, the VIP car and the
// HUD button of VIP visits.
namespace VIPTypes
{
void Register();
}
