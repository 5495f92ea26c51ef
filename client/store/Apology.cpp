/*
 * Shows one granted reward at a time, and only when nothing else is in the way. The three events
 * registered in Start lead to Check, which either gives up until a later event or calls
 * ShowApology. ShowApology stores the currency and amount in members, because OnOk needs them
 * after the player has answered. m_Showing spans the time between the two and keeps a second popup
 * from opening over the first.
 */
#include "store/Apology.h"

#include "boot/GameManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "qsdk/Plugin.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <cmath>
#include <unordered_map>

namespace
{
// Reads a flag strictly: a missing key, a value that is not a bool or a node that is not an object
// all count as false, so incomplete tuning keeps the popup off.
bool BoolKey(const QSDK::JSONNode& node, std::string_view key)
{
    if (!node.IsObject() || !node.HasKey(key))
        return false;
    const QSDK::JSONNode value = node.Get(key);
    return value.IsBool() && value.GetBool();
}

// The amount as the popup shows it: whole amounts without decimals.
std::string PlainNumber(double amount)
{
    // 250.0 becomes "250", while 2.5 goes on to the formatter. The 1e15 bound keeps the cast
    // within the range of long long; infinity equals its own floor but fails this bound.
    if (std::floor(amount) == amount && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    return StringExtension::FormatSafe("{0}", amount);
}
} // namespace

void Apology::Start()
{
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::PostOfflineEarnings>(this, &Apology::OnPostOfflineEarnings));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ScreenPop>(this, &Apology::OnScreenPop));
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::TutorialCompleted>(this, &Apology::OnTutorialCompleted));
}

void Apology::OnDestroy()
{
    // The listeners were registered with this object's address, so they must be removed before it
    // goes away.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void Apology::OnScreenPop(const GameEvents::ScreenPop& event)
{
    ScreenIDObject* waited = m_WaitForScreen.Get();
    if (waited == nullptr || event.m_ScreenID.Get() != waited)
        return;
    // Cleared before Check, which may store another screen here; clearing afterwards would lose
    // that one.
    m_WaitForScreen = nullptr;
    Check();
}

void Apology::Check()
{
    // Its own popup is open: the next event after it closes checks again.
    if (m_Showing)
        return;
    // Nothing is remembered here, since OnTutorialCompleted runs the check again.
    if (TutorialManager::Instance().IsInTutorial())
        return;
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    if (ScreenBase* active = screens->ActiveScreen())
    {
        // Remembers which screen is in the way, so that OnScreenPop reacts to the closing of this
        // one and ignores others.
        m_WaitForScreen = active->ScreenID();
        return;
    }
    ShowApology();
}

void Apology::ShowApology()
{
    const QSDK::JSONNode optimistic = GameManager::GetTuning("game").Get("optimistic_rewards");
    const bool allowed = BoolKey(optimistic, "enabled") && BoolKey(optimistic, "show_popup");
    if (!allowed)
        return;
    const QSDK::JSONNode granted =
        QSDK::Plugin::CallQSDKFunction("GetGrantedOptimisticRewards").GetJSONNode();
    if (!granted.IsObject() || !granted.HasKey("placement") || !granted.Get("placement").IsString())
        return;
    const std::string placement = granted.Get("placement").GetString();
    if (placement.empty())
        return;
    const QSDK::JSONNode value = granted.Get("value");
    if (!value.IsNumber())
    {
        Engine::Debug::LogWarning("Apology: the granted reward of " + placement +
                                  " has no amount; it is not shown");
        return;
    }
    // A missing, empty or non-text currency type falls back to "Regular", so from here on an empty
    // m_CurrencyType can only come from the "vid_mult" branch.
    m_CurrencyType = granted.HasKey("currencyType") && granted.Get("currencyType").IsString() &&
                             !granted.Get("currencyType").GetString().empty()
                         ? granted.Get("currencyType").GetString()
                         : std::string("Regular");
    m_CurrencyAmount = value.GetDouble();
    const std::string title = LocalizationManager::Get("AD_APOLOGY_" + placement + "_TITLE");
    const std::string text = LocalizationManager::Get("AD_APOLOGY_" + placement + "_DESC");
    std::string body;
    if (placement == "vid_mult")
    {
        // The empty type is the mark by which OnOk knows to refresh the boost instead of raising a
        // currency reward.
        m_CurrencyType.clear();
        body = text;
        const std::size_t at = body.find("{0}");
        // The 3 is the length of "{0}". Only the first placeholder is replaced: with an amount of
        // 2, "x{0}" becomes "x2".
        if (at != std::string::npos)
            body.replace(at, 3, PlainNumber(m_CurrencyAmount));
    }
    else
    {
        // Here {0} is the currency type and {1} the amount, unlike the "vid_mult" text, where {0}
        // is the amount.
        body = StringExtension::FormatSafe(text, m_CurrencyType, PlainNumber(m_CurrencyAmount));
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    // Set before the popup opens, so an event raised while it is opening cannot start a second
    // one.
    m_Showing = true;
    const Engine::WeakRef<Apology> self = this;
    screens->ShowOkPopup(
        title, body,
        [self]
        {
            if (Apology* apology = self.Get())
                apology->OnOk();
        },
        true);
}

void Apology::OnOk()
{
    m_Showing = false;
    QSDK::Plugin::CallQSDKFunction("CommandClearGrantedOptimisticRewards");
    if (m_CurrencyType.empty())
        BoostManager::AddTime_VidMultBoost(false, 0);
    else
        EventManager::Raise(GameEvents::ShowRewardsEvent(
            std::unordered_map<std::string, double>{{m_CurrencyType, m_CurrencyAmount}}, false));
    // Reset only after the reward has been presented, because the branch above reads both members.
    m_CurrencyType.clear();
    m_CurrencyAmount = 0.0;
}

void Apology::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Apology>("Apology");
}
