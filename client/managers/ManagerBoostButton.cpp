/*
 * Runs the button that starts a manager's power and shows the boost and then its cooldown.
 * Initialize fetches the manager's handler from a service, SetUp fills in icon and figures, and
 * ListenAndShow subscribes and settles the first look. Afterwards Update polls the handler for
 * countdowns and the sheen, while the handler's callbacks play the transitions. OnPress only asks
 * for activation; the visible change comes back through OnBoostActivated. The handler is a raw
 * pointer, so m_Service is checked before it is used, and a rebind through Initialize unsubscribes
 * first.
 */
#include "managers/ManagerBoostButton.h"

#include "managers/ManagerBoostHandlerReference.h"

#include "core/ITimer.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "economy/BoostLookup.h"
#include "economy/ProductionRateData.h"
#include "qsdk/Plugin.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/AnimationCurveObject.h"
#include "ui/ColorObject.h"
#include "ui/ImageTextCenter.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"
#include "ui/ToolTipButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIProgressBar.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ColorUtility.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cctype>

const AnimationKey ManagerBoostButton::BOOST_ACTIVE{"BoostActive"};
const AnimationKey ManagerBoostButton::COOLDOWN_ACTIVE{"CooldownActive"};
// Unlike the other keys here this is no animation: it names the float parameter that Update sets
// on the highlight animator.
const AnimationKey ManagerBoostButton::SPEED{"Speed"};
const AnimationKey ManagerBoostButton::SHEEN{"Sheen"};

namespace
{
const AnimationKey RELEASE{"Release"};

std::string Upper(std::string text)
{
    // The unsigned char parameter is needed because toupper is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ColorTag(const ColorObject* color, const std::string& text)
{
    // Without a colour object the text comes back untagged, so the label keeps its own colour.
    if (color == nullptr)
        return text;
    return "<color=#" + Engine::ColorUtility::ToHtmlStringRGB(color->GetColor()) + ">" + text + "</color>";
}

// Brings the button into a state when there is no transition to show, as in setup; the handler's
// callbacks use PlayAnim instead. A missing button or animator is ignored.
void EndState(AnimatedButton* button, const AnimationKey& state)
{
    if (button != nullptr)
        if (UIAnimator* animator = button->Animator())
            animator->EndAnim(state);
}

void StrataWarning(const char* name, const std::string& managerID)
{
    // Sends the report through the SDK, in addition to the local error log written by OnPress.
    QSDK::Plugin::CallQSDKFunction(
        QSDK::Param("CommandStrataWarning"), QSDK::Param(name),
        QSDK::Param("Button pressed but boost handler data is wrong: " + managerID));
}
} // namespace

AnimatedButton* ManagerBoostButton::Button() const
{
    return m_Button.Get();
}

void ManagerBoostButton::Awake()
{
    // Registered here and not in Initialize, which can run many times for a reused button;
    // otherwise one press would call OnPress several times.
    if (AnimatedButton* button = m_Button.Get())
        button->AddListener([this] { OnPress(); });
}

ManagerBoostHandler::BoostHandler* ManagerBoostButton::FindHandler() const
{
    // Returns null when either the reference or its service is missing. It stores nothing, so the
    // caller decides whether to keep the handler.
    ManagerBoostHandlerReference* reference = m_ManagerBoostHandler.Get();
    ManagerBoostHandler* service = reference != nullptr ? reference->Reference() : nullptr;
    return service != nullptr ? service->GetBoostHandler(m_Manager) : nullptr;
}

void ManagerBoostButton::Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                                    std::function<void()> onBoostChange, bool showInfo,
                                    bool managersBoostUnlikedStations)
{
    // Has to come before m_BoostHandler is replaced. Later the old handler would be out of reach
    // and would go on calling this button about the previous manager.
    RemoveTimerCallbacks();
    m_Manager = manager;
    m_Station = station;
    m_OnBoostChange = std::move(onBoostChange);
    m_ShowInfo = showInfo;
    m_ManagersBoostUnlikedStations = managersBoostUnlikedStations;
    ManagerBoostHandlerReference* reference = m_ManagerBoostHandler.Get();
    ManagerBoostHandler* service = reference != nullptr ? reference->Reference() : nullptr;
    // Kept beside the handler so that later code can tell when the service is gone and leave the
    // handler pointer alone.
    m_Service = service;
    m_BoostHandler = service != nullptr ? service->GetBoostHandler(m_Manager) : nullptr;
    // A button that is switched off, or has no manager, is bound but neither filled in nor
    // subscribed.
    if (m_Manager != nullptr && GetGameObject()->GetActiveSelf())
        SetUp();
}

