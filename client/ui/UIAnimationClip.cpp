/*
 * Registers the clip asset and the struct for its curve entries, which ties the C++ fields to the
 * keys used in clip files.
 */
#include "ui/UIAnimationClip.h"

#include "ui/AnimationCurveObject.h"
#include "ui/AnimationCurveReferenceObject.h"
#include "ui/UIAnimationProperty.h"

#include "Engine/ComponentRegistry.h"

ENGINE_STRUCT_FIELDS(UIAnimationClip::CurveInfo)

void UIAnimationClip::RegisterType()
{
    // These strings are the keys of each m_CurveInfos entry; renaming one means changing the clip
    // files too.
    Engine::ComponentRegistry::RegisterStruct<CurveInfo>("UIAnimationClip.CurveInfo")
        .Field("path", &CurveInfo::path)
        .Field("property", &CurveInfo::property)
        .Field("curve", &CurveInfo::curve)
        .Field("curveReference", &CurveInfo::curveReference);
    Engine::ComponentRegistry::RegisterAsset<UIAnimationClip>("UIAnimationClip")
        .Field("m_CurveInfos", &UIAnimationClip::m_CurveInfos);
}
