#pragma once

// Vantor::QualitySettingsButtonListCreator: when its object starts, one button per graphics quality
// profile of the device's matched rule, made from ButtonPrefab under this object, labelled with the
// profile's name (its first text label) and applying that profile when pressed. Nothing is made
// without a template or a quality settings manager, nor when no rule matched (no profiles).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}

namespace Vantor
{
class QualitySettingsButtonListCreator final : public Engine::Behaviour
{
public:
    Engine::WeakRef<Engine::GameObject> ButtonPrefab;

    // Applies the profile by index; an index out of range is ignored by the manager.
    void OnClick(int qualityProfileIndex);

    static void RegisterType();

protected:
    void Start() override;
};
} // namespace Vantor
