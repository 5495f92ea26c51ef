#pragma once

// DebugMenuButton: one button the developer menu drew: a tab button (no data; it selects its tab) or a
// command button (its data's action runs, then its tab is drawn again). The panel owns its buttons and
// makes them anew on every tab change and after every command.

#include "Engine/Color.h"

#include <memory>
#include <string>

namespace Engine
{
class Sprite;
}
class DebugMenu;
class DebugMenuButtonData;

class DebugMenuButton
{
public:
    struct Label
    {
        std::string Text;
        Engine::Color Color;
        // Width and height the label gives up (a picture at its side takes the width).
        float SizeDeltaX = 0.0f;
        float SizeDeltaY = 0.0f;
    };
    struct Picture
    {
        const Engine::Sprite* Sprite = nullptr;
        bool Shown = false;
    };

    void OnClick();
    // Shows the picture at the button's side and narrows the label by its width; nothing without one.
    void SetImage(const Engine::Sprite* picture);

    std::shared_ptr<DebugMenuButtonData> ButtonData;
    DebugMenu* DebugMenuParent = nullptr;
    int MenuListIndex = 0;
    Label m_Text;
    Picture m_Image;
    Engine::Color m_BackGroundImage;
};
