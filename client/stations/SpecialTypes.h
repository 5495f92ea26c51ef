#pragma once

// SpecialTypes: the component types of the special visitors: the teleporter and its pads, the special
// ticket display and the special customer. Registered after the simulation's kinds (it replaces their
// bare registrations of the same names).

namespace SpecialTypes
{
void Register();
}
