/*
 * Implements the kinds of property that an animation curve can drive, each as a pair of calls.
 * GetObject finds the object to write to and returns null for a null transform; Apply writes one
 * curve value to that object and does nothing if it has the wrong type. UIAnimationAppliedCurve
 * makes the first call once when built and the second on each Interpolate. The methods keep
 * nothing between calls, so one property can serve many targets. Kinds that drive one part of a
 * vector or colour read the other parts back from the target, and RegisterTypes gives each kind
 * its asset name.
 */
#include "ui/UIAnimationProperties.h"

#include "audio/AudioCue.h"
#include "ui/ILerpFloat.h"
#include "ui/UIGreyscale.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"

namespace UIAnimationProperties
{
namespace
{
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::RectTransform;

// T needs its full definition here, because the component pointer is converted to its base
// Engine::Object.
template <class T> Engine::Object* ComponentOf(Engine::Transform* transform)
{
    return transform != nullptr ? transform->GetGameObject()->GetComponent<T>() : nullptr;
}

Engine::Object* RectOf(Engine::Transform* transform)
{
    return transform != nullptr ? RectTransform::Of(transform) : nullptr;
}

// Each Apply receives the target its own GetObject found; another object is ignored.
template <class T> T* As(Engine::Object* target)
{
    // Also null for a null target, so callers need a single test.
    return dynamic_cast<T*>(target);
}

// set runs within this call and is not stored, so a lambda may capture locals by reference, as
// WithAnchors does.
template <class Set> void WithRect(Engine::Object* target, Set set)
{
    if (auto* rect = As<RectTransform>(target))
    {
        set(*rect);
    }
}

// Anchor kinds keep the size delta: read it, set one anchor coordinate, write it back.
template <class Set> void WithAnchors(Engine::Object* target, Set set)
{
    WithRect(target,
             [&](RectTransform& rect)
             {
                 // Saved before the anchors change, so the size delta comes out the same whatever
                 // the anchor setter does to it.
                 const Engine::Vector2 sizeDelta = rect.GetSizeDelta();
                 set(rect);
                 rect.SetSizeDelta(sizeDelta);
             });
}

// Colour kinds read the whole colour, replace one channel and write it back through the setter.
template <class Set> void WithColor(Engine::Object* target, Set set)
{
    if (auto* graphic = As<Graphic>(target))
    {
        // A copy: what set changes reaches the graphic only through SetColor.
        Engine::Color color = graphic->GetColor();
        set(color);
        graphic->SetColor(color);
    }
}

// Rotation kinds work on the Euler angles of the current local rotation.
template <class Set> void WithEuler(Engine::Object* target, Set set)
{
    if (auto* transform = As<Engine::Transform>(target))
    {
        // Read again on each call, so the two axes that set leaves alone keep what the transform
        // reports now.
        Engine::Vector3 euler = transform->GetLocalEulerAngles();
        set(euler);
        transform->SetLocalEulerAngles(euler);
    }
}

// Lets one curve per axis drive the same scale: from (1, 1, 1), LocalScaleX at 1.2 and then
// LocalScaleY at 0.8 give (1.2, 0.8, 1).
template <class Set> void WithScale(Engine::Object* target, Set set)
{
    if (auto* transform = As<Engine::Transform>(target))
    {
        Engine::Vector3 scale = transform->GetLocalScale();
        set(scale);
        transform->SetLocalScale(scale);
    }
}

bool Flag(float value)
{
    // Turns a curve value into a switch: 0.01 is on, while 0, negative values and NaN are off. The
    // threshold is 0, not 0.5, so a ramp from 0 to 1 switches on just after its start.
    return value > 0.0f;
}
} // namespace

Engine::Object* Active::GetObject(Engine::Transform* transform) const
{
    // The target is the game object itself, so this kind needs no particular component.
    return transform != nullptr ? transform->GetGameObject() : nullptr;
}
void Active::Apply(Engine::Object* target, float value) const
{
    if (auto* gameObject = As<Engine::GameObject>(target))
    {
        // A curve falling from 1 to 0 keeps the object active until it reaches 0.
        gameObject->SetActive(Flag(value));
    }
}

Engine::Object* Alpha::GetObject(Engine::Transform* transform) const
{
    // Without a CanvasGroup this is null, and UIAnimationAppliedCurve::Valid is then false.
    return ComponentOf<CanvasGroup>(transform);
}
void Alpha::Apply(Engine::Object* target, float value) const
{
    if (auto* group = As<CanvasGroup>(target))
    {
        // Passed on as evaluated: a curve that overshoots to 1.1 hands 1.1 to the setter.
        group->SetAlpha(value);
    }
}

Engine::Object* AnchoredPositionX::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void AnchoredPositionX::Apply(Engine::Object* target, float value) const
{
    WithRect(target,
             [value](RectTransform& r) {
                 // Keeps the current y, so this kind and AnchoredPositionY can run in one clip
                 // without undoing each other.
                 r.SetAnchoredPosition({value, r.GetAnchoredPosition().y});
             });
}

Engine::Object* AnchoredPositionY::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void AnchoredPositionY::Apply(Engine::Object* target, float value) const
{
    WithRect(target,
             [value](RectTransform& r) {
                 // From (10, 20), a value of 5 gives (10, 5).
                 r.SetAnchoredPosition({r.GetAnchoredPosition().x, value});
             });
}

Engine::Object* AnchorMaxX::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void AnchorMaxX::Apply(Engine::Object* target, float value) const
{
    // From an anchor maximum of (1, 1), a value of 0.5 gives (0.5, 1).
    WithAnchors(target, [value](RectTransform& r) { r.SetAnchorMax({value, r.GetAnchorMax().y}); });
}

Engine::Object* AnchorMaxY::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void AnchorMaxY::Apply(Engine::Object* target, float value) const
{
    WithAnchors(target, [value](RectTransform& r) { r.SetAnchorMax({r.GetAnchorMax().x, value}); });
}

Engine::Object* AnchorMinX::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void AnchorMinX::Apply(Engine::Object* target, float value) const
{
    // The value is not compared with the anchor maximum, so the curves decide whether the minimum
    // stays below it.
    WithAnchors(target, [value](RectTransform& r) { r.SetAnchorMin({value, r.GetAnchorMin().y}); });
}

Engine::Object* AnchorMinY::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void AnchorMinY::Apply(Engine::Object* target, float value) const
{
    WithAnchors(target, [value](RectTransform& r) { r.SetAnchorMin({r.GetAnchorMin().x, value}); });
}

Engine::Object* CanvasGroupBlocksRaycast::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<CanvasGroup>(transform);
}
void CanvasGroupBlocksRaycast::Apply(Engine::Object* target, float value) const
{
    if (auto* group = As<CanvasGroup>(target))
    {
        // Independent of Alpha: a group faded to 0 needs its own curve of this kind to stop
        // blocking.
        group->SetBlocksRaycasts(Flag(value));
    }
}

