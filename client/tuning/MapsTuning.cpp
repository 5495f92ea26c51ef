/*
 * Answers questions about maps from three sources: script calls say which map is current, tuning
 * says what a map offers, and the team document says what the player owns. Map records live in a
 * cache keyed by data key, while a separate slot holds the current one. SetCurrentMap joins the
 * two by asking the script for its keys and passing them to GetMap. The ownership counts bypass
 * the records and read the documents at each call.
 */
#include "tuning/MapsTuning.h"

#include "tuning/JSONNodeExtension.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Upgrade.h"
#include "vantor/FMODParameter.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using TuningDetail::CallScript;
using TuningDetail::TeamDoc;
using TuningDetail::Tuning;

const std::vector<std::string> MapsTuning::IGNOR_KEYS{"Type"};

namespace
{
using AudioTable = std::map<std::string, Vantor::FMODParameter, std::less<>>;

// Every entry of a table carries the same parameter name; only the value differs by key. Values
// are read as whole numbers and then widened to float.
AudioTable ReadAudioTable(std::string_view tableKey, std::string_view parameterName)
{
    AudioTable table;
    QSDK::JSONNode node = Tuning("game").Get(MapsTuning::AUDIO_PARAMETERS).Get(tableKey);
    for (const std::string& key : node.GetKeys())
    {
        Vantor::FMODParameter parameter;
        parameter.Name = std::string(parameterName);
        parameter.Value = static_cast<float>(node.Get(key).GetLong());
        table.emplace(key, std::move(parameter));
    }
    return table;
}

// The pointer leads into the table itself. It stays usable because both callers pass a
// function-local static table that is not changed after it is built.
const Vantor::FMODParameter* Lookup(const AudioTable& table, std::string_view key)
{
    auto it = table.find(key);
    return it != table.end() ? &it->second : nullptr;
}
} // namespace

std::string MapsTuning::CurrentMapDataID()
{
    return CallScript("GetActiveMapDataKey").GetString();
}

std::string MapsTuning::CurrentMapTuningID()
{
    return CallScript("GetActiveMapTuningKey").GetString();
}

std::string MapsTuning::CurrentMapSceneID()
{
    return CallScript("GetActiveMapScene").GetString();
}

bool MapsTuning::CurrentMapInChallengeMode()
{
    return CallScript("IsActiveMapInChallengeMode").GetBool();
}

bool MapsTuning::CurrentMapInEvent()
{
    return CallScript("IsActiveMapInEvent").GetBool();
}

bool MapsTuning::CurrentMapIsExpiredEvent()
{
    return CallScript("IsActiveMapExpiredEvent").GetBool();
}

bool MapsTuning::CurrentMapIsExpiredChallenge()
{
    return CallScript("IsActiveMapExpiredChallenge").GetBool();
}

std::string MapsTuning::LastNonEventMapDataID()
{
    return CallScript("GetLastNonEventMapDataKey").GetString();
}

std::string MapsTuning::StartingMap()
{
    return Tuning("game").Get("starting_map").GetString();
}

bool MapsTuning::CurrentMapDataValid()
{
    // This looks only in the cache, so it turns false after Clean even while the current slot
    // still holds a record.
    return MapTunings().contains(CurrentMapDataID());
}

std::map<std::string, std::shared_ptr<MapsTuning::Map>, std::less<>>& MapsTuning::MapTunings()
{
    static std::map<std::string, std::shared_ptr<Map>, std::less<>> s_MapTunings;
    return s_MapTunings;
}

std::shared_ptr<MapsTuning::Map>& MapsTuning::CurrentMapSlot()
{
    static std::shared_ptr<Map> s_CurrentMap;
    return s_CurrentMap;
}

// The reference is to the slot, not to one record: after the next SetCurrentMap it shows the new
// map. Copy the shared_ptr to keep hold of a particular record.
const std::shared_ptr<MapsTuning::Map>& MapsTuning::CurrentMap()
{
    return CurrentMapSlot();
}

void MapsTuning::CurrentMap(std::shared_ptr<Map> map)
{
    CurrentMapSlot() = std::move(map);
}

void MapsTuning::SetCurrentMap()
{
    std::string dataKey = CurrentMapDataID();
    std::string tuningKey = CurrentMapTuningID();
    std::string sceneKey = CurrentMapSceneID();
    // Replacing the slot does not end the previous record, since the cache still shares ownership
    // of it until Clean.
    CurrentMapSlot() = GetMap(dataKey, tuningKey, sceneKey);
}

