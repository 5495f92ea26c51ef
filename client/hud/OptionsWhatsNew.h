#pragma once

// OptionsWhatsNew: the what's-new page of the options: the localized text whose id is tuning
// "game"."whats_new_string".

#include "ui/OptionsSubMenu.h"

#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class OptionsWhatsNew final : public OptionsSubMenu
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* WHATS_NEW_ID = "whats_new_string";

    // Registers the component type "OptionsWhatsNew", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Image;
    Engine::WeakRef<Engine::UI::Text> m_Label;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
