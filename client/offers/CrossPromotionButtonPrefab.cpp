/*
 * Gives access to the view's icon, null when unset, and registers the component with that one
 * field.
 */
#include "offers/CrossPromotionButtonPrefab.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"

Engine::UI::Image* CrossPromotionButtonPrefab::Icon() const
{
    return m_Icon.Get();
}

void CrossPromotionButtonPrefab::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionButtonPrefab>("CrossPromotionButtonPrefab")
        .Field("m_Icon", &CrossPromotionButtonPrefab::m_Icon);
}