std::shared_ptr<MapsTuning::Map> MapsTuning::GetMap(const std::string& dataKey, const std::string& tuningKey,
                                                    const std::string& sceneKey)
{
    auto& cache = MapTunings();
    auto it = cache.find(dataKey);
    // The record is constructed only on a miss, so repeated calls with one data key share the same
    // object and its state.
    if (it == cache.end())
        it = cache.emplace(dataKey, std::make_shared<Map>(dataKey, tuningKey, sceneKey)).first;
    return it->second;
}

std::vector<std::string> MapsTuning::GetStationIDs(std::string_view tuningKey)
{
    return JSONNodeExtension::GetKeysClean(Tuning("maps").Get(tuningKey).Get("Stations"), IGNOR_KEYS);
}

int MapsTuning::StationOwned(std::string_view stationID)
{
    QSDK::JSONNode stations = TeamDoc().Get(CurrentMapDataID()).Get("Stations");
    if (!stations.HasKey(stationID))
        return 0;
    // Each child of a station's node is one owned instance, so the child count is the answer.
    return static_cast<int>(stations.Get(stationID).GetChildCount());
}

int MapsTuning::AllStationOwned()
{
    QSDK::JSONNode stations = TeamDoc().Get(CurrentMapDataID()).Get("Stations");
    std::int64_t owned = 0;
    // Instances are summed over the stations: two of one and three of another give 5.
    for (const std::string& key : stations.GetKeys())
        owned += stations.Get(key).GetChildCount();
    return static_cast<int>(owned);
}

// Sums, over each owned instance and each tuned upgrade, the current level minus the level the
// upgrade starts at. With a minimum of 1 and two instances at levels 3 and 1, the upgrade adds 2 +
// 0 = 2. The walk follows tuning, so a station found only in the player document adds nothing.
int MapsTuning::UpgradesBought()
{
    QSDK::JSONNode tuningStations = Tuning("maps").Get(CurrentMapTuningID()).Get("Stations");
    QSDK::JSONNode playerStations = TeamDoc().Get(CurrentMapDataID()).Get("Stations");
    std::int64_t bought = 0;
    // These keys are not filtered through IGNOR_KEYS; an entry such as "Type" drops out at the
    // HasKey test below unless the player document has that key too.
    for (const std::string& stationID : tuningStations.GetKeys())
    {
        if (!playerStations.HasKey(stationID))
            continue;
        // The instances are read once for all the station's upgrades.
        const QSDK::JSONNode stationInstances = playerStations.Get(stationID);
        std::vector<QSDK::JSONNode> instances;
        for (std::int64_t i = 0, count = stationInstances.GetChildCount(); i < count; ++i)
            instances.push_back(stationInstances.Get(i));
        // A station of the player's that has no instance yet adds nothing whatever its upgrades.
        if (instances.empty())
            continue;
        QSDK::JSONNode upgrades = tuningStations.Get(stationID).Get(STATION_UPGRADES_KEY);
        for (const std::string& upgradeID : upgrades.GetKeys())
        {
            // Within the bounds of the upgrade records (reported when the station's record was built).
            const std::int64_t minLevel = std::clamp<std::int64_t>(
                upgrades.Get(upgradeID).Get(std::int64_t{0}).Get(std::int64_t{0}).GetLong(), 0,
                Upgrade::MAX_LEVEL);
            for (const QSDK::JSONNode& instance : instances)
            {
                // An instance that does not hold the upgrade is at level 0: it adds nothing rather
                // than whatever a read of the missing value would give.
                if (!instance.HasKey(upgradeID))
                    continue;
                bought += Upgrade::LevelFromStored(instance.Get(upgradeID).GetLong()) - minLevel;
            }
        }
    }
    return static_cast<int>(bought);
}

void MapsTuning::Clean()
{
    // Every dropped record is unsubscribed, not only the current one: a record left subscribed
    // after it leaves the cache would go on reacting to manager events for a map nobody reads.
    for (auto& [dataKey, map] : MapTunings())
        map->Refresh();
    // Clearing comes after the loop because the records must still be reachable to be refreshed.
    // The record in the current slot survives this, as the slot owns a share of it.
    MapTunings().clear();
}

const Vantor::FMODParameter* MapsTuning::VoiceParameter(std::string_view voiceKey)
{
    // The static is filled by the first call alone, so game tuning has to be available by then;
    // later tuning changes do not reach the table. RarityParameter works the same way.
    static const AudioTable s_Voices = ReadAudioTable(VOICE, GENDER);
    return Lookup(s_Voices, voiceKey);
}

const Vantor::FMODParameter* MapsTuning::RarityParameter(std::string_view rarityID)
{
    static const AudioTable s_Rarities = ReadAudioTable(RARITY, CLASS);
    return Lookup(s_Rarities, rarityID);
}
