#pragma once

// Cleaner: a theater cleaner of a staff-room station (the station among its parents). A human idles on
// the staff room's spots (its lines, one cleaner each, taken with no customer), fetches the cleaning
// cart when a theater is dirty, walks into the theater, cleans its cleaning positions one after
// another and brings the cart back; a robot waits at its dock and rolls through the theater spinning
// (RoboSpin). Cleaning a whole theater takes the staff room's service time (Station::GetActionTime),
// shared out evenly over the positions and sped up by the staff room's manager (its delta-time
// modifier). While the cleaning service's auto clean is active, cleaners stay home.
//
// Human:  WaitForDirtyTheater -> GetCart -> MoveToTheater -> MoveToSeat <-> CleanSeat -> LeaveTheater
//         -> ReturnToStaffRoom (may take the next job at once) -> WaitForDirtyTheater.
// Robot:  WaitForDirtyTheater -> MoveToTheater -> MoveToSeat <-> CleanSeat -> ReturnToStaffRoom
//         -> WaitForDirtyTheater.
//
// Other jobs derive from it (the drive-in's cleaner): they override OnUpdateInternal, MoveToSeat and
// GrabCart and build their tick from the protected steps below, in the order OnUpdateInternal uses.
//
// The cleaner is a component of an upgrade part of the staff room, switched on when the part appears
// (Station::UpdateLevels); its first enable after the boot flow sets it up.

#include "simulation/Person.h"

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class HumanModel;
class Line;
class RoboSpin;
class Station;
class Theater;

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class Cleaner : public Person
{
public:
    enum class ECleanerState : int
    {
        WaitForDirtyTheater = 0,
        GetCart = 1,
        MoveToTheater = 2,
        MoveToSeat = 3,
        CleanSeat = 4,
        LeaveTheater = 5,
        ReturnToStaffRoom = 6,
    };

    enum class ECleanerType : int
    {
        Human = 0,
        Robot = 1,
    };

    // Movement (Locomotor::OnUpdate), then OnUpdateInternal.
    void OnUpdate() override;
    // One tick of the cleaner's logic.
    virtual void OnUpdateInternal();

    // Arrival callbacks of the cleaner's walks.
    // At the theater, or at the next position: walks to the current cleaning position.
    virtual void MoveToSeat();
    // At the cart dock in GetCart: the cart is hung on, on to the theater's cleaning point.
    virtual void GrabCart();
    void CleanSeat();
    // The cart is hung on; a robot rolls to its dock, a human to the cart dock.
    void ReturnToStaffRoom();
    // At the cart dock: the cart is parked, on to a staff-room spot.
    void WaitForDirtyTheater();
    void ArrivedAtRoboDock();
    // At a staff-room spot: faces it, sits on a seat spot, poses its arms, draws the next move time.
    void MatchRotation();

    // The job is over (or the theater was cleaned another way): the ring is hidden and the theater
    // forgotten; a robot rolls to its dock, a human walks back to the cart at the cleaning point.
    void LeaveTheater();
    void Sit(Line* seat);
    void Stand();
    // Some child of the cart (its upgrade visuals) is active in the scene and is no camera focus.
    bool IsCleaningCartUnlocked() const;
    // An empty object "CleaningCartDock" under the cleaner's grandparent, at the cart's position and
    // rotation (the cleaner's own without a cart).
    void CreateCleaningCartDock();

    ECleanerState GetState() const { return m_State; }
    ECleanerType GetCleanerType() const { return m_CleanerType; }
    Theater* GetTheater() const;
    Station* GetStaffRoom() const;
    Line* GetSpot() const;
    int GetCleaningPosIndex() const { return m_CleaningPosIndex; }
    float GetTotalActionTime() const { return m_TotalActionTime; }
    // Seconds left on the current position (in staff-room scaled seconds).
    float GetPositionTimeLeft() const { return m_ActionTime; }
    float GetMoveTimer() const { return m_MoveTimer; }
    Engine::GameObject* GetCleaningCartDock() const;
    bool IsInitialized() const { return m_Initialized; }

    // Registers the component type "Cleaner" and its fields for scene and prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Person::RegisterFields<T>(builder);
        builder.Field("m_Visuals", &T::m_Visuals)
            .Field("m_Cart", &T::m_Cart)
            .Field("m_CartMount", &T::m_CartMount)
            .Field("m_CleanWalkSpeed", &T::m_CleanWalkSpeed)
            .Field("m_HumanModel", &T::m_HumanModel)
            .Field("m_CartArmRotation", &T::m_CartArmRotation)
            .Field("m_MinMoveTime", &T::m_MinMoveTime)
            .Field("m_MaxMoveTime", &T::m_MaxMoveTime)
            .Field("m_CleanerType", &T::m_CleanerType)
            .Field("m_RobotCleanerDock", &T::m_RobotCleanerDock)
            .Field("m_RoboSpin", &T::m_RoboSpin);
    }

    // Scene-set.
    // Outfits of a human; one is shown.
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Visuals;
    // The cleaning cart (optional) and where it hangs while carried.
    Engine::WeakRef<Engine::Transform> m_Cart;
    Engine::WeakRef<Engine::Transform> m_CartMount;
    // Walking speed inside the theater and when idling.
    float m_CleanWalkSpeed = 2.5f;
    Engine::WeakRef<HumanModel> m_HumanModel;
    // Arm angle while pushing the cart, degrees.
    float m_CartArmRotation = -60.0f;
    // Range of the idle time on a spot, seconds; tuning "gameplay" -> "cleaners" -> "MoveTime".
    float m_MinMoveTime = 3.0f;
    float m_MaxMoveTime = 8.0f;
    ECleanerType m_CleanerType = ECleanerType::Human;
    Engine::WeakRef<Engine::Transform> m_RobotCleanerDock;
    Engine::WeakRef<RoboSpin> m_RoboSpin;