Engine::Object* CanvasGroupInteractable::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<CanvasGroup>(transform);
}
void CanvasGroupInteractable::Apply(Engine::Object* target, float value) const
{
    if (auto* group = As<CanvasGroup>(target))
    {
        group->SetInteractable(Flag(value));
    }
}

Engine::Object* ColorA::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<Graphic>(transform);
}
void ColorA::Apply(Engine::Object* target, float value) const
{
    // Changes the graphic's own alpha, while the Alpha kind drives a CanvasGroup.
    WithColor(target, [value](Engine::Color& c) { c.a = value; });
}

Engine::Object* ColorB::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<Graphic>(transform);
}
void ColorB::Apply(Engine::Object* target, float value) const
{
    WithColor(target, [value](Engine::Color& c) { c.b = value; });
}

Engine::Object* ColorG::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<Graphic>(transform);
}
void ColorG::Apply(Engine::Object* target, float value) const
{
    WithColor(target, [value](Engine::Color& c) { c.g = value; });
}

Engine::Object* ColorR::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<Graphic>(transform);
}
void ColorR::Apply(Engine::Object* target, float value) const
{
    WithColor(target, [value](Engine::Color& c) { c.r = value; });
}

Engine::Object* GreyscaleValue::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<UIGreyscale>(transform);
}
void GreyscaleValue::Apply(Engine::Object* target, float value) const
{
    if (auto* greyscale = As<UIGreyscale>(target))
    {
        greyscale->SetGreyscale(value);
    }
}

Engine::Object* ImageSprite::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<Engine::UI::Image>(transform);
}
// The one kind here whose Apply takes an object instead of a float, so it pairs with a clip
// entry's curveReference.
void ImageSprite::Apply(Engine::Object* target, Engine::Object* value) const
{
    if (auto* image = As<Engine::UI::Image>(target))
    {
        // A null value, or an object that is not a Sprite, sets a null sprite.
        image->SetSprite(dynamic_cast<Engine::UI::Sprite*>(value));
    }
}

Engine::Object* LerpFloat::GetObject(Engine::Transform* transform) const
{
    if (transform == nullptr)
    {
        return nullptr;
    }
    // Searches by interface, so a component of any class can be driven if it implements
    // ILerpFloat. With several on one object, the first in GetAllComponents order is taken and the
    // others are not driven.
    for (Engine::Component* component : transform->GetGameObject()->GetAllComponents())
    {
        if (dynamic_cast<ILerpFloat*>(component) != nullptr)
        {
            return component;
        }
    }
    return nullptr;
}
void LerpFloat::Apply(Engine::Object* target, float value) const
{
    // A cast across from Engine::Object to the interface, which works because GetObject returned
    // the component that implements it.
    if (auto* lerp = dynamic_cast<ILerpFloat*>(target))
    {
        lerp->SetLerpFloat(value);
    }
}

