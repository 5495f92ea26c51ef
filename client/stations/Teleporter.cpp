/*
 * Runs a cycle over pads: OnUpdate takes a ready pad once the interval has passed, the Arrive
 * coroutine warms it up and brings the customer, and UpdateInactivePads returns it to the ready
 * list after its rest. m_ActivePads holds the ready pads and m_InactivePads the resting ones, with
 * m_CoolDownTimes running parallel to the latter, index by index. A pad that is warming up has
 * been taken out of both. Awake has to pass its boot check before any of this starts, as m_Created
 * gates both the updates and the unlocking of pads.
 */
#include "stations/Teleporter.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/CustomerType.h"
#include "simulation/SimManager.h"
#include "stations/StationFieldTypes.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

#include <algorithm>
#include <limits>

namespace
{
bool Contains(const std::vector<Engine::WeakRef<TeleporterPad>>& list, const TeleporterPad* pad)
{
    return std::any_of(list.begin(), list.end(), [pad](const auto& entry) { return entry.Get() == pad; });
}

// The current map's record of the station's pad upgrade; looked up at each use, as a map reload
// replaces the records.
const MapsTuning::Upgrade* PadUpgrade(const std::string& stationID)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr)
        return nullptr;
    const auto* station = map->Stations().Find(stationID);
    // Find returns a pointer to a stored pointer, so both the entry and what it holds are tested.
    if (station == nullptr || *station == nullptr)
        return nullptr;
    const auto* upgrade = (*station)->Upgrades().Find(Teleporter::PAD_UPGRADE);
    return upgrade != nullptr ? upgrade->get() : nullptr;
}
} // namespace

// ---- creation --------------------------------------------------------------------------------------

void Teleporter::Awake()
{
    Station::Awake();
    const GameManager* game = GameManager::Instance();
    // Before the boot flow is complete, m_Created stays false, and OnUpdate and UpdateLevels do
    // only their base part.
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_Created = true;
    // The first arrival may start at once.
    m_spawnTimer = std::numeric_limits<float>::infinity();
    if (PadUpgrade(m_StationID) == nullptr)
        Engine::Debug::LogWarning(m_StationID + " has no \"" + PAD_UPGRADE +
                                  "\" upgrade on this map; none of its pads is ever used");
    m_PausedHandle = EventManager::AddListener(this, &Teleporter::OnApplicationPaused);
    RegisterForTicks();
    // Must follow m_Created = true, or UpdateLevels would return before filling the ready list.
    UpdateLevels("");
}

void Teleporter::OnDestroy()
{
    m_PausedHandle.Remove();
    Station::OnDestroy();
}

int Teleporter::GetUnlockedPadCount() const
{
    const MapsTuning::Upgrade* upgrade = PadUpgrade(m_StationID);
    return upgrade != nullptr
               ? static_cast<int>(std::max<std::int64_t>(0, upgrade->GetCurrentLevel(m_StationIndex)))
               : 0;
}

void Teleporter::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    if (!m_Created)
        return;
    const int level = GetUnlockedPadCount();
    if (level > static_cast<int>(m_Pads.size()))
        Engine::Debug::LogError(m_StationID + " has " + std::to_string(m_Pads.size()) +
                                " pads for pad level " + std::to_string(level) +
                                "; only those pads are used");
    // The level is capped by the pads the scene has: level 5 with 3 pads uses 3 and logs the error
    // above.
    const int count = std::min(level, static_cast<int>(m_Pads.size()));
    for (int i = 0; i < count; ++i)
    {
        TeleporterPad* pad = m_Pads[static_cast<std::size_t>(i)].Get();
        // A pad that is ready or resting keeps its place and its remaining rest when levels are
        // updated again.
        if (pad != nullptr && !Contains(m_ActivePads, pad) && !Contains(m_InactivePads, pad))
            m_ActivePads.emplace_back(pad);
    }
}

// ---- pads --------------------------------------------------------------------------------------------

TeleporterPad* Teleporter::GetRandomTeleporterPad() const
{
    const int count = std::min(GetUnlockedPadCount(), static_cast<int>(m_Pads.size()));
    if (count <= 0)
        return nullptr;
    // Drawn from all unlocked pads, whether ready, resting or warming up. The result is also null
    // when the drawn pad's object is gone.
    return m_Pads[static_cast<std::size_t>(Engine::Random::Range(0, count))].Get();
}

TeleporterPad* Teleporter::GetRandomExitTeleporterPad()
{
    if (m_ExitPads.empty())
        return nullptr;
    return m_ExitPads[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_ExitPads.size())))]
        .Get();
}

void Teleporter::PlayDespawnEffects(TeleporterPad* pad)
{
    if (pad != nullptr)
        pad->PlayWarpOut();
    // The count drops even without a pad to show the effect on, since the customer leaves either
    // way.
    m_CurrentSpawnCount = std::max(0, m_CurrentSpawnCount - 1);
}

// ---- arrivals --------------------------------------------------------------------------------------

void Teleporter::SetCanSpawnCustomer(bool canSpawn)
{
    m_ArrivalsOn = canSpawn;
    // Switching on during a warm-up only records the wish; Arrive applies it when the warm-up is
    // over.
    m_spawnCustomer = m_ArrivalsOn && !m_WarmingUp;
}

