#pragma once

// The component types of VIP visits for map scene and template files: the car, animated and
// helicopter VIPs, their figure and the VIP car.
namespace VIPTypes
{
void Register();
}