protected:
    // The creation hook (after the base): a robot's animator off and its RoboSpin; a human's outfit,
    // rig and cart dock.
    void Awake() override;
    void OnEnable() override;

    // ---- the steps of OnUpdateInternal, for derived cleaners -----------------------------------------

    // Step 2: false when the tick stops here (auto clean is on and the cleaner is home or going
    // home); a cleaner fetching the cart or walking to the job turns back.
    bool HandleAutoClean();
    // Step 3.
    void UpdateRoboSpin();
    // Step 4: an idle human without a spot takes the staff room's shortest line.
    void TakeSpotWhenIdle();
    // The reaction delay of step 5 for a job found this tick: true once it has run out.
    bool ReactionDelayElapsed();
    // Step 5 for a human that leaves its spot for the cart.
    void LeaveSpot();
    // Step 6: an idle human moves to another spot now and then.
    void WanderWhenIdle();
    // Step 7's clock: true when the current position's time ran out this tick.
    bool AdvanceCleaningClock(const Station* staffRoom);
    // The ring is shown facing the camera with the given fill, fast while the staff room has a manager.
    void ShowRing(float fill, bool fast);
    void HideRing();
    // The cart on its mount; arms to the cart angle when the cart is unlocked.
    void HangCartOnMount();
    void SetArms(float degrees);
    void SetAgentSpeed(float speed);
    // Walks with the arrival callback kept, so that an enable after a pause can resume the walk.
    void WalkTo(Engine::Vector3 target, void (Cleaner::*onArrive)());
    void WalkTo(Engine::Vector3 target, float radius, void (Cleaner::*onArrive)());
    void SetAnimatorEnabled(bool enabled);
    // Where the theater's cleaners enter and leave (the theater's own position without a point).
    static Engine::Vector3 CleaningPointOf(const Theater* theater);
    Engine::Vector3 RoboDockPosition() const;

    Engine::WeakRef<Station> m_StaffRoom;
    ECleanerState m_State = ECleanerState::WaitForDirtyTheater;
    Engine::WeakRef<Theater> m_Theater;
    std::vector<Engine::WeakRef<Line>> m_CleaningPositions;
    int m_CleaningPosIndex = 0;
    // Cleaning time spent on the whole job, in staff-room scaled seconds (drives the ring).
    float m_TotalActionTime = 0.0f;
    Engine::WeakRef<Engine::GameObject> m_CleaningCartDock;
    Engine::WeakRef<Line> m_Line;
    // Reaction delay before taking a job; below 0 when none is running.
    float m_SleepTimer = 0.0f;
    bool m_Initialized = false;
    // Walking speed to and from jobs: the agent's speed after set-up.
    float m_NormalWalkSpeed = 0.0f;
    // Time until an idle human moves to another spot.
    float m_MoveTimer = 3.0f;

private:
    void Initialize();
    void TakeShortestSpot();
    Theater* FindDirtyTheater() const;
    void TakeJob(Theater* theater);
    Line* CurrentCleaningPosition() const;

    void (Cleaner::*m_ResumeArrive)() = nullptr;
    float m_ResumeRadius = -1.0f;
};
