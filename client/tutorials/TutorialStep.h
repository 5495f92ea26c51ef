#pragma once

// TutorialStep: one step of a tutorial, parsed once from its object in tuning "tutorials" ->
// "Tutorials" -> <id> -> "Steps" when the tutorial screen is pushed; PopupInitData: the step's speech
// popup. A key that is absent reads as its default; a key present with the wrong type reads as its
// default too, with a warning naming the tutorial, the step and the key.
//
//   TutorialStep step(steps.Get(2), "Tutorial_Welcome", 2);
//   if (step.Skip()) ...                    // reads the live documents now
//   if (step.PopupData()) step.PopupData()->Text();
//
// Registry paths are UI registry key paths ("HighlightUI": ["HUD", "StationButton"]); none when the
// key is absent. The skip paths are resolved anew on every Skip.

#include "qsdk/JSONNode.h"

#include "core/AnimationKey.h"
#include "tuning/JSONPath.h"

#include "Engine/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names the tutorial and step in the warnings of a parse ("Tutorial Tutorial_Welcome step 2").
struct TutorialStepContext
{
    std::string TutorialID;
    int Index = -1;
    std::string Describe() const;
};

class TutorialStep
{
public:
    using RegistryPath = std::vector<AnimationKey>;
    using Context = TutorialStepContext;

    class PopupInitData
    {
    public:
        // A UI event or sound key that exists exactly when the popup names it.
        struct EventHolder
        {
            AnimationKey m_Event = AnimationKey::Empty;
        };

        PopupInitData() = default;
        explicit PopupInitData(const QSDK::JSONNode& popupData, const Context& context = {});

        const std::string& Text() const { return m_Text; }
        void SetText(std::string text) { m_Text = std::move(text); }
        const std::string& Portrait() const { return m_Portrait; }
        void SetPortrait(std::string portrait) { m_Portrait = std::move(portrait); }
        // Always true for a popup that highlights nothing.
        bool ShowButton() const { return m_ShowButton; }
        void SetShowButton(bool show) { m_ShowButton = show; }
        const std::optional<RegistryPath>& HighlightUI() const { return m_HighlightUI; }
        void SetHighlightUI(std::optional<RegistryPath> path) { m_HighlightUI = std::move(path); }
        bool FindNext() const { return m_FindNext; }
        void SetFindNext(bool findNext) { m_FindNext = findNext; }
        const std::optional<RegistryPath>& HighlightStation() const { return m_HighlightStation; }
        void SetHighlightStation(std::optional<RegistryPath> path) { m_HighlightStation = std::move(path); }
        const AnimationKey& ArrowDirection() const { return m_ArrowDirection; }
        void SetArrowDirection(AnimationKey direction) { m_ArrowDirection = std::move(direction); }
        Engine::Vector2 ArrowOffset() const { return m_ArrowOffset; }
        void SetArrowOffset(Engine::Vector2 offset) { m_ArrowOffset = offset; }
        Engine::Vector2 PanelOffset() const { return m_PanelOffset; }
        void SetPanelOffset(Engine::Vector2 offset) { m_PanelOffset = offset; }
        bool ShowFade() const { return m_ShowFade; }
        void SetShowFade(bool showFade) { m_ShowFade = showFade; }

        // "RegisterEvent": the popup closes when this UI event fires on the highlighted element.
        bool HasEvent() const { return m_RegisterEvent.has_value(); }
        AnimationKey GetEvent() const
        {
            return m_RegisterEvent ? m_RegisterEvent->m_Event : AnimationKey::Empty;
        }
        // "AudioEvent": the sound played when the popup closes.
        bool HasAudioEvent() const { return m_AudioEvent.has_value(); }
        AnimationKey GetAudioEvent() const
        {
            return m_AudioEvent ? m_AudioEvent->m_Event : AnimationKey::Empty;
        }

