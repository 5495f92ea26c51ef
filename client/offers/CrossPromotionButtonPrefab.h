#pragma once

// CrossPromotionButtonPrefab: the HUD cross-promotion button's view, loaded from the packaged
// cross-promotion views; its icon shows the promotion's image once downloaded.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Image;
}

class CrossPromotionButtonPrefab final : public Engine::Behaviour
{
public:
    Engine::UI::Image* Icon() const;

    // Registers the component type "CrossPromotionButtonPrefab" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Icon;
};
