#pragma once

#include "Engine/Color.h"
#include "Engine/DataAsset.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class ComponentRegistry;
}

// A colour asset: a stored colour, or, once the boot flow is complete and tuning "game" ->
// "UseTuningColors" is true, the colour that tuning holds at the asset's tuning path.
class ColorObject : public Engine::DataAsset
{
public:
    // The tuning root that holds the switch, and the switch itself.
    static constexpr const char* GAME = "game";
    static constexpr const char* USE_TUNING_COLORS = "UseTuningColors";

    // Opaque white when there is no asset.
    static Engine::Color ToColor(const ColorObject* asset);

    Engine::Color GetColor() const;

    // Registers the asset type "ColorObject" (fields m_Color and m_TuningColor) for resource files.
    static void RegisterType();

    void SetColor(Engine::Color color) { m_Color = color; }
    // A tuning path: root name, then keys.
    void SetTuningColor(std::vector<std::string> path) { m_TuningColor = std::move(path); }

private:
    friend class Engine::ComponentRegistry;

    Engine::Color m_Color = Engine::Color::White();
    std::vector<std::string> m_TuningColor;
};
