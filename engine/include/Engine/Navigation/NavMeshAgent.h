#pragma once
// NavMeshAgent: moves its object over the navigation mesh. A destination asks for a path, found in
// the navigation pass of a frame within the shared search budget (NavMesh::SetPathfindingIterations-
// PerFrame); the agent then walks its corners at its speed, speeding up and (with auto braking)
// slowing down at its acceleration, turning at its angular speed, and stops within its stopping
// distance of the end. Movement runs in the navigation pass after Update, with the frame's delta.
//
//   agent->SetDestination(target);          // false (and a warning) when it cannot be placed on the mesh
//   if (!agent->GetPathPending() && agent->GetRemainingDistance() <= agent->GetStoppingDistance()) ...
//   agent->Warp(point);                     // onto the mesh at once, without a path
//   agent->SetAreaMask(agent->GetAreaMask() | NavMesh::GetAreaMask("EscalatorUp"));
//
// An enabled agent stands on the mesh nearest its position (within its radius plus 1 unit across and
// its height up or down); one with no mesh there is off the mesh until a mesh appears there or it is
// warped. Disabling an agent drops its path.
//
// Destination: off the mesh it reads positive infinity on every axis; with a path or a path
// pending, the mesh point it goes to; otherwise its own position. Remaining distance: along the
// path's corners; 0 without a path; infinity while a path is pending. A target with no mesh point
// near (the same reach as above, in the allowed areas) is refused and the agent stands. A target
// that cannot be reached gives a partial path to the nearest reachable point.

#include "Engine/Behaviour.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Navigation
{
namespace detail
{
struct NavigationRegistration;
}

class NavMeshAgent : public Behaviour
{
public:
    bool SetDestination(Vector3 target);
    Vector3 GetDestination() const;
    void ResetPath();
    bool HasPath() const { return m_HasPath; }
    bool GetPathPending() const { return m_PathPending; }
    NavMeshPathStatus GetPathStatus() const { return m_PathStatus; }
    // The current path's corners, from the agent's position on.
    std::vector<Vector3> GetPathCorners() const;
    float GetRemainingDistance() const;
    // A path from the agent's position, found now (outside the budget), without following it.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;
    bool Warp(Vector3 position);
    bool IsOnNavMesh() const { return m_MeshID != 0; }
    Vector3 GetVelocity() const { return m_Velocity; }

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float GetAcceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration) { m_Acceleration = acceleration; }
    // Degrees per second.
    float GetAngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = degreesPerSecond; }
    float GetStoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    bool GetAutoBraking() const { return m_AutoBraking; }
    void SetAutoBraking(bool braking) { m_AutoBraking = braking; }
    bool GetIsStopped() const { return m_IsStopped; }
    void SetIsStopped(bool stopped) { m_IsStopped = stopped; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetHeight() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }
    // Height of the object above the mesh.
    float GetBaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float offset) { m_BaseOffset = offset; }
    // Areas its paths may cross (bit 1 << area); a new mask applies from the next path.
    int GetAreaMask() const { return m_AreaMask; }
    void SetAreaMask(int mask) { m_AreaMask = mask; }
    bool GetUpdateRotation() const { return m_UpdateRotation; }
    void SetUpdateRotation(bool update) { m_UpdateRotation = update; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::NavigationRegistration;
    friend class NavigationModule;

    float m_Speed = 3.5f;
    float m_Acceleration = 8.0f;
    float m_AngularSpeed = 120.0f;
    float m_StoppingDistance = 0.0f;
    bool m_AutoBraking = true;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    int m_AreaMask = -1;
    bool m_UpdateRotation = true;

    // Where the agent stands: the mesh it is on (0: off the mesh), its polygon and its point.
    int m_MeshID = 0;
    std::uint64_t m_Polygon = 0;
    Vector3 m_Position;
    // The destination asked for and its point on the mesh.
    Vector3 m_Target;
    Vector3 m_Destination;
    bool m_WantsPath = false;
    bool m_PathPending = false;
    bool m_HasPath = false;
    NavMeshPathStatus m_PathStatus = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> m_Corners;
    std::size_t m_NextCorner = 0;
    // Increased by every new request, so a search begun for an older one is dropped.
    std::uint32_t m_RequestSerial = 0;
    bool m_IsStopped = false;
    float m_CurrentSpeed = 0.0f;
    Vector3 m_Velocity;

    // The remaining distance is read several times a frame (the walk step, the code waiting for the
    // arrival): the last one worked out is kept with the point and next corner it was worked out
    // for, and dropped whenever the corners change.
    void ForgetRemainingDistance() { m_RemainingCorner = kNoCorner; }
    static constexpr std::size_t kNoCorner = static_cast<std::size_t>(-1);
    mutable std::size_t m_RemainingCorner = kNoCorner;
    mutable Vector3 m_RemainingFrom;
    mutable float m_Remaining = 0.0f;

    // The way the agent was last turned to face: the flat heading and the rotation that faces it, so
    // an agent walking straight on does not work the same rotation out again every frame.
    Vector3 m_FacedHeading;
    Quaternion m_Facing;

    // While enabled: the agent's place in the module's list (removed by swapping the last one in),
    // its transform (read every frame), and whether a path request of it waits in the queue.
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t m_AgentIndex = kNotListed;
    Transform* m_Transform = nullptr;
    bool m_Queued = false;
};
} // namespace Engine::Navigation
