#pragma once

// The 26 animatable property kinds of UI animation clips, each an asset type of its own that holds no
// data ("UIAnimationProperty.<Kind>" in asset files). Target is what GetObject finds on the transform a
// clip's path selects (none means the curve is not bound); a flag is set when the value is strictly
// greater than 0. Every kind but ImageSprite takes float values; ImageSprite takes objects.
//
//   {"type": "UIAnimationProperty.Alpha"}            // content/resources/ui/properties/Alpha.json
//
// | kind | target | value |
// |---|---|---|
// | Active | the transform's game object | active = value > 0 |
// | Alpha | the object's canvas group | group alpha = value |
// | AnchoredPositionX | the transform when it is a UI rectangle | anchored position x = value |
// | AnchoredPositionY | the transform when it is a UI rectangle | anchored position y = value |
// | AnchorMaxX | the transform when it is a UI rectangle | anchor max x = value, size delta kept |
// | AnchorMaxY | the transform when it is a UI rectangle | anchor max y = value, size delta kept |
// | AnchorMinX | the transform when it is a UI rectangle | anchor min x = value, size delta kept |
// | AnchorMinY | the transform when it is a UI rectangle | anchor min y = value, size delta kept |
// | CanvasGroupBlocksRaycast | the object's canvas group | blocks raycasts = value > 0 |
// | CanvasGroupInteractable | the object's canvas group | interactable = value > 0 |
// | ColorA | the object's graphic (image, text) | colour alpha = value |
// | ColorB | the object's graphic (image, text) | colour blue = value |
// | ColorG | the object's graphic (image, text) | colour green = value |
// | ColorR | the object's graphic (image, text) | colour red = value |
// | GreyscaleValue | the object's UIGreyscale | greyscale = value |
// | ImageSprite | the object's image | (objects) sprite = the value when it is a sprite, else none |
// | LerpFloat | the object's first component implementing ILerpFloat | LerpFloat = value |
// | LocalRotationX | the transform | local Euler x (degrees) = value |
// | LocalRotationY | the transform | local Euler y (degrees) = value |
// | LocalRotationZ | the transform | local Euler z (degrees) = value |
// | LocalScaleX | the transform | local scale x = value |
// | LocalScaleY | the transform | local scale y = value |
// | LocalScaleZ | the transform | local scale z = value |
// | PlayAudioCue | the object's AudioCue | play flag = value > 0 |
// | SizeDeltaX | the transform when it is a UI rectangle | size delta x = value |
// | SizeDeltaY | the transform when it is a UI rectangle | size delta y = value |

#include "ui/UIAnimationProperty.h"

#include <string>

namespace UIAnimationProperties
{
// Registers every kind's asset type.
void RegisterTypes();

class Active final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "Active"; }
};

class Alpha final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "Alpha"; }
};

class AnchoredPositionX final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "AnchoredPositionX"; }
};

class AnchoredPositionY final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "AnchoredPositionY"; }
};

class AnchorMaxX final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "AnchorMaxX"; }
};

class AnchorMaxY final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "AnchorMaxY"; }
};

class AnchorMinX final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "AnchorMinX"; }
};

class AnchorMinY final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "AnchorMinY"; }
};

class CanvasGroupBlocksRaycast final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "CanvasGroupBlocksRaycast"; }
};

class CanvasGroupInteractable final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "CanvasGroupInteractable"; }
};

class ColorA final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "ColorA"; }
};

class ColorB final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "ColorB"; }
};

class ColorG final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "ColorG"; }
};

class ColorR final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "ColorR"; }
};

class GreyscaleValue final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "GreyscaleValue"; }
};

class ImageSprite final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, Engine::Object* value) const override;

protected:
    std::string KindName() const override { return "ImageSprite"; }
};

class LerpFloat final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LerpFloat"; }
};

class LocalRotationX final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LocalRotationX"; }
};

class LocalRotationY final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LocalRotationY"; }
};

class LocalRotationZ final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LocalRotationZ"; }
};

class LocalScaleX final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LocalScaleX"; }
};

class LocalScaleY final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LocalScaleY"; }
};

class LocalScaleZ final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "LocalScaleZ"; }
};

class PlayAudioCue final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "PlayAudioCue"; }
};

class SizeDeltaX final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "SizeDeltaX"; }
};

class SizeDeltaY final : public UIAnimationProperty
{
public:
    using UIAnimationProperty::Apply;
    Engine::Object* GetObject(Engine::Transform* transform) const override;
    void Apply(Engine::Object* target, float value) const override;

protected:
    std::string KindName() const override { return "SizeDeltaY"; }
};

} // namespace UIAnimationProperties
