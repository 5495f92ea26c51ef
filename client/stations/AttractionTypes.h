#pragma once

// AttractionTypes: registers the component types of the spot, round and match attractions (arcade,
// space station, bowling alley, bumper cars, fishing, target range, trampoline, alien spa, laser tag,
// boat battle), their parts and their customer behaviours, for scene and prefab files.

namespace AttractionTypes
{
void Register();
}
