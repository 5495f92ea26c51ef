/*
 * Registers the category field under its string name, so that its value can come from scene data.
 */
#include "hud/GlobalUpgradesCategory.h"

#include "Engine/ComponentRegistry.h"

void GlobalUpgradesCategory::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GlobalUpgradesCategory>("GlobalUpgradesCategory")
        .Field("m_UpgradeCategory", &GlobalUpgradesCategory::m_UpgradeCategory);
}
