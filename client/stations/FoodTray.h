#pragma once

// FoodTray: a buffet tray and the food items it shows, one more at each buffet stop. A tray whose
// object is hidden is free (the buffet's tray pool); trays are shown and hidden, never made or
// destroyed.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
}

class FoodTray : public Engine::Behaviour
{
public:
    // Shows the empty tray; the next item to show is the first.
    void EnableTray();
    // Shows the next item while items remain.
    void EnableNextFoodProp();
    // Hides the tray and every item: the tray is free again.
    void DisableTray();
    int GetFoodPropIndex() const { return m_foodPropIndex; }
    // Items shown.
    int GetShownFoodProps() const;

    // Registers the component type "FoodTray" and its fields for scene and prefab files.
    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::GameObject>> m_foodProps;

private:
    int m_foodPropIndex = 0;
};
