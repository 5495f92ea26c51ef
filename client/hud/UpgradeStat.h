#pragma once

// UpgradeStat: one stat text of the station screen and its upgrade bar, a label inside a row. Setting
// the text refits the label's width and lays the row out again, so neighbouring stats move with it;
// setting the text the label was last fitted to, at the width it was given then, changes nothing.
//
//   m_CapacityLabel->Initialize("12");

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class ContentSizeFitter;
class Text;
} // namespace Engine::UI
class HorizontalList;

class UpgradeStat final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& text);

    // Registers the component type "UpgradeStat" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<HorizontalList> m_Content;
    Engine::WeakRef<Engine::UI::Text> m_Label;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_LabelSizeFilter;

private:
    // The text this stat last fitted its label to, and the label's width after that fit.
    bool m_LaidOut = false;
    std::string m_LaidOutText;
    float m_LaidOutWidth = 0.0f;
};
