#pragma once

// CrossPromotionTheaterPanelPrefab: the map list's cross-promotion panel view: tag line, description,
// icon and a play button whose press calls OnPlayNow when one is set (one callback at most).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class CrossPromotionTheaterPanelPrefab final : public Engine::Behaviour
{
public:
    Engine::UI::Text* TagLine() const;
    Engine::UI::Text* Description() const;
    Engine::UI::Image* Icon() const;

    // The play button.
    void PlayNow();

    // Registers the component type "CrossPromotionTheaterPanelPrefab", its fields and "PlayNow".
    static void RegisterType();

    std::function<void()> OnPlayNow;

    Engine::WeakRef<Engine::UI::Text> m_TagLine;
    Engine::WeakRef<Engine::UI::Text> m_Description;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
};
