#pragma once

// CustomerWaveAnimData: the timing of a customer's wave: steps per second, the two arm angles
// (degrees) and the steps of one wave.

#include "Engine/DataAsset.h"

class CustomerWaveAnimData : public Engine::DataAsset
{
public:
    // Registers the asset type "CustomerWaveAnimData" and its fields for asset files.
    static void RegisterType();

    float m_WaveSpeed = 2.5f;
    float m_WavePos1 = -145.0f;
    float m_WavePos2 = -90.0f;
    int m_TotalWaves = 16;
};