float Teleporter::GetSpawnInterval() const
{
    // The warm-up is subtracted because the timer restarts after it, so arrivals come about
    // duration / capacity apart. With 60 s, capacity 4 and a warm-up of 5 s the interval is 15 - 5
    // = 10 s. With 20 s it would be 0, and m_minSpawnTime applies instead.
    return std::max(m_ActionTime / static_cast<float>(std::max(m_MaxActive, 1)) - m_WarmUpTime,
                    m_minSpawnTime);
}

void Teleporter::OnUpdate()
{
    Station::OnUpdate();
    if (!m_Created)
        return;
    const float delta = Engine::Time::GetDeltaTime();
    m_spawnTimer += delta;
    if (m_spawnCustomer && m_spawnTimer >= GetSpawnInterval())
    {
        const SimManager* sim = SimManager::Instance();
        // Pads whose object is gone are dropped before one is taken.
        std::erase_if(m_ActivePads, [](const auto& entry) { return entry.Get() == nullptr; });
        if (sim == nullptr || !sim->CanSpawnCustomer(CustomerType::Alien))
        {
            // Restarting the timer means the simulation is asked again only after a full interval,
            // not every frame.
            m_spawnTimer = 0.0f;
        }
        else if (m_ActivePads.empty() && m_InactivePads.empty())
        {
            // No pad unlocked (or none left): nothing can arrive until one is.
        }
        else
        {
            // Both flags change before the coroutine starts, so no later frame can begin a second
            // warm-up beside this one.
            m_spawnCustomer = false;
            m_WarmingUp = true;
            if (m_ActivePads.empty())
            {
                // Arrive appends at the back, so the front has rested longest. Its cool-down entry
                // is removed with it to keep the two lists aligned.
                m_ActivePads.push_back(m_InactivePads.front());
                m_InactivePads.erase(m_InactivePads.begin());
                m_CoolDownTimes.erase(m_CoolDownTimes.begin());
            }
            Engine::WeakRef<TeleporterPad> pad = m_ActivePads.front();
            m_ActivePads.erase(m_ActivePads.begin());
            StartCoroutine(Arrive(pad));
        }
    }
    UpdateInactivePads(delta);
}

Engine::Coroutine Teleporter::Arrive(Engine::WeakRef<TeleporterPad> padRef)
{
    if (TeleporterPad* pad = padRef.Get())
        pad->PlayWarmUp();
    co_await Engine::WaitForSeconds{m_WarmUpTime};
    // The pad is looked up again after the wait, as its object may have been destroyed meanwhile.
    // In that case no customer comes, but the flags and the timer below are still reset so that
    // the next arrival can start.
    TeleporterPad* pad = padRef.Get();
    if (pad != nullptr)
    {
        pad->PlayWarpIn();
        if (SimManager* sim = SimManager::Instance())
            sim->SpawnCustomersOnTeleporter(this, pad);
    }
    // Arrivals switched off during the warm-up stay off.
    m_WarmingUp = false;
    m_spawnCustomer = m_ArrivalsOn;
    m_spawnTimer = 0.0f;
    if (pad == nullptr)
        co_return;
    ++m_CurrentSpawnCount;
    // The pad and its rest time are appended together, because UpdateInactivePads relies on equal
    // indices.
    m_InactivePads.emplace_back(pad);
    m_CoolDownTimes.push_back(m_CoolDownTime);
}

void Teleporter::UpdateInactivePads(float deltaTime)
{
    // Running from the back lets an entry be erased without skipping or shifting those still to be
    // visited.
    for (std::size_t i = m_InactivePads.size(); i-- > 0;)
    {
        m_CoolDownTimes[i] -= deltaTime;
        if (m_CoolDownTimes[i] > 0.0f)
            continue;
        TeleporterPad* pad = m_InactivePads[i].Get();
        // Erased before the null test, so a pad whose object is gone leaves the lists too and just
        // does not become ready again.
        m_InactivePads.erase(m_InactivePads.begin() + static_cast<std::ptrdiff_t>(i));
        m_CoolDownTimes.erase(m_CoolDownTimes.begin() + static_cast<std::ptrdiff_t>(i));
        if (pad == nullptr)
            continue;
        pad->PlayRampDown();
        m_ActivePads.emplace_back(pad);
    }
}

// ---- saving ------------------------------------------------------------------------------------------

void Teleporter::SaveState()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->OfflineAdStarted || game->PurchaseStarted)
        return;
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(SAVE_TELEPORTER_STATE),
                                   QSDK::Param(static_cast<std::int64_t>(m_CurrentSpawnCount)));
}

void Teleporter::OnApplicationPaused(const GameEvents::ApplicationPaused& e)
{
    // Only going into the pause saves; the event for resuming is ignored.
    if (e.paused)
        SaveState();
}

void Teleporter::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Teleporter>("Teleporter");
    Station::RegisterFields<Teleporter>(builder);
    // The quoted names are the keys for scene and prefab data, so renaming one cuts existing data
    // off from its field.
    builder.Field("m_Pads", &Teleporter::m_Pads)
        .Field("m_ExitPads", &Teleporter::m_ExitPads)
        .Field("m_WarmUpTime", &Teleporter::m_WarmUpTime)
        .Field("m_CoolDownTime", &Teleporter::m_CoolDownTime)
        .Field("m_minSpawnTime", &Teleporter::m_minSpawnTime);
}
