/*
 * Keeps one BoostHandler per manager of the current map and turns the ends of its countdowns into
 * listener calls and ManagersDataChanged events. The script behind QSDK decides whether a power
 * starts: ActivatePower and BoostAllManagers send a command, and only an answer that is an object
 * leads on to Announce. The countdowns are fetched from the manager by ReadTimers and dropped by
 * Update once their end is told. The component owns the handlers and lends raw pointers to them,
 * and it publishes itself through a shared reference while enabled.
 */
#include "managers/ManagerBoostHandler.h"

#include "managers/ManagerBoostHandlerReference.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/ITimer.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "economy/ProductionRateData.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "vantor/FMODParameter.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>

const AnimationKey ManagerBoostHandler::BoostHandler::START_MANAGER{"VO_Manager_Start"};

namespace
{
bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// "SpawnRate" of the node when it holds a finite number, else 1.
double SpawnRate(const QSDK::JSONNode& node)
{
    if (!Present(node) || !node.IsObject() || !node.HasKey("SpawnRate"))
        return 1.0;
    const QSDK::JSONNode rate = node.Get("SpawnRate");
    if (!rate.IsNumber())
        return 1.0;
    const double value = rate.GetDouble();
    return std::isfinite(value) ? value : 1.0;
}

// The voice and rarity parameters are both optional; without them the sound plays with an empty
// list.
void PlayStartSound(const MapsTuning::Manager& manager)
{
    UIAudioLookup* sounds = AudioManagerBehaviour::GetUIAudioLookup();
    if (sounds == nullptr)
        return;
    std::vector<Vantor::FMODParameter> parameters;
    if (const Vantor::FMODParameter* voice = manager.AudioParameter())
        parameters.push_back(*voice);
    if (const MapsTuning::ManagerRarity* rarity = manager.Rarity())
        if (const Vantor::FMODParameter* rarityParameter = rarity->AudioParameter())
            parameters.push_back(*rarityParameter);
    sounds->Play(ManagerBoostHandler::BoostHandler::START_MANAGER, parameters);
}

std::string PowerID(const MapsTuning::Manager& manager)
{
    return manager.Power() != nullptr ? manager.Power()->PowerID() : std::string();
}
} // namespace

// ---- BoostHandler ------------------------------------------------------------------------------

ManagerBoostHandler::BoostHandler::BoostHandler(MapsTuning::Manager& manager) : m_Manager(&manager)
{
    ReadTimers();
}

ManagerBoostHandler::BoostHandler::~BoostHandler() = default;

// Replaces both countdowns with the manager's present ones, including any that Update has dropped.
// It has to run after each command that may change the times, or the handler goes on with the old
// ones.
void ManagerBoostHandler::BoostHandler::ReadTimers()
{
    m_BoostTimer = m_Manager->GetBoostTimer();
    m_CooldownTimer = m_Manager->GetCooldownTimer();
}

// Ignores null and a listener already in the list, so one RemoveListener is enough to leave. The
// list does not own its listeners: each must remove itself before it is destroyed.
void ManagerBoostHandler::BoostHandler::AddListener(IBoostHandlerListener* listener)
{
    if (listener != nullptr && !HasListener(listener))
        m_BoostListeners.push_back(listener);
}

void ManagerBoostHandler::BoostHandler::RemoveListener(IBoostHandlerListener* listener)
{
    const auto found = std::find(m_BoostListeners.begin(), m_BoostListeners.end(), listener);
    if (found != m_BoostListeners.end())
        m_BoostListeners.erase(found);
}

bool ManagerBoostHandler::BoostHandler::HasListener(const IBoostHandlerListener* listener) const
{
    return std::find(m_BoostListeners.begin(), m_BoostListeners.end(), listener) != m_BoostListeners.end();
}

// A null timer means no power is running, either because there was none or because Update has
// already told its end.
bool ManagerBoostHandler::BoostHandler::BoostRunning() const
{
    return m_BoostTimer != nullptr && !m_BoostTimer->Elapsed();
}

