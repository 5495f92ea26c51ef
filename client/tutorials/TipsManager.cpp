/*
 * Chooses tips from tuning and turns them into records that a toast can show. Boot completion
 * copies the tip lists, limits and switches into static state, which the enabling checks and both
 * selection methods read; the tips' details are still taken from the tuning document at each
 * request. Selection filters the active IDs by type, then asks the script, and for dynamic tips
 * the park simulation as well, before CreateInfo resolves text key, icon and colours. Counters and
 * cool-down are kept on the instance and change only for counted dynamic tips.
 */
#include "tutorials/TipsManager.h"

#include "boot/GameManager.h"
#include "boot/GameOptions.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/BootEvents.h"
#include "core/ListExtension.h"
#include "core/ServerTime.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "platform/vtganalytics/Corvid.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKObject.h"
#include "simulation/SimManager.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "tutorials/TutorialManager.h"
#include "ui/ColorLookup.h"
#include "world/AssetManager.h"
#include "world/SpriteLookup.h"

namespace
{
std::int64_t ReadLong(const QSDK::JSONNode& tips, const char* key, std::int64_t fallback)
{
    const QSDK::JSONNode value = tips.Get(key);
    return value.IsNumber() ? value.GetLong() : fallback;
}

// An ID listed as active but missing from "Tips" has no type, so both selections pass over it.
bool HasType(const QSDK::JSONNode& tips, const std::string& tipID, const char* type)
{
    const QSDK::JSONNode all = tips.Get("Tips");
    if (!all.IsObject() || !all.HasKey(tipID))
        return false;
    const QSDK::JSONNode kind = all.Get(tipID).Get("Type");
    return kind.IsString() && kind.GetString() == type;
}

std::string TextOf(const QSDK::JSONNode& tip, const char* key)
{
    const QSDK::JSONNode value = tip.Get(key);
    return value.IsString() ? value.GetString() : std::string();
}
} // namespace

Engine::Coroutine TipsManager::LoadAssets()
{
    // Made here, before the boot completion that it reads the tuning on.
    Instance();
    if (!AssetManager::AssetBundlesEnabled())
        co_return;
    co_await Engine::NextFrame{};
    // Asked for again after the frame, because the instance may have gone in the meantime.
    if (TipsManager* tips = Instance())
        tips->LoadLookups();
}

void TipsManager::LoadLookups()
{
    AssetManager* assets = AssetManager::Instance();
    if (assets == nullptr)
        return;
    // Set once an asset manager is there, even if a key is empty or a load yields nothing;
    // CreateInfo then does not try again at every tip.
    m_LookupsLoaded = true;
    if (!m_IconLookupAsset.empty())
        m_IconLookup = assets->Load<SpriteLookup>(m_IconLookupAsset);
    if (!m_ColorLookupAsset.empty())
        m_ColorLookup = assets->Load<ColorLookup>(m_ColorLookupAsset);
}

void TipsManager::SetLookups(SpriteLookup* icons, ColorLookup* colors)
{
    // Marks the lookups as loaded so that CreateInfo keeps the ones given here, null ones
    // included, instead of loading its own over them.
    m_LookupsLoaded = true;
    m_IconLookup = icons;
    m_ColorLookup = colors;
}

void TipsManager::SetLookupAssets(std::string iconLookupAsset, std::string colorLookupAsset)
{
    m_IconLookupAsset = std::move(iconLookupAsset);
    m_ColorLookupAsset = std::move(colorLookupAsset);
}

bool TipsManager::ShowToggle()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return false;
    const QSDK::JSONNode tips = GameDocuments::GetTuning(TUNING_ROOT);
    if (!tips.IsObject())
        return false;
    return !tips.HasKey("Enabled") || (tips.Get("Enabled").IsBool() && tips.Get("Enabled").GetBool());
}

