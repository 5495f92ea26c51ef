#pragma once

// BundleHeader: the caption above the special-offer bundles of the store. Outside an event it reads
// "BUNDLE_BOOST"; for an event's bundles it shows the event's remaining time in white, a comma and
// "EVENT_BUNDLE_BOOST", with the event's tooltip, and keeps the time up to date every frame (the label
// is rewritten only when the time text changes).
//
//   header->initialize(LocalizationManager::Get(title + "_BUNDLE"), "EventOfferBundle", true);

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class ToolTipButton;

class BundleHeader final : public Engine::Behaviour
{
public:
    static constexpr const char* BUNDLE_BOOST = "BUNDLE_BOOST";
    static constexpr const char* EVENT_BUNDLE_BOOST = "EVENT_BUNDLE_BOOST";
    static constexpr const char* TIMER_FORMAT = "<color=white>{0},</color> {1}";

    void initialize(const std::string& title, const std::string& toolTipID, bool isEvent);
    void Show(bool show);
    const std::string& EventKey() const { return m_EventKey; }

    // Registers the component type "BundleHeader" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<Engine::GameObject> m_ToolTip;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;

protected:
    void Update() override;

private:
    std::string TimeText() const;

    std::string m_EventKey;
    bool m_isEventBundles = false;
    std::string m_TimerText;
};
