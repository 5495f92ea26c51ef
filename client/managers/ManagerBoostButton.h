#pragma once

// ManagerBoostButton: the flat power button inside manager rows, cards and panels. It follows one
// manager's BoostHandler and shows one of three looks: ready (interactive, "Enable"), running
// ("BoostActive": the bar and text count the power down) and cooling down ("CooldownActive": the bar
// fills back over the level's cooldown). A ready manager is unfit, and the button not interactive with
// the tooltip "Manager_Assigned_Wrong", when it stands nowhere or at a station it does not like (unless
// unliked stations may be boosted), except when the holder's station is one it likes.
//
//   button->Initialize(manager, station, [this] { OnBoostChange(); }, false, boostUnliked);
//
// A press always sends the activation (the script decides); when the countdowns say the power is not
// ready it also reports the disagreement with "CommandStrataWarning". A started power makes the button
// non-interactive at once, so a double tap sends one activation.

#include "core/AnimationKey.h"
#include "managers/ManagerBoostHandler.h"

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace Engine
{
class Animator;
}
class AnimatedButton;
class AnimationCurveObject;
class BoostLookup;
class ColorObject;
class ImageTextCenter;
class ManagerBoostHandlerReference;
class ToolTipButton;
class UIAnimator;
class UIProgressBar;

class ManagerBoostButton final : public Engine::Behaviour,
                                 public ManagerBoostHandler::BoostHandler::IBoostHandlerListener
{
public:
    static const AnimationKey BOOST_ACTIVE;
    static const AnimationKey COOLDOWN_ACTIVE;
    static const AnimationKey SPEED;
    static const AnimationKey SHEEN;
    static constexpr const char* ASSIGNED_WRONG_TOOLTIP = "Manager_Assigned_Wrong";
    static constexpr const char* BOOST_NOT_ELAPSED = "Manager Boost Time Not Elapsed";
    static constexpr const char* COOLDOWN_NOT_ELAPSED = "Manager Cooldown Time Not Elapsed";

    void Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                    std::function<void()> onBoostChange, bool showInfo, bool managersBoostUnlikedStations);
    AnimatedButton* Button() const;
    // Bound to the button's click.
    void OnPress();
    void RemoveTimerCallbacks();

    void OnBoostActivated() override;
    void OnBoostTimerElapsed() override;
    void OnCooldownTimerElapsed() override;

    MapsTuning::Manager* Manager() const { return m_Manager; }
    float SheenTimer() const { return m_SheenTimer; }

    // Registers the component type "ManagerBoostButton", its fields and OnPress.
    static void RegisterType();

    Engine::WeakRef<ManagerBoostHandlerReference> m_ManagerBoostHandler;
    Engine::WeakRef<BoostLookup> m_BoostLookup;
    Engine::WeakRef<Engine::UI::Text> m_Multiplier;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::WeakRef<Engine::UI::Text> m_StatsLabel;
    std::string m_StatsTextID;
    Engine::WeakRef<ColorObject> m_StatsColor;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<UIProgressBar> m_ProgressBar;
    Engine::WeakRef<Engine::UI::Text> m_Timer;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::Animator> m_HighlightAnimator;
    Engine::WeakRef<AnimationCurveObject> m_PulseSpeed;
    Engine::WeakRef<ColorObject> m_MultiplierColor;
    Engine::WeakRef<ColorObject> m_ActiveColor;
    Engine::WeakRef<ColorObject> m_CooldownColor;
    Engine::WeakRef<UIAnimator> m_SheenEffect;
    Engine::Vector2 m_SheenTimerRange{0.0f, 0.0f};
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    Engine::WeakRef<ImageTextCenter> m_Centerer;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ListenAndShow();
    void BoostChange();
    void ShowCountdown(const ITimer& timer, ColorObject* color, double total);
    ManagerBoostHandler::BoostHandler* FindHandler() const;
    void DrawSheenTimer();

    float m_SheenTimer = 0.0f;
    MapsTuning::Manager* m_Manager = nullptr;
    ManagerBoostHandler::BoostHandler* m_BoostHandler = nullptr;
    // The service the handler belongs to: a handler is used only while that service lives.
    Engine::WeakRef<ManagerBoostHandler> m_Service;
    std::function<void()> m_OnBoostChange;
    double m_CooldownTime = 0.0;
    const MapsTuning::Station* m_Station = nullptr;
    bool m_ManagersBoostUnlikedStations = false;
    bool m_ShowInfo = false;
    std::string m_LastTimerText;
};