Engine::Object* LocalRotationX::GetObject(Engine::Transform* transform) const
{
    // The transform is its own target, so a null one passes straight through as null.
    return transform;
}
void LocalRotationX::Apply(Engine::Object* target, float value) const
{
    WithEuler(target, [value](Engine::Vector3& e) { e.x = value; });
}

Engine::Object* LocalRotationY::GetObject(Engine::Transform* transform) const
{
    return transform;
}
void LocalRotationY::Apply(Engine::Object* target, float value) const
{
    WithEuler(target, [value](Engine::Vector3& e) { e.y = value; });
}

Engine::Object* LocalRotationZ::GetObject(Engine::Transform* transform) const
{
    return transform;
}
void LocalRotationZ::Apply(Engine::Object* target, float value) const
{
    // Sets the angle outright instead of adding to it, so applying the same value twice does not
    // turn the object further.
    WithEuler(target, [value](Engine::Vector3& e) { e.z = value; });
}

Engine::Object* LocalScaleX::GetObject(Engine::Transform* transform) const
{
    return transform;
}
void LocalScaleX::Apply(Engine::Object* target, float value) const
{
    WithScale(target, [value](Engine::Vector3& s) { s.x = value; });
}

Engine::Object* LocalScaleY::GetObject(Engine::Transform* transform) const
{
    return transform;
}
void LocalScaleY::Apply(Engine::Object* target, float value) const
{
    WithScale(target, [value](Engine::Vector3& s) { s.y = value; });
}

Engine::Object* LocalScaleZ::GetObject(Engine::Transform* transform) const
{
    return transform;
}
void LocalScaleZ::Apply(Engine::Object* target, float value) const
{
    WithScale(target, [value](Engine::Vector3& s) { s.z = value; });
}

Engine::Object* PlayAudioCue::GetObject(Engine::Transform* transform) const
{
    return ComponentOf<AudioCue>(transform);
}
void PlayAudioCue::Apply(Engine::Object* target, float value) const
{
    if (auto* cue = As<AudioCue>(target))
    {
        // Called on each Apply with the current flag, not only when it changes, so the cue
        // receives the same value repeatedly while the curve stays on one side of 0.
        cue->SetPlay(Flag(value));
    }
}

Engine::Object* SizeDeltaX::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void SizeDeltaX::Apply(Engine::Object* target, float value) const
{
    // Writes the size delta directly, where the anchor kinds take care to preserve it.
    WithRect(target, [value](RectTransform& r) { r.SetSizeDelta({value, r.GetSizeDelta().y}); });
}

Engine::Object* SizeDeltaY::GetObject(Engine::Transform* transform) const
{
    return RectOf(transform);
}
void SizeDeltaY::Apply(Engine::Object* target, float value) const
{
    WithRect(target, [value](RectTransform& r) { r.SetSizeDelta({r.GetSizeDelta().x, value}); });
}

namespace
{
template <class T> void Kind(const char* name)
{
    // Kind<Alpha>("Alpha") registers "UIAnimationProperty.Alpha". The std::string is needed
    // because two character pointers cannot be joined with +.
    Engine::ComponentRegistry::RegisterAsset<T>(std::string("UIAnimationProperty.") + name);
}
} // namespace

// A new kind needs a line here as well as its class, or its asset type name is not registered. The
// string is the name that asset files depend on, so it has to stay the same even if the class is
// renamed.
void RegisterTypes()
{
    Kind<Active>("Active");
    Kind<Alpha>("Alpha");
    Kind<AnchoredPositionX>("AnchoredPositionX");
    Kind<AnchoredPositionY>("AnchoredPositionY");
    Kind<AnchorMaxX>("AnchorMaxX");
    Kind<AnchorMaxY>("AnchorMaxY");
    Kind<AnchorMinX>("AnchorMinX");
    Kind<AnchorMinY>("AnchorMinY");
    Kind<CanvasGroupBlocksRaycast>("CanvasGroupBlocksRaycast");
    Kind<CanvasGroupInteractable>("CanvasGroupInteractable");
    Kind<ColorA>("ColorA");
    Kind<ColorB>("ColorB");
    Kind<ColorG>("ColorG");
    Kind<ColorR>("ColorR");
    Kind<GreyscaleValue>("GreyscaleValue");
    Kind<ImageSprite>("ImageSprite");
    Kind<LerpFloat>("LerpFloat");
    Kind<LocalRotationX>("LocalRotationX");
    Kind<LocalRotationY>("LocalRotationY");
    Kind<LocalRotationZ>("LocalRotationZ");
    Kind<LocalScaleX>("LocalScaleX");
    Kind<LocalScaleY>("LocalScaleY");
    Kind<LocalScaleZ>("LocalScaleZ");
    Kind<PlayAudioCue>("PlayAudioCue");
    Kind<SizeDeltaX>("SizeDeltaX");
    Kind<SizeDeltaY>("SizeDeltaY");
}
} // namespace UIAnimationProperties