bool TipsManager::IsEnabled()
{
    // These three must hold even in challenge mode; s_BootComplete keeps the default thresholds of
    // 0 from passing before tuning is read.
    if (!s_Enabled || !GameOptions::TipsOn() || !s_BootComplete)
        return false;
    if (MapsTuning::CurrentMapInChallengeMode())
        return true;
    if (!ActsManager::IsEnabled())
        return QuestManager::GetGlobalClaimedQuestCount() >= s_TipsEnabledQuestCompleted;
    // With a threshold of 3, two completed acts keep tips off and three turn them on; an absent
    // threshold reads as 0 and is met from the start.
    return ActsManager::AllCompletedActsCount() >= s_TipsEnabledActsCompleted;
}

void TipsManager::Awake()
{
    m_ColdBootHandle.Remove();
    m_WarmBootHandle.Remove();
    m_ColdBootHandle = EventManager::AddListener(this, &TipsManager::OnColdBootComplete);
    m_WarmBootHandle = EventManager::AddListener(this, &TipsManager::OnWarmBootComplete);
    // Made after the boot flow (by a toast): the tuning and the lookups are read now.
    if (const GameManager* game = GameManager::Instance(); game != nullptr && game->BootflowComplete)
    {
        ReadTuning();
        LoadLookups();
    }
}

void TipsManager::OnDestroy()
{
    m_ColdBootHandle.Remove();
    m_WarmBootHandle.Remove();
}

void TipsManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    ReadTuning();
}

void TipsManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    ReadTuning();
}

void TipsManager::ReadTuning()
{
    // Emptied before the root is checked, so a reload without "tips" leaves no IDs to pick, though
    // the switches and limits keep their last values.
    s_TuningAllTips.clear();
    s_TuningActiveTips.clear();
    const QSDK::JSONNode tips = GameDocuments::GetTuning(TUNING_ROOT);
    if (!tips.IsObject())
        return;
    const QSDK::JSONNode all = tips.Get("Tips");
    if (all.IsObject())
        s_TuningAllTips = all.GetKeys();
    const QSDK::JSONNode active = tips.Get("Active");
    // Order is kept because GetNextDynamicTip takes the first fit, which makes this list a
    // priority order; entries that are not strings are dropped.
    for (std::int64_t i = 0, count = active.IsArray() ? active.GetChildCount() : 0; i < count; ++i)
        if (const QSDK::JSONNode id = active.Get(i); id.IsString())
            s_TuningActiveTips.push_back(id.GetString());
    const QSDK::JSONNode enabled = tips.Get("Enabled");
    s_Enabled = !enabled.IsBool() || enabled.GetBool();
    s_DisplayStayTime = ReadLong(tips, "DisplayStayTime", 0);
    s_TipsEnabledQuestCompleted = ReadLong(tips, "TipsEnabledQuestCompleted", 0);
    s_TipsEnabledActsCompleted = ReadLong(tips, "TipsEnabledActsCompleted", 0);
    s_DisplayCoolDownTime = ReadLong(tips, "DisplayCoolDownTime", 0);
    s_TotalCountPerSession = ReadLong(tips, "TotalCountPerSession", 0);
    s_SpecificCountPerSession = ReadLong(tips, "SpecificCountPerSession", 0);
    // Reached only with a "tips" root, so IsEnabled stays false until one has been read.
    s_BootComplete = true;
}

std::vector<TipsManager::TipInfo> TipsManager::GetStaticTips(const std::string& context)
{
    std::vector<TipInfo> shown;
    const QSDK::JSONNode tips = GameDocuments::GetTuning(TUNING_ROOT);
    if (!tips.IsObject() || TutorialManager::Instance().IsInTutorial())
        return shown;
    const QSDK::QSDKObject script = QSDK::Plugin::CallQSDKFunction("get_tips_manager").GetQSDKObject();
    for (const std::string& id : s_TuningActiveTips)
    {
        if (!HasType(tips, id, "Static"))
            continue;
        if (TuningDetail::CallMethod(script, "can_trigger_tip", {id, context}).GetBool())
            shown.push_back(CreateInfo(id));
    }
    ListExtension::Shuffle(shown);
    return shown;
}