// Both timers can be set at once, and the power goes first: while it still runs and the cooldown
// is also pending, BoostRunning is true and this is false.
bool ManagerBoostHandler::BoostHandler::CooldownRunning() const
{
    return !BoostRunning() && m_CooldownTimer != nullptr && !m_CooldownTimer->Elapsed();
}

// With both timers null the power is available. Of BoostRunning, CooldownRunning and this, exactly
// one is true at a time, which lets callers treat the last case as a plain else.
bool ManagerBoostHandler::BoostHandler::BoostAvailable() const
{
    if (BoostRunning())
        return false;
    return m_CooldownTimer == nullptr || m_CooldownTimer->Elapsed();
}

// Asks the script on each call, so Update uses it only when a countdown ends and not every frame.
// Without a usable "SpawnRate" the result is 1.
double ManagerBoostHandler::BoostHandler::ActiveVIPMultiplier()
{
    return SpawnRate(QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_ACTIVE_VIP_POWERS)).GetJSONNode());
}

// With listeners A, B and C the call starts at index 2. If C leaves, B and A still stand at 1 and
// 0 and are each called once. The bounds test covers a listener that takes out several at once.
void ManagerBoostHandler::BoostHandler::Notify(void (IBoostHandlerListener::*operation)())
{
    // By index from the last added, so that a listener may remove itself while called.
    for (std::size_t i = m_BoostListeners.size(); i-- > 0;)
        if (i < m_BoostListeners.size())
            (m_BoostListeners[i]->*operation)();
}

void ManagerBoostHandler::BoostHandler::Update()
{
    // One end is told per frame, the power's first. If both countdowns ran out since the last
    // frame, listeners hear the power's end now and the cooldown's end in the next frame, so the
    // order stays running, cooling down, ready.
    if (m_BoostTimer != nullptr && m_BoostTimer->Elapsed())
    {
        Notify(&IBoostHandlerListener::OnBoostTimerElapsed);
        // Dropped after the listeners were told, so the end is reported once: next frame the null
        // timer skips this branch.
        m_BoostTimer.reset();
        const double vip = ActiveVIPMultiplier();
        const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
        // After a power's end the report always says "cooling down", whatever the cooldown holds.
        EventManager::Raise(GameEvents::ManagersDataChanged(stats.StationID, stats.StationIndex,
                                                            m_Manager->ManagerID(), false, true, vip));
        // Sent at the power's end only; the cooldown branch below leaves the production rates
        // alone.
        ProductionRateData::RefreshAndBroadcast();
    }
    else if (m_CooldownTimer != nullptr && m_CooldownTimer->Elapsed())
    {
        Notify(&IBoostHandlerListener::OnCooldownTimerElapsed);
        m_CooldownTimer.reset();
        const double vip = ActiveVIPMultiplier();
        const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
        EventManager::Raise(GameEvents::ManagersDataChanged(stats.StationID, stats.StationIndex,
                                                            m_Manager->ManagerID(), false, false, vip));
    }
}

bool ManagerBoostHandler::BoostHandler::ActivatePower(const std::string& screenName)
{
    // Read before the command, so that the analytics and the announcement name the station as it
    // was at the press.
    const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
    const std::int64_t now = ServerTime::GetCurrentTime();
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_ACTIVATE_MANAGER_POWER),
                                                                 QSDK::Param(m_Manager->ManagerID()),
                                                                 QSDK::Param(now), QSDK::Param(screenName))
                                      .GetJSONNode();
    if (!Present(answer) || !answer.IsObject())
    {
        // The script kept its times; the countdowns already show them.
        Engine::Debug::LogWarning(std::string("\"") + COMMAND_ACTIVATE_MANAGER_POWER + "\" for " +
                                  m_Manager->ManagerID() + " was refused; the power does not start");
        // The countdowns are read even after a refusal, so that a handler that disagreed with the
        // manager's times falls back in line.
        ReadTimers();
        return false;
    }
    AnalyticsManager::OnManagerBoost(stats.StationID, stats.StationIndex, m_Manager->ManagerID(),
                                     PowerID(*m_Manager));
    // Must come before Announce: the listeners called there may ask BoostRunning or read the
    // timer, and need the new countdown.
    ReadTimers();
    // The new rates come with the answer, so no second request is made for them.
    ProductionRateData::BroadcastFromAnswer(answer);
    // The multiplier also comes from this answer, not from ActiveVIPMultiplier; without "VIPPower"
    // it is 1.
    const double vip = answer.HasKey("VIPPower") ? SpawnRate(answer.Get("VIPPower")) : 1.0;
    Announce(vip, stats.StationID, stats.StationIndex);
    return true;
}