void ManagerBoostButton::SetUp()
{
    const MapsTuning::ManagerPower* power = m_Manager->Power();
    if (power == nullptr)
    {
        Engine::Debug::LogError("ManagerBoostButton: " + m_Manager->ManagerID() +
                                " has no power; the button shows none");
        // A manager without a power gets no icon or figures, but the button still has to leave the
        // state of its previous manager.
        ListenAndShow();
        return;
    }
    if (BoostLookup* lookup = m_BoostLookup.Get())
        if (std::optional<BoostData> data = lookup->Get(*power))
            if (Engine::UI::Image* icon = m_BoostIcon.Get())
                icon->SetSprite(data->m_ButtonIcon.Get());

    const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
    // Levels count from 1 and the stats from 0: level 3 reads entry 2. The max keeps level 0 at
    // entry 0 instead of wrapping to a huge unsigned index.
    const std::size_t levelIndex = static_cast<std::size_t>(std::max(0, stats.Level - 1));
    const std::optional<MapsTuning::ManagerPower::ManagerPowerStats> level = power->GetPowerStats(levelIndex);
    if (!level.has_value())
    {
        Engine::Debug::LogError("ManagerBoostButton: the power " + power->PowerID() + " of " +
                                m_Manager->ManagerID() + " has no levels; the button shows no figures");
        // Zero also makes ShowCountdown take the bar's position from the timer's own progress.
        m_CooldownTime = 0.0;
    }
    else
    {
        const std::string multiplier = NumberFormat::ToFixed(level->StrengthMultiplier, 2, true);
        // Only the first label present is filled, in the order multiplier, description, stats, so
        // one component serves differently built buttons.
        if (Engine::UI::Text* label = m_Multiplier.Get())
            label->SetText("x" + multiplier);
        else if (Engine::UI::Text* description = m_DescriptionLabel.Get())
            description->SetText(
                LocalizationManager::Get(Upper(power->TargetType()) + Upper(power->Stat()) + "_ID") +
                ColorTag(m_MultiplierColor.Get(), " x" + multiplier));
        else if (Engine::UI::Text* statsLabel = m_StatsLabel.Get())
        {
            // The format receives the multiplier first and the active duration second; the cast
            // drops any fraction of the duration.
            const std::string format = LocalizationManager::Get(m_StatsTextID);
            const std::string text = StringExtension::FormatSafe(
                format, multiplier, std::to_string(static_cast<long long>(level->ActiveDuration)));
            statsLabel->SetText(m_StatsColor.Get() != nullptr ? ColorTag(m_StatsColor.Get(), text) : text);
        }
        // Kept for Update, which needs the full length of the cooldown to place the progress bar.
        m_CooldownTime = level->CooldownTime;
    }
    ListenAndShow();
    // Comes last, after the texts that it has to centre have been set.
    if (ImageTextCenter* centerer = m_Centerer.Get())
        centerer->Apply();
}

void ManagerBoostButton::DrawSheenTimer()
{
    // The range is a minimum and a spread, not a minimum and a maximum: with x 2 and y 3, a random
    // value of 0.5 gives a wait of 3.5.
    m_SheenTimer = m_SheenTimerRange.x + m_SheenTimerRange.y * Engine::Random::Value();
}

void ManagerBoostButton::ListenAndShow()
{
    if (ToolTipButton* tooltip = m_ToolTipButton.Get())
        tooltip->GetGameObject()->SetActive(false);
    AnimatedButton* button = m_Button.Get();
    // The button starts out disabled, and only the ready case at the end enables it. Without a
    // handler it therefore stays disabled.
    EndState(button, AnimatedButton::ANIM_DISABLE);
    DrawSheenTimer();
    // An empty last text makes the next countdown write its label and bar even if the previous
    // manager's timer showed the same text.
    m_LastTimerText.clear();
    if (m_BoostHandler == nullptr || m_Service.Get() == nullptr)
        return;
    // Subscribes ahead of the early returns below, since a boost or cooldown that is already
    // running must still report its end.
    m_BoostHandler->AddListener(this);
    if (m_BoostHandler->BoostRunning())
    {
        if (button != nullptr)
            button->SetInteractive(false, true);
        EndState(button, BOOST_ACTIVE);
        return;
    }
    if (m_BoostHandler->CooldownRunning())
    {
        if (button != nullptr)
            button->SetInteractive(false, true);
        EndState(button, COOLDOWN_ACTIVE);
        return;
    }
    // Ready: fit when standing at a station it may boost, or when the holder's station is one it likes.
    const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // The station is looked up only for an assigned manager; an id unknown to the current map
    // gives null and counts as unfit.
    const MapsTuning::Station* own =
        map != nullptr && stats.Assigned ? map->GetStation(stats.StationID) : nullptr;
    bool unfit = !stats.Assigned || own == nullptr ||
                 (!m_ManagersBoostUnlikedStations && m_Manager->LikesStation(*own) <= 0);
    // A second chance through the station passed to Initialize: an unassigned manager listed for a
    // station it likes is enabled after all.
    if (unfit && m_Station != nullptr && m_Manager->LikesStation(*m_Station) > 0)
        unfit = false;
    if (unfit)
    {
        if (button != nullptr)
            button->SetInteractive(false, true);
        if (ToolTipButton* tooltip = m_ToolTipButton.Get())
        {
            // The tooltip was hidden at the start of this method, so it appears only for an unfit
            // manager and explains the disabled button.
            tooltip->GetGameObject()->SetActive(true);
            tooltip->Initialize(m_Manager->ManagerID(), ASSIGNED_WRONG_TOOLTIP);
        }
        return;
    }
    if (button != nullptr)
        button->SetInteractive(true, true);
    EndState(button, AnimatedButton::ANIM_ENABLE);
}

