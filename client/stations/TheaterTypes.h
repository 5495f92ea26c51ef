#pragma once

// TheaterTypes: registers the movie stations' component types (ticket booth, escalator behaviour,
// theater, deluxe theater and its waiters, the theater-goers' behaviour, marquee) for scene and
// prefab files. Runs after the simulation's own registration, whose bare station kinds it replaces.

namespace TheaterTypes
{
void Register();
}
