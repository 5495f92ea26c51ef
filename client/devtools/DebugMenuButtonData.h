#pragma once

// DebugMenuButtonData: one command button of the developer menu: an action, a fixed label or a label
// delegate, a background and a label colour, and an optional picture.
//
//   auto data = std::make_shared<DebugMenuButtonData>("Force Reboot", [] { ... });
//   data->GetLabel();   // the delegate's answer when one is set, else the fixed label

#include "Engine/Color.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine
{
class Sprite;
}

class DebugMenuButtonData
{
public:
    using LabelDelegate = std::function<std::string()>;
    using Action = std::function<void()>;

    static constexpr Engine::Color DefaultColor{1.0f, 1.0f, 1.0f, 0.5f};
    static constexpr Engine::Color DefaultLabelColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Every background is drawn at this alpha, whatever alpha it was given.
    static constexpr float BackgroundAlpha = 0.5f;

    DebugMenuButtonData(std::string label, Action action, LabelDelegate labelDelegate = {},
                        std::optional<Engine::Color> color = std::nullopt,
                        std::optional<Engine::Color> labelColor = std::nullopt);

    // Sets the picture and answers this same data, for chaining at construction.
    DebugMenuButtonData& SetImage(const Engine::Sprite* picture);

    std::string GetLabel() const;
    Engine::Color GetColor() const { return m_Color; }
    Engine::Color GetLabelColor() const { return m_LabelColor; }
    const Engine::Sprite* GetImage() const { return Image; }
    void CallAction() const;

    Action m_Action;
    LabelDelegate m_LabelDelegate;
    std::string m_Label;
    Engine::Color m_Color = DefaultColor;
    Engine::Color m_LabelColor = DefaultLabelColor;
    const Engine::Sprite* Image = nullptr;
};