TipsManager::TipInfo TipsManager::GetNextDynamicTip(const std::string& context, std::int64_t index,
                                                    bool skipChecks)
{
    const std::int64_t now = ServerTime::GetCurrentTime();
    // With a cool-down of 60 and a last tip at 1000, a request at 1059 gets nothing and one at
    // 1060 goes on. A total cap of 0, also the value when the key is absent, refuses every counted
    // request.
    if (!skipChecks &&
        (now - m_LastTipShownTime < s_DisplayCoolDownTime || m_TotalTipsShownCount >= s_TotalCountPerSession))
        return {};
    const QSDK::JSONNode tips = GameDocuments::GetTuning(TUNING_ROOT);
    if (!tips.IsObject())
        return {};
    const QSDK::QSDKObject script = QSDK::Plugin::CallQSDKFunction("get_tips_manager").GetQSDKObject();
    const SimManager* sim = SimManager::Instance();
    TipInfo chosen;
    for (const std::string& id : s_TuningActiveTips)
    {
        if (!HasType(tips, id, "Dynamic"))
            continue;
        // A reference into the map, created as 0 on first sight, so the increment below is stored;
        // that increment is reached only for a tip that passes every check.
        std::int64_t& count = m_SpecificTipsShownCount[id];
        if (!skipChecks && count >= s_SpecificCountPerSession)
            continue;
        if (!TuningDetail::CallMethod(script, "can_trigger_tip", {id, context, index}).GetBool())
            continue;
        // Without a park there is no situation for a dynamic tip to answer.
        if (sim == nullptr || !sim->CanTriggerTip(id, context))
            continue;
        if (!skipChecks)
        {
            // All three change together and only for the tip chosen; tips tried and refused
            // neither use up a cap nor restart the cool-down.
            ++count;
            m_LastTipShownTime = now;
            ++m_TotalTipsShownCount;
        }
        chosen = CreateInfo(id);
        break;
    }
    if (!skipChecks && !chosen.Empty())
    {
        VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent(DISPLAY_DYNAMIC_TIP_EVENT, chosen.id, 1);
        event.record();
    }
    return chosen;
}

TipsManager::TipInfo TipsManager::CreateInfo(const std::string& tipID)
{
    const QSDK::JSONNode tips = GameDocuments::GetTuning(TUNING_ROOT);
    if (!tips.IsObject())
        return {};
    // A manager made before the asset manager loads its lookups at its first tip.
    if (!m_LookupsLoaded)
        LoadLookups();
    TipInfo info;
    info.id = tipID;
    const QSDK::JSONNode tip = tips.Get("Tips").Get(tipID);
    // A missing or non-string text key becomes empty, and TipsToaster::ShowTip refuses such a tip.
    info.locKey = TextOf(tip, "LocKey");
    if (SpriteLookup* icons = m_IconLookup.Get())
        if (const std::string icon = TextOf(tip, "Icon"); !icon.empty())
            if (Engine::WeakRef<Engine::World::Sprite> sprite; icons->Dictionary().TryGetValue(icon, sprite))
                info.icon = sprite.Get();
    if (ColorLookup* colors = m_ColorLookup.Get())
    {
        const auto colorOf = [&](const char* key, const char* fallback) -> ColorObject*
        {
            // The default applies only when the key is absent: a tip without "TextColor" looks up
            // "Blue", while one naming a colour the lookup lacks gets none.
            const std::string name = tip.HasKey(key) ? TextOf(tip, key) : std::string(fallback);
            Engine::WeakRef<ColorObject> color;
            return colors->Dictionary().TryGetValue(name, color) ? color.Get() : nullptr;
        };
        info.colorBackground = colorOf("BackgroundColor", DEFAULT_BACKGROUND_COLOR);
        info.colorText = colorOf("TextColor", DEFAULT_TEXT_COLOR);
    }
    return info;
}
