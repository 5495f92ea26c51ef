/*
 * Hands the shared list code its two curves and binds the row's settings to scene data. The curve
 * getters sit here because the header only forward declares the curve type.
 */
#include "ui/DynamicHorizontalList.h"

#include "ui/AnimationCurveObject.h"

#include "Engine/ComponentRegistry.h"

const AnimationCurveObject* DynamicHorizontalList::InCurve() const
{
    // An unset curve comes back as null, which DynamicList treats as an immediate change.
    return m_InCurve.Get();
}

const AnimationCurveObject* DynamicHorizontalList::OutCurve() const
{
    return m_OutCurve.Get();
}

void DynamicHorizontalList::RegisterType()
{
    // The item array is keyed "m_ListItems" here, while the vertical list uses "m_Items".
    Engine::ComponentRegistry::RegisterComponent<DynamicHorizontalList>("DynamicHorizontalList")
        .Field("m_FlowRight", &DynamicHorizontalList::m_FlowRight)
        .Field("m_RightBuffer", &DynamicHorizontalList::m_RightBuffer)
        .Field("m_LeftBuffer", &DynamicHorizontalList::m_LeftBuffer)
        .Field("m_Spacing", &DynamicHorizontalList::m_Spacing)
        .Field("m_InCurve", &DynamicHorizontalList::m_InCurve)
        .Field("m_OutCurve", &DynamicHorizontalList::m_OutCurve)
        .Field("m_UnscaledTime", &DynamicHorizontalList::m_UnscaledTime)
        .Field("m_ListItems", &DynamicHorizontalList::m_ListItems);
}
