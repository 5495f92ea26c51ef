/*
 * Gives a pooled car its random model as a child object; without a SimManager or prefab it gets
 * none.
 */
#include "simulation/traffic/TrafficFlowAmbientVehicle.h"

#include "simulation/SimManager.h"

#include "Engine/GameObject.h"

void TrafficFlowAmbientVehicle::PoolInitialize()
{
    const SimManager* sim = SimManager::Instance();
    if (const Engine::GameObject* model =
            sim != nullptr ? sim->GetRandomAmbientVehicleModelPrefab() : nullptr)
        Engine::Instantiate(model, GetTransform());
}