// The second half of ActivatePower, for a power the script has already started. It sends no
// command and no production rates, because BoostAllManagers does both once for the whole group.
void ManagerBoostHandler::BoostHandler::PostBoost(double vipMultiplier)
{
    const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
    AnalyticsManager::OnManagerBoost(stats.StationID, stats.StationIndex, m_Manager->ManagerID(),
                                     PowerID(*m_Manager));
    ReadTimers();
    Announce(vipMultiplier, stats.StationID, stats.StationIndex);
}

// Expects the timers to be read already. The event carries true and false for running and cooling
// down, where Update sends false and true after the power and false twice after the cooldown. It
// goes out before this handler's own listeners are called.
void ManagerBoostHandler::BoostHandler::Announce(double vipMultiplier, const std::string& stationID,
                                                 int stationIndex)
{
    EventManager::Raise(GameEvents::ManagersDataChanged(stationID, stationIndex, m_Manager->ManagerID(), true,
                                                        false, vipMultiplier));
    Notify(&IBoostHandlerListener::OnBoostActivated);
    PlayStartSound(*m_Manager);
}

// ---- ManagerBoostHandler -----------------------------------------------------------------------

ManagerBoostHandler::ManagerBoostHandler() = default;
ManagerBoostHandler::~ManagerBoostHandler() = default;

void ManagerBoostHandler::Start()
{
    BuildHandlers();
}

void ManagerBoostHandler::BuildHandlers()
{
    // Destroys the old handlers along with their listener lists, so pointers handed out earlier by
    // GetBoostHandler or Handlers end here.
    m_BoostHandlers.clear();
    m_Map = MapsTuning::CurrentMap();
    m_Started = true;
    if (m_Map == nullptr)
    {
        Engine::Debug::LogError("ManagerBoostHandler started without a current map; no power is followed");
        return;
    }
    m_BoostHandlers.reserve(m_Map->Managers().Count());
    // Each handler keeps a pointer to the map's own Manager object and makes no copy, so that
    // object has to outlive it. Null entries get no handler.
    for (const auto& entry : m_Map->Managers())
        if (entry.second != nullptr)
            m_BoostHandlers.push_back(std::make_unique<BoostHandler>(*entry.second));
}

// Makes a new reference object each time the component is enabled and gives the holder a raw
// pointer to it. Until then, users that go through the holder do not get this service.
void ManagerBoostHandler::OnEnable()
{
    m_ManagerBoostHandlerReference = std::make_unique<BaseReference<ManagerBoostHandler>>(this);
    if (ManagerBoostHandlerReference* holder = m_ManagerBoostHandler.Get())
        holder->SetReference(m_ManagerBoostHandlerReference.get());
}

void ManagerBoostHandler::OnDisable()
{
    // The holder lets go first; resetting the reference before that would leave it with a pointer
    // to a destroyed object.
    if (ManagerBoostHandlerReference* holder = m_ManagerBoostHandler.Get())
        holder->UnsetReference(m_ManagerBoostHandlerReference.get());
    m_ManagerBoostHandlerReference.reset();
}