void ManagerBoostButton::ShowCountdown(const ITimer& timer, ColorObject* color, double total)
{
    if (UIProgressBar* bar = m_ProgressBar.Get(); bar != nullptr && color != nullptr)
        if (Engine::UI::Image* fill = bar->Filling())
            fill->SetColor(color->GetColor());
    const std::string text = timer.ToString();
    // The text doubles as the refresh clock: label and bar change only when it does, so many
    // frames within one step cost no layout work. The colour is set before this test because boost
    // and cooldown share the bar.
    if (text == m_LastTimerText)
        return;
    m_LastTimerText = text;
    if (Engine::UI::Text* label = m_Timer.Get())
        label->SetText(text);
    if (UIProgressBar* bar = m_ProgressBar.Get())
    {
        // The bar fills as time runs out: with a total of 60 seconds and 15 left it stands at 1 -
        // 15/60 = 0.75. A total of zero would divide by zero, so that case uses the timer's
        // progress.
        if (total > 0.0)
            bar->SetPercent(1.0 - timer.GetTimeRemaining().TotalSeconds() / total);
        else
            bar->SetPercent(1.0f - timer.GetProgress());
    }
}

void ManagerBoostButton::Update()
{
    // This test protects the handler pointer for the whole method, because the service can go away
    // between frames.
    if (m_BoostHandler == nullptr || m_Service.Get() == nullptr)
        return;
    AnimatedButton* button = m_Button.Get();
    UIAnimator* animator = button != nullptr ? button->Animator() : nullptr;
    if (m_BoostHandler->BoostRunning())
    {
        // Brings the button into line when it missed the transition. Testing the state first keeps
        // the animation from being set again in each frame.
        if (animator != nullptr && !animator->IsInState(BOOST_ACTIVE))
            animator->EndAnim(BOOST_ACTIVE);
        // The boost passes no total, so its bar follows the timer's own progress; the cooldown
        // passes the length stored by SetUp.
        ShowCountdown(*m_BoostHandler->BoostTimer(), m_ActiveColor.Get(), 0.0);
    }
    else if (m_BoostHandler->CooldownRunning())
    {
        if (animator != nullptr && !animator->IsInState(COOLDOWN_ACTIVE))
            animator->EndAnim(COOLDOWN_ACTIVE);
        ShowCountdown(*m_BoostHandler->CooldownTimer(), m_CooldownColor.Get(), m_CooldownTime);
    }
    else if (UIAnimator* sheen = m_SheenEffect.Get();
             sheen != nullptr && button != nullptr && button->Interactive())
    {
        // Counts only while the button is ready and can be pressed, so the wait for the next sheen
        // stands still during a boost or cooldown.
        m_SheenTimer -= Engine::Time::GetDeltaTime();
        if (m_SheenTimer <= 0.0f)
        {
            DrawSheenTimer();
            sheen->PlayAnim(SHEEN);
        }
    }
    // Runs in every phase, outside the chain above, which is why the boost timer is tested for
    // null here. The curve turns the timer's progress into the pulse speed.
    if (Engine::Animator* highlight = m_HighlightAnimator.Get();
        highlight != nullptr && highlight->GetGameObject()->GetActiveInHierarchy() &&
        m_BoostHandler->BoostTimer() != nullptr)
        if (AnimationCurveObject* curve = m_PulseSpeed.Get())
            highlight->SetFloat(SPEED.ToString(),
                                curve->Evaluate(m_BoostHandler->BoostTimer()->GetProgress()));
}

void ManagerBoostButton::OnBoostActivated()
{
    if (AnimatedButton* button = m_Button.Get())
    {
        // Blocks further presses before the animation starts; the button stays blocked through the
        // boost and the cooldown that follows.
        button->SetInteractive(false, false);
        if (UIAnimator* animator = button->Animator())
            animator->PlayAnim(BOOST_ACTIVE);
    }
    m_LastTimerText.clear();
    BoostChange();
}

