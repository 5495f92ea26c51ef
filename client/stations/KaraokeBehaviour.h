#pragma once

// KaraokeBehaviour: a customer's visit of the karaoke, taken over as the customer heads for it. It
// takes a free microphone, or else a place on the dance floor (its navigation agent may then enter the
// "DanceFloor" area), or else queues in the station's shortest line; at the head of the line it waits,
// retrying every frame, for a microphone or a place on the floor, then leaves the line (which moves
// up). A singer starts the music; a dancer picks one of its dances. After the station's action time
// (followed live) the singer leaves its microphone (the music stops once nobody sings), the dancer
// stops and leaves the floor (and the "DanceFloor" area), the service is booked once and the customer
// is handed back.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

#include <cstdint>

class Crowd;
class Karaoke;
class Line;

class KaraokeBehaviour final : public StationBehaviour
{
public:
    enum class KaraokeState : int
    {
        JoinLine = 0,
        WaitForFreeMicOrDance = 1,
        GoToMicOrDance = 2,
        SingOrDance = 3,
    };

    // The animator integer that picks a dance (0: none).
    static constexpr const char* DANCE_FLOOR = "DanceFloor";

    void Init(Station* karaokeBar, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    void OnUpdate() override;
    // The customer stands at the head of the station line.
    void OnReachedHeadOfLine();

    KaraokeState GetKaraokeState() const { return m_State; }
    Line* GetMic() const;
    Crowd* GetDanceFloor() const;
    Line* GetStationLine() const;

    // Registers the component type "KaraokeBehaviour" for prefab files.
    static void RegisterType();

private:
    void StartDancing(Crowd* floor);
    void SetDance(int dance);
    static int DanceFloorMask();

    Engine::WeakRef<Karaoke> m_KaraokeBar;
    KaraokeState m_State = KaraokeState::JoinLine;
    Engine::WeakRef<Line> m_Mic;
    Engine::WeakRef<Crowd> m_DanceFloor;
    Engine::WeakRef<Line> m_StationLine;
    int m_numDances = 2;
};
