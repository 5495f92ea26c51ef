/*
 * Registers the widget's icon, highlight and label under their names, so that stored component
 * data can fill them.
 */
#include "hud/WorkType.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void WorkType::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<WorkType>("WorkType")
        .Field("m_Icon", &WorkType::m_Icon)
        .Field("m_Highlight", &WorkType::m_Highlight)
        .Field("m_Label", &WorkType::m_Label);
}
