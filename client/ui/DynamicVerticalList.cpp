/*
 * Hands the shared list code its two curves and binds the column's settings to scene data. As in
 * the horizontal list, layout and animation stay in DynamicList, which asks for the curves
 * whenever it needs them.
 */
#include "ui/DynamicVerticalList.h"

#include "ui/AnimationCurveObject.h"

#include "Engine/ComponentRegistry.h"

const AnimationCurveObject* DynamicVerticalList::InCurve() const
{
    // Read again on each step of a running move, not held by the routine.
    return m_InCurve.Get();
}

const AnimationCurveObject* DynamicVerticalList::OutCurve() const
{
    return m_OutCurve.Get();
}

void DynamicVerticalList::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DynamicVerticalList>("DynamicVerticalList")
        .Field("m_FlowUp", &DynamicVerticalList::m_FlowUp)
        .Field("m_TopBuffer", &DynamicVerticalList::m_TopBuffer)
        .Field("m_BottomBuffer", &DynamicVerticalList::m_BottomBuffer)
        .Field("m_Spacing", &DynamicVerticalList::m_Spacing)
        .Field("m_InCurve", &DynamicVerticalList::m_InCurve)
        .Field("m_OutCurve", &DynamicVerticalList::m_OutCurve)
        .Field("m_UnscaledTime", &DynamicVerticalList::m_UnscaledTime)
        .Field("m_Items", &DynamicVerticalList::m_Items);
}
