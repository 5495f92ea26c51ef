#pragma once

// WorldRadialFill: the circular progress ring drawn on a world mesh (people's action timers, station
// timers). Owners set a fill fraction each frame and switch between the slow and the fast colour;
// both go into the renderer's property block, so that every ring shares one material. Writes are
// skipped when the fill moved by less than FILL_RESOLUTION or the colour state did not change.
//
//   ring->SetFill(elapsed / total);
//   ring->SetFast(station->HasManagerAssigned());

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"
#include "Engine/World/MaterialPropertyBlock.h"

#include <optional>

class ColorObject;

namespace Engine::World
{
class MeshRenderer;
}

class WorldRadialFill : public Engine::Behaviour
{
public:
    static constexpr float FILL_RESOLUTION = 0.0025f;
    // Shader properties: the fill colour and the fill fraction.
    static int FAST_PROPERTY_ID();
    static int FILL_PROPERTY_ID();

    bool GetFast() const { return m_IsFast; }
    void SetFast(bool fast);
    // Stored unclamped; written clamped to [0, 1].
    void SetFill(float fill);
    float GetFill() const { return m_CurrFill; }

    // Registers the component type "WorldRadialFill" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::World::MeshRenderer> m_MeshRenderer;
    Engine::WeakRef<ColorObject> m_SlowColor;
    Engine::WeakRef<ColorObject> m_FastColor;

private:
    Engine::World::MaterialPropertyBlock& PropertyBlock();
    void Apply();

    bool m_IsColorInitialized = false;
    bool m_IsFast = false;
    float m_CurrFill = 0.0f;
    std::optional<Engine::World::MaterialPropertyBlock> m_PropertyBlock;
};