void ManagerBoostButton::OnBoostTimerElapsed()
{
    BoostChange();
    // Label and bar now pass from the boost timer to the cooldown timer, so the first cooldown
    // text must count as new.
    m_LastTimerText.clear();
    if (AnimatedButton* button = m_Button.Get())
        if (UIAnimator* animator = button->Animator())
            animator->PlayAnim(COOLDOWN_ACTIVE);
}

void ManagerBoostButton::OnCooldownTimerElapsed()
{
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(true, false);
}

void ManagerBoostButton::BoostChange()
{
    // The production rates are refreshed before the host's callback, so a host that redraws
    // figures reads rates that include the change.
    ProductionRateData::RefreshAndBroadcast();
    if (m_OnBoostChange)
        m_OnBoostChange();
}

void ManagerBoostButton::OnPress()
{
    if (m_Manager == nullptr)
        return;
    // Looks again in case the service was not there at Initialize or has gone since; a pointer
    // left from a vanished service is replaced, not used.
    if (m_BoostHandler == nullptr || m_Service.Get() == nullptr)
        m_BoostHandler = FindHandler();
    if (m_BoostHandler == nullptr)
    {
        Engine::Debug::LogError("ManagerBoostButton: no power service follows " + m_Manager->ManagerID() +
                                "; the press sends nothing");
        return;
    }
    // The button is not interactive during a boost or cooldown, so reaching either report means
    // that button and handler disagree about the phase.
    if (m_BoostHandler->BoostRunning())
    {
        StrataWarning(BOOST_NOT_ELAPSED, m_Manager->ManagerID());
        Engine::Debug::LogError("Pressed button when boost is active");
    }
    if (m_BoostHandler->CooldownRunning())
    {
        StrataWarning(COOLDOWN_NOT_ELAPSED, m_Manager->ManagerID());
        Engine::Debug::LogError("Pressed button when cooldown is active");
    }
    m_BoostHandler->ActivatePower(ScreenManager::TopScreenName());
}

void ManagerBoostButton::RemoveTimerCallbacks()
{
    // With the service gone the handler is not touched at all. The pointer itself is kept, so
    // calling this twice just asks for the removal again.
    if (m_BoostHandler != nullptr && m_Service.Get() != nullptr)
        m_BoostHandler->RemoveListener(this);
}

void ManagerBoostButton::OnDisable()
{
    RemoveTimerCallbacks();
    // A button hidden in the middle of a press would otherwise come back looking pressed.
    EndState(m_Button.Get(), RELEASE);
}

void ManagerBoostButton::OnDestroy()
{
    // Unsubscribing needs the pointer, so it has to happen before the pointer is cleared.
    RemoveTimerCallbacks();
    m_BoostHandler = nullptr;
}

void ManagerBoostButton::RegisterType()
{
    // Scene data fills these fields by name, and most are tested for null before use, so a layout
    // may leave out the widgets it does not have.
    Engine::ComponentRegistry::RegisterComponent<ManagerBoostButton>("ManagerBoostButton")
        .Field("m_ManagerBoostHandler", &ManagerBoostButton::m_ManagerBoostHandler)
        .Field("m_BoostLookup", &ManagerBoostButton::m_BoostLookup)
        .Field("m_Multiplier", &ManagerBoostButton::m_Multiplier)
        .Field("m_DescriptionLabel", &ManagerBoostButton::m_DescriptionLabel)
        .Field("m_StatsLabel", &ManagerBoostButton::m_StatsLabel)
        .Field("m_StatsTextID", &ManagerBoostButton::m_StatsTextID)
        .Field("m_StatsColor", &ManagerBoostButton::m_StatsColor)
        .Field("m_BoostIcon", &ManagerBoostButton::m_BoostIcon)
        .Field("m_ProgressBar", &ManagerBoostButton::m_ProgressBar)
        .Field("m_Timer", &ManagerBoostButton::m_Timer)
        .Field("m_Button", &ManagerBoostButton::m_Button)
        .Field("m_HighlightAnimator", &ManagerBoostButton::m_HighlightAnimator)
        .Field("m_PulseSpeed", &ManagerBoostButton::m_PulseSpeed)
        .Field("m_MultiplierColor", &ManagerBoostButton::m_MultiplierColor)
        .Field("m_ActiveColor", &ManagerBoostButton::m_ActiveColor)
        .Field("m_CooldownColor", &ManagerBoostButton::m_CooldownColor)
        .Field("m_SheenEffect", &ManagerBoostButton::m_SheenEffect)
        .Field("m_SheenTimerRange", &ManagerBoostButton::m_SheenTimerRange)
        .Field("m_ToolTipButton", &ManagerBoostButton::m_ToolTipButton)
        .Field("m_Centerer", &ManagerBoostButton::m_Centerer);
}
