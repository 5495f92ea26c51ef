/*
 * Gives a pooled boat its random model as a child object; without a SimManager or a prefab it gets
 * none.
 */
#include "simulation/traffic/TrafficFlowAmbientWaterVehicle.h"

#include "simulation/SimManager.h"

#include "Engine/GameObject.h"

void TrafficFlowAmbientWaterVehicle::PoolInitialize()
{
    const SimManager* sim = SimManager::Instance();
    if (const Engine::GameObject* model =
            sim != nullptr ? sim->GetRandomAmbientWaterVehicleModelPrefab() : nullptr)
        Engine::Instantiate(model, GetTransform());
}
