#pragma once

// UIAnimationProperty: the asset base of every animatable property kind. A UI animation clip names,
// for each of its curves, a property asset that says which object the curve drives (GetObject, asked
// once when an animation state is built, on the transform the clip's path finds) and how a curve value
// is written to it (Apply). Each kind implements one of the two Apply forms; the other throws
// UIAnimationProperty::NotImplemented (pairing a float curve with an object kind, or the reverse, is an
// authoring error). The kinds hold no data; see UIAnimationProperties.h.

#include "Engine/DataAsset.h"

#include <stdexcept>
#include <string>

namespace Engine
{
class Transform;
}

class UIAnimationProperty : public Engine::DataAsset
{
public:
    class NotImplemented : public std::logic_error
    {
    public:
        using std::logic_error::logic_error;
    };

    // The target this kind drives on the object of the transform, or null when it has none.
    virtual Engine::Object* GetObject(Engine::Transform* transform) const = 0;
    virtual void Apply(Engine::Object* target, float value) const;
    virtual void Apply(Engine::Object* target, Engine::Object* value) const;

protected:
    UIAnimationProperty() = default;
    // The kind's name, for the not-implemented message.
    virtual std::string KindName() const = 0;
};
