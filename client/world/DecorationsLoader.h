#pragma once

// DecorationsLoader: dresses a map scene when it starts. It asks the script which decorations the
// current map has ("GetDecorationsIDForMap"), places the objects that tuning "decorations"[id]
// "Decorations" lists (each at its world position "P", Euler rotation "R" in degrees and local scale
// "S") under its own object, and gives simulated people accessories drawn from "PeopleAccessories" by
// weight. While it loads it holds the map loader's lock "MapDecorations", so the loading screen stays
// up until the map is dressed.
//
//   loader->AddPeopleAccessory(person);   // an accessory (or none) now, or once loading ends
//
// Every template is requested at once and placed in list order; a template that fails to load is
// skipped. A decoration without "S" keeps scale 1. Without a decorations id nothing is loaded, no lock
// is taken, and people (queued or later) get no accessory.

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

class DecorationsLoader final : public Engine::Behaviour
{
public:
    static constexpr const char* LOCK = "MapDecorations";
    static constexpr const char* GET_DECORATIONS_ID = "GetDecorationsIDForMap";
    static constexpr const char* DECORATIONS_TUNING = "decorations";
    static constexpr const char* DECORATIONS = "Decorations";
    static constexpr const char* PEOPLE_ACCESSORIES = "PeopleAccessories";
    static constexpr const char* ASSET = "Asset";
    static constexpr const char* POSITION = "P";
    static constexpr const char* ROTATION = "R";
    static constexpr const char* SCALE = "S";
    static constexpr const char* PROBABILITY = "Probability";
    static constexpr std::size_t WAITING_PEOPLE_CAPACITY = 450;

    struct AccessoryData
    {
        double m_Probabilitiy = 0.0;
        Engine::WeakRef<Engine::GameObject> m_Prefab;
    };

    // Gives the person an accessory as a child, or none; queues the person while loading has not
    // started. A person destroyed while queued is passed over.
    void AddPeopleAccessory(Engine::GameObject* person);

    DecorationsLoader();

    // Absent until loading starts (or is found to have nothing to load); then filled as templates
    // arrive.
    const std::optional<std::vector<AccessoryData>>& PeopleAccessoryPrefabs() const
    {
        return m_PeopleAccessoryPrefabs;
    }
    double PeopleAccessoryTotalProbability() const { return m_PeopleAccessoryTotalProbability; }
    std::size_t WaitingPeopleCount() const { return m_WaitingPeople ? m_WaitingPeople->size() : 0; }
    // Loading has ended (or there was nothing to load).
    bool IsLoaded() const { return m_Loaded; }

    // Registers the component type "DecorationsLoader" for scene files.
    static void RegisterType();

protected:
    void Start() override;

private:
    Engine::Coroutine LoadDecorations(std::string decorationsID);
    void Finish();
    void GiveAccessory(Engine::GameObject* person);

    std::optional<std::vector<AccessoryData>> m_PeopleAccessoryPrefabs;
    double m_PeopleAccessoryTotalProbability = 0.0;
    std::optional<std::vector<Engine::WeakRef<Engine::GameObject>>> m_WaitingPeople;
    bool m_Loaded = false;
};
