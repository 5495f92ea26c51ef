#pragma once

// MapEditorBounds: a rectangle on the ground plane in world units: the custom map's area, or a
// building plot's size (its m_xMax by its m_zMax).

#include "Engine/DataAsset.h"

class MapEditorBounds final : public Engine::DataAsset
{
public:
    float m_xMin = 0.0f;
    float m_xMax = 0.0f;
    float m_zMin = 0.0f;
    float m_zMax = 0.0f;
};
