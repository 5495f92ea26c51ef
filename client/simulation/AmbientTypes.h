#pragma once

// The scenery that lives on its own: ski hills, skating rinks, animals, decoration animations and
// the exotic vehicles' animation.

namespace AmbientTypes
{
void Register();
}
