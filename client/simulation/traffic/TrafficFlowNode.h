#pragma once

// TrafficFlowNode: one control node of a curved path; the flag switches its editor marker.

#include "Engine/Behaviour.h"

class TrafficFlowNode : public Engine::Behaviour
{
public:
    void SetVisible(bool visible) { m_displayMarker = visible; }

    bool m_displayMarker = true;
};
