#pragma once
// NavMeshSource: geometry a navigation mesh is built from: a box, or the mesh of the MeshFilter on
// the same object, placed with the object and marked with a named area ("Walkable" by default;
// "Not Walkable" blocks). Surfaces up to the agents' slope are walked; steeper ones and undersides
// block. Only enabled sources of active objects are built in, by the surfaces of their own scene.
//
//   auto* floor = go->AddComponent<Engine::Navigation::NavMeshSource>();
//   floor->SetBox({0, -0.05f, 0}, {40, 0.1f, 40});
//   floor->SetArea("DanceFloor");
//   // file: {"type": "NavMeshSource", "fields": {"m_Shape": 0, "m_Center": [0, 0, 0],
//   //        "m_Size": [40, 0.1, 40], "m_Area": "Walkable"}}

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

#include <string>
#include <utility>

namespace Engine::Navigation
{
namespace detail
{
struct NavigationRegistration;
}

enum class NavMeshSourceShape
{
    Box,
    Mesh,
};

class NavMeshSource : public Behaviour
{
public:
    NavMeshSourceShape GetShape() const { return m_Shape; }
    void SetShape(NavMeshSourceShape shape) { m_Shape = shape; }
    // The box in the object's space.
    void SetBox(Vector3 center, Vector3 size)
    {
        m_Shape = NavMeshSourceShape::Box;
        m_Center = center;
        m_Size = size;
    }
    Vector3 GetCenter() const { return m_Center; }
    Vector3 GetSize() const { return m_Size; }
    const std::string& GetArea() const { return m_Area; }
    void SetArea(std::string area) { m_Area = std::move(area); }

private:
    friend struct detail::NavigationRegistration;
    NavMeshSourceShape m_Shape = NavMeshSourceShape::Box;
    Vector3 m_Center;
    Vector3 m_Size = Vector3::One();
    std::string m_Area = "Walkable";
};
} // namespace Engine::Navigation
