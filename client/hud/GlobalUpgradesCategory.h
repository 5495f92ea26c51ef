#pragma once

// GlobalUpgradesCategory: names the upgrade category of the object it sits on (set in the scene) and
// answers it; placed with the map screens, whose code does not read it.
//
//   const std::string& category = object->GetComponent<GlobalUpgradesCategory>()->GetCategory();

#include "Engine/Behaviour.h"

#include <string>

class GlobalUpgradesCategory final : public Engine::Behaviour
{
public:
    const std::string& GetCategory() const { return m_UpgradeCategory; }

    // Registers the component type "GlobalUpgradesCategory" and its field.
    static void RegisterType();

    std::string m_UpgradeCategory;
};
