#pragma once

// LeftRightInfoBarScript: an info bar with a label at each end and an optional coloured icon.
//
//   bar->Set("Odds", "12%");                      // icon hidden
//   bar->Set("Mythic", "0.5%", rarityColour);     // icon shown in that colour

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class LeftRightInfoBarScript final : public Engine::Behaviour
{
public:
    void Set(const std::string& left, const std::string& right);
    void Set(const std::string& left, const std::string& right, Engine::Color color);

    // Registers the component type "LeftRightInfoBarScript" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_LeftLabel;
    Engine::WeakRef<Engine::UI::Text> m_RightLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;

private:
    void SetLabels(const std::string& left, const std::string& right) const;
};
