#pragma once

// StationBurst: a celebration effect made from its template under a station, at the centre of the
// station's colliders (the station's own position when it has none), and played at once.

namespace Engine
{
class GameObject;
}
class Station;

class StationBurst
{
public:
    // The effect's object, or null when there is no template or no station.
    static Engine::GameObject* PlayAtCentre(const Engine::GameObject* effectTemplate, Station* station);
};