    private:
        std::string m_Text;
        std::string m_Portrait;
        bool m_ShowButton = true;
        std::optional<RegistryPath> m_HighlightUI;
        bool m_FindNext = false;
        std::optional<RegistryPath> m_HighlightStation;
        AnimationKey m_ArrowDirection{"Up"};
        Engine::Vector2 m_ArrowOffset{0.0f, 0.0f};
        Engine::Vector2 m_PanelOffset{0.0f, 0.0f};
        bool m_ShowFade = true;
        std::optional<EventHolder> m_RegisterEvent;
        std::optional<EventHolder> m_AudioEvent;
    };

    explicit TutorialStep(const QSDK::JSONNode& initData, const Context& context = {});

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const QSDK::JSONNode& RawData() const { return m_RawData; }
    void SetRawData(QSDK::JSONNode rawData) { m_RawData = std::move(rawData); }
    const std::optional<PopupInitData>& PopupData() const { return m_PopupData; }
    void SetPopupData(std::optional<PopupInitData> popupData) { m_PopupData = std::move(popupData); }
    const std::optional<RegistryPath>& WaitForScreenPush() const { return m_WaitForScreenPush; }
    void SetWaitForScreenPush(std::optional<RegistryPath> path) { m_WaitForScreenPush = std::move(path); }
    const std::optional<RegistryPath>& WaitForScreenPop() const { return m_WaitForScreenPop; }
    void SetWaitForScreenPop(std::optional<RegistryPath> path) { m_WaitForScreenPop = std::move(path); }
    const std::optional<RegistryPath>& AllowPopup() const { return m_AllowPopup; }
    void SetAllowPopup(std::optional<RegistryPath> path) { m_AllowPopup = std::move(path); }
    const std::string& CustomStep() const { return m_CustomStep; }
    void SetCustomStep(std::string name) { m_CustomStep = std::move(name); }
    const std::string& SkipToStep() const { return m_SkipToStep; }
    void SetSkipToStep(std::string name) { m_SkipToStep = std::move(name); }
    const std::optional<RegistryPath>& PanTo() const { return m_PanTo; }
    void SetPanTo(std::optional<RegistryPath> path) { m_PanTo = std::move(path); }
    // Seconds.
    float PanTime() const { return m_PanTime; }
    void SetPanTime(float seconds) { m_PanTime = seconds; }
    bool WaitForCamera() const { return m_WaitForCamera; }
    void SetWaitForCamera(bool wait) { m_WaitForCamera = wait; }
    // The step's "DefaultZoomLevel", else the root's.
    float ZoomLevel() const { return m_ZoomLevel; }
    void SetZoomLevel(float zoomLevel) { m_ZoomLevel = zoomLevel; }
    bool MarkComplete() const { return m_MarkComplete; }
    void SetMarkComplete(bool markComplete) { m_MarkComplete = markComplete; }
    const std::string& GrantReward() const { return m_GrantReward; }
    void SetGrantReward(std::string rewardID) { m_GrantReward = std::move(rewardID); }
    // Whether the step object has the key "WaitForScene", whatever it holds.
    bool WaitForScene() const { return m_WaitForScene; }
    void SetWaitForScene(bool wait) { m_WaitForScene = wait; }

    // The "SkipIf" path reads true, or the "SkipIfNot" path reads false (a path that names no value
    // reads false). Read from the live documents at each call.
    bool Skip() const;
    // A popup with a fade asked for, a text that is not blank and a panel below y 300.
    bool ShouldShowFade() const;

private:
    std::string m_Name;
    QSDK::JSONNode m_RawData;
    std::optional<PopupInitData> m_PopupData;
    std::optional<RegistryPath> m_WaitForScreenPush;
    std::optional<RegistryPath> m_WaitForScreenPop;
    std::optional<RegistryPath> m_AllowPopup;
    std::string m_CustomStep;
    std::string m_SkipToStep;
    std::optional<RegistryPath> m_PanTo;
    float m_PanTime = 0.0f;
    bool m_WaitForCamera = false;
    float m_ZoomLevel = 0.0f;
    bool m_MarkComplete = false;
    std::string m_GrantReward;
    std::optional<JSONPath> m_SkipIf;
    std::optional<JSONPath> m_SkipIfNot;
    bool m_WaitForScene = false;
};
