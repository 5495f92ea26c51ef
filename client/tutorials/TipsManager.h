#pragma once

// TipsManager: picks the gameplay tips that the toasts show, from tuning "tips" (read at every boot
// completion, and at once when made after the boot flow has completed).
//
//   TipsManager* tips = TipsManager::Instance();
//   if (TipsManager::IsEnabled())
//       TipsManager::TipInfo tip = tips->GetNextDynamicTip("MainMenu", 0, false);
//   std::vector<TipsManager::TipInfo> shown = tips->GetStaticTips("Loading");   // shuffled
//
// Static tips are the active "Static" tips that the script lets show for the context, in a new
// shuffled order at every ask; none while a tutorial runs.
// A dynamic tip is one at a time: a counted tip (skipChecks false) starts the cool-down
// ("DisplayCoolDownTime", server seconds) and counts towards "TotalCountPerSession" and, for that tip,
// "SpecificCountPerSession"; the counters live as long as the process. Whether a tip fits now is the
// script's tips manager's answer ("can_trigger_tip") and the park simulation's, both asked each time.
// A counted tip is reported as the analytics event "DisplayDynamicTip" (instance: the tip id).
// Main thread.

#include "core/EventManager.h"
#include "vantor/Singleton.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents
namespace Engine
{
class Sprite;
}
class ColorLookup;
class ColorObject;
class SpriteLookup;

class TipsManager final : public Vantor::Singleton<TipsManager>
{
public:
    static constexpr const char* TUNING_ROOT = "tips";
    static constexpr const char* DISPLAY_DYNAMIC_TIP_EVENT = "DisplayDynamicTip";

    static constexpr const char* DEFAULT_BACKGROUND_COLOR = "White";
    static constexpr const char* DEFAULT_TEXT_COLOR = "Blue";
    static constexpr const char* DEFAULT_ICON_LOOKUP = "Assets/Lookups/TipIcons.asset";
    static constexpr const char* DEFAULT_COLOR_LOOKUP = "Assets/Lookups/TipColors.asset";

    // One tip as a toast shows it; the empty value (no id) when none fits. The icon and colours are
    // the lookups' entries (unset when a lookup or its entry is missing: the toast keeps its own).
    struct TipInfo
    {
        std::string id;
        std::string locKey;
        Engine::WeakRef<Engine::Sprite> icon;
        Engine::WeakRef<ColorObject> colorBackground;
        Engine::WeakRef<ColorObject> colorText;

        bool Empty() const { return id.empty(); }
    };

    static Engine::Coroutine LoadAssets();
    // Whether the options show the tips switch: once the boot flow has completed, while tuning
    // "tips" switches tips on ("Enabled", on when absent from a "tips" root).
    static bool ShowToggle();
    // Whether toasts show tips: tuning "Enabled", the player's "TipsOn" option, the tuning read, and
    // enough map goals claimed over all maps ("TipsEnabledQuestCompleted" quests while the goals are
    // quests, "TipsEnabledActsCompleted" acts once they are acts), or the current map in challenge
    // mode whatever the progress.
    static bool IsEnabled();
    static std::int64_t DisplayTime() { return s_DisplayStayTime; }
    static std::int64_t DisplayCoolDownTime() { return s_DisplayCoolDownTime; }
    static std::int64_t TotalCountPerSession() { return s_TotalCountPerSession; }
    static std::int64_t SpecificCountPerSession() { return s_SpecificCountPerSession; }
    static std::vector<std::string> AllTips() { return s_TuningAllTips; }
    static std::vector<std::string> ActiveTips() { return s_TuningActiveTips; }

    // The active static tips that the script lets show for the context, shuffled; empty without a
    // "tips" root or while a tutorial runs.
    std::vector<TipInfo> GetStaticTips(const std::string& context);

    // The first active dynamic tip that fits the context and station index now, or the empty value.
    // With skipChecks nothing is counted or reported, and the cool-down and caps are ignored.
    TipInfo GetNextDynamicTip(const std::string& context, std::int64_t index, bool skipChecks);
    // The tip's record from tuning (the empty value without a "tips" root).
    TipInfo CreateInfo(const std::string& tipID);

    // The icon lookup (icon name -> sprite) and colour lookup (colour name -> colour), loaded from
    // their asset keys by LoadAssets; set here by tests and tools.
    void SetLookups(SpriteLookup* icons, ColorLookup* colors);
    void SetLookupAssets(std::string iconLookupAsset, std::string colorLookupAsset);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadLookups();
    static void ReadTuning();
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);

    static inline std::vector<std::string> s_TuningAllTips;
    static inline std::vector<std::string> s_TuningActiveTips;
    static inline bool s_Enabled = true;
    static inline std::int64_t s_DisplayStayTime = 0;
    static inline std::int64_t s_TipsEnabledQuestCompleted = 0;
    static inline std::int64_t s_TipsEnabledActsCompleted = 0;
    static inline std::int64_t s_DisplayCoolDownTime = 0;
    static inline std::int64_t s_TotalCountPerSession = 0;
    static inline std::int64_t s_SpecificCountPerSession = 0;
    static inline bool s_BootComplete = false;

    std::string m_IconLookupAsset = DEFAULT_ICON_LOOKUP;
    Engine::WeakRef<SpriteLookup> m_IconLookup;
    std::string m_ColorLookupAsset = DEFAULT_COLOR_LOOKUP;
    Engine::WeakRef<ColorLookup> m_ColorLookup;
    bool m_LookupsLoaded = false;
    // Server seconds of the last counted tip; counted tips in all and per tip id.
    std::int64_t m_LastTipShownTime = 0;
    std::int64_t m_TotalTipsShownCount = 0;
    std::map<std::string, std::int64_t> m_SpecificTipsShownCount;
    EventManager::EventListenerHandle m_ColdBootHandle;
    EventManager::EventListenerHandle m_WarmBootHandle;
};
