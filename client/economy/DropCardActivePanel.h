#pragma once

// DropCardActivePanel: the store panel of an owned drop card. Collapsed, it shows the card's day
// number, and either its claim text and pip (a grant is ready) or its next grant's countdown;
// expanded, it shows the calendar of every interval (claimed, missed, to come, the repeat bonus on
// its first days), the premium claimed of the total, and scrolls to the active day. The panel's
// button claims a ready grant ("CommandClaimGoldDrop") or asks the store to expand or collapse it
// (GameEvents::DropCardToggled); its one timer, for the next claimable interval, refreshes it.
//
//   panel->Initialize(uniqueID, true);   // the store binds each owned card's panel

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class ColorObject;
class DropCardDayList;
class ServerTimer;
class UIGradient;
class UIGreyscale;
class VerticalGrid;

class DropCardActivePanel final : public Engine::Behaviour
{
public:
    static constexpr const char* REPEAT_BONUS_COUNT = "repeat_bonus_count";
    static constexpr const char* BACKING_COLOURS = "BackingColours";
    static constexpr const char* COMMAND_CLAIM_GOLD_DROP = "CommandClaimGoldDrop";
    static const std::vector<AnimationKey>& ON_CLAIM_AUDIO_EVENT_PATH();

    DropCardActivePanel();
    ~DropCardActivePanel() override;

    void Initialize(const std::string& goldDropID, bool fireAnalytics);
    void SetState();
    void RefreshExpanded(bool fireAnalytics);
    void SetToActiveDay();
    // The panel's button.
    void OnPress();
    void OnClaim();

    const std::string& GoldDropID() const { return m_GoldDropId; }
    int NextClaimableIndex() const { return m_NextClaimableIndex; }
    bool IsExpanded() const { return m_IsExpanded; }
    bool HasTimer() const { return m_Timer != nullptr; }

    // The gradient's colours: the card tuning's "BackingColours" (colour texts) when it has them, else
    // the defaults. Shared with the offer panel.
    static void ApplyBackingColours(UIGradient* gradient, const QSDK::JSONNode& tuning,
                                    const std::vector<Engine::WeakRef<ColorObject>>& defaults);

    // Registers the component type "DropCardActivePanel", its fields and its event methods.
    static void RegisterType();

    bool m_IsExpanded = false;
    Engine::WeakRef<Engine::UI::Text> m_ClaimText;
    Engine::WeakRef<Engine::UI::Text> m_NextText;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<UIGreyscale> m_ButtonGreyscale;
    Engine::WeakRef<Engine::GameObject> m_Pip;
    Engine::WeakRef<Engine::UI::Text> m_DayText;
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::GameObject> m_Icon;
    Engine::WeakRef<Engine::GameObject> m_OverlappingIcon;
    Engine::WeakRef<UIGradient> m_BackingGradient;
    std::vector<Engine::WeakRef<ColorObject>> m_DefaultBackingColors;
    Engine::WeakRef<DropCardDayList> m_DayCardList;
    Engine::WeakRef<VerticalGrid> m_CalendarGrid;
    Engine::WeakRef<Engine::UI::Text> m_PremiumTallyText;
    Engine::WeakRef<Engine::UI::ScrollRect> m_CalendarScroll;
    Engine::WeakRef<Engine::UI::RectTransform> m_CalendarList;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowIcons(bool overlapping);
    void HoldScrolling();

    std::string m_GoldDropId;
    int m_NextClaimableIndex = -1;
    std::unique_ptr<ServerTimer> m_Timer;
    float m_ScrollHeight = 0.0f;
};
