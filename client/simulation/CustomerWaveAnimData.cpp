/*
 * Ties the wave's speed, arm angles and step count to the string keys of asset files, which must
 * keep matching the saved data.
 */
#include "simulation/CustomerWaveAnimData.h"

#include "Engine/ComponentRegistry.h"

void CustomerWaveAnimData::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<CustomerWaveAnimData>("CustomerWaveAnimData")
        .Field("m_WaveSpeed", &CustomerWaveAnimData::m_WaveSpeed)
        .Field("m_WavePos1", &CustomerWaveAnimData::m_WavePos1)
        .Field("m_WavePos2", &CustomerWaveAnimData::m_WavePos2)
        .Field("m_TotalWaves", &CustomerWaveAnimData::m_TotalWaves);
}