void ManagerBoostHandler::Update()
{
    for (std::size_t i = 0; i < m_BoostHandlers.size(); ++i)
        m_BoostHandlers[i]->Update();
}

// Compares addresses, not ids: another Manager object with the same id is not found here, though
// the overload below would find it by its id.
ManagerBoostHandler::BoostHandler*
ManagerBoostHandler::GetBoostHandler(const MapsTuning::Manager* manager) const
{
    if (manager == nullptr)
        return nullptr;
    for (const auto& handler : m_BoostHandlers)
        if (&handler->Manager() == manager)
            return handler.get();
    return nullptr;
}

// An unknown id gives null, and so does every id before BuildHandlers has run, so callers must
// test the result.
ManagerBoostHandler::BoostHandler* ManagerBoostHandler::GetBoostHandler(const std::string& managerID) const
{
    for (const auto& handler : m_BoostHandlers)
        if (handler->Manager().ManagerID() == managerID)
            return handler.get();
    return nullptr;
}

// The pointers are lent, in the order of m_BoostHandlers, and the vector is a copy that does not
// follow a later rebuild.
std::vector<ManagerBoostHandler::BoostHandler*> ManagerBoostHandler::Handlers() const
{
    std::vector<BoostHandler*> handlers;
    handlers.reserve(m_BoostHandlers.size());
    for (const auto& handler : m_BoostHandlers)
        handlers.push_back(handler.get());
    return handlers;
}

int ManagerBoostHandler::BoostAllManagers(const std::vector<BoostHandler*>& handlers,
                                          const std::string& screenName)
{
    // Joins the ids for a single command: handlers of "a", null and "b" give "a;b". The separator
    // is added only when something already stands before it.
    std::string joined;
    for (const BoostHandler* handler : handlers)
    {
        if (handler == nullptr)
            continue;
        if (!joined.empty())
            joined += ';';
        joined += handler->Manager().ManagerID();
    }
    // With an empty list, or one holding only null, no command is sent.
    if (joined.empty())
        return 0;
    // Kept for the whole call: the same value goes to the script and is later compared with each
    // manager's start time.
    const std::int64_t now = ServerTime::GetCurrentTime();
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_ACTIVATE_ALL_MANAGER_POWERS), QSDK::Param(joined),
                                       QSDK::Param(now), QSDK::Param(screenName))
            .GetJSONNode();
    if (!Present(answer) || !answer.IsObject())
    {
        Engine::Debug::LogWarning(std::string("\"") + COMMAND_ACTIVATE_ALL_MANAGER_POWERS + "\" for " +
                                  joined + " was refused; no power starts");
        return 0;
    }
    // Sent once for the whole group, before the single powers are announced.
    ProductionRateData::BroadcastFromAnswer(answer);
    const double vip = answer.HasKey("VIPPower") ? SpawnRate(answer.Get("VIPPower")) : 1.0;
    int started = 0;
    for (BoostHandler* handler : handlers)
    {
        if (handler == nullptr)
            continue;
        // A power the script left as it was (its stats show no start at this command's time) is not
        // announced.
        const MapsTuning::Manager::ManagerStats stats = handler->Manager().GetManagerStats();
        // If the command went out at 1000, a manager with start time 1000 and an active power is
        // announced. One started at 940 and still running is skipped, so his start is not reported
        // a second time.
        if (stats.PowerStartTime != now || !stats.BoostActive())
        {
            Engine::Debug::LogWarning("The power of " + handler->Manager().ManagerID() +
                                      " did not start with the others");
            continue;
        }
        handler->PostBoost(vip);
        ++started;
    }
    // Counts only the announced powers, so it can be lower than the number of handlers passed in.
    return started;
}

void ManagerBoostHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ManagerBoostHandlerReference>("ManagerBoostHandlerReference");
    Engine::ComponentRegistry::RegisterComponent<ManagerBoostHandler>("ManagerBoostHandler")
        .Field("m_ManagerBoostHandler", &ManagerBoostHandler::m_ManagerBoostHandler);
}
