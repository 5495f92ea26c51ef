#pragma once

// Crowd: a free-standing crowd (a dance floor, a gathering in front of a stage): a line whose slots
// are random points inside its areas, each a circle of m_Radius around the crowd or, with a radius of
// 0, a rectangle relative to the crowd (x range, and the z range as the rectangle's y range). Slots
// are placed on the navigation mesh, within m_AreaMask when a navigation area is named.

#include "stations/Line.h"

#include "Engine/FieldTraits.h"
#include "Engine/Rect.h"

#include <string>
#include <vector>

class Crowd : public Line
{
public:
    struct CrowdArea
    {
        float m_Radius = 0.0f;
        Engine::Rect m_Rect;
    };

    // A random point of a random area, moved onto the mesh when a mesh point is near.
    Engine::Vector3 GetNextLinePosition() override;
    const std::vector<CrowdArea>& GetCrowdAreas() const { return m_CrowdAreas; }
    void SetCrowdAreas(std::vector<CrowdArea> crowdAreas) { m_CrowdAreas = std::move(crowdAreas); }
    int GetAreaMask() const { return m_AreaMask; }

    // Registers the component type "Crowd" and its fields for scene and prefab files.
    static void RegisterType();

    std::vector<CrowdArea> m_CrowdAreas;
    // A navigation area name; an unknown name is reported and leaves every area allowed.
    std::string m_AreaMaskString;

protected:
    void Awake() override;

private:
    int m_AreaMask = -1;
};

ENGINE_STRUCT_FIELDS(Crowd::CrowdArea)
