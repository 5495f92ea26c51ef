#pragma once

// UIAnimationClip: an asset listing curves, each driving one property (UIAnimationProperty) of one
// object below the animating object. A UIAnimator binds a clip to its own hierarchy once, as a state.
//
//   {"type": "UIAnimationClip", "fields": {"m_CurveInfos": [
//       {"path": "", "property": {"resource": "ui/properties/Alpha"},
//        "curve": {"resource": "ui/curves/FadeIn"}},
//       {"path": "Panel/Icon", "property": {"resource": "ui/properties/ImageSprite"},
//        "curveReference": {"resource": "ui/curves/IconFrames"}}]}}
//
// path: names of the driven object below the animator's object, separated by "/"; empty or blank
// means the animator's own object.

#include "Engine/DataAsset.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

class AnimationCurveObject;
class AnimationCurveReferenceObject;
class UIAnimationProperty;

class UIAnimationClip : public Engine::DataAsset
{
public:
    struct CurveInfo
    {
        std::string path;
        Engine::WeakRef<UIAnimationProperty> property;
        Engine::WeakRef<AnimationCurveObject> curve;
        Engine::WeakRef<AnimationCurveReferenceObject> curveReference;
    };

    const std::vector<CurveInfo>& Curves() const { return m_CurveInfos; }
    void SetCurves(std::vector<CurveInfo> curves) { m_CurveInfos = std::move(curves); }

    // Registers the asset type "UIAnimationClip", its field and the curve struct.
    static void RegisterType();

private:
    std::vector<CurveInfo> m_CurveInfos;
};
