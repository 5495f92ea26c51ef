/*
 * Builds a manager record from tuning and answers the rest from live data: ownership and position
 * from the team document, level and power times from a script call whose result a stats scope may
 * already hold. Assigning and unassigning run the script command first, then update the simulation
 * if there is one, then raise game events. Sorting has two steps: GetSortKeys gathers the facts
 * for a whole list, and CompareKeys orders two finished keys. The static sort settings are shared
 * by both steps and must not change during a sort.
 */
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerStatsScope.h"

#include "tuning/detail/Documents.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "platform/AnalyticsManager.h"
#include "simulation/SimManager.h"
#include "ui/LocalizationManager.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

using TuningDetail::CallScript;
using TuningDetail::IsBlank;
using TuningDetail::TeamDoc;

// The two settings act at different moments: SortStation is read while keys are built and its
// result is stored in them, while SortForward is read at each comparison. Changing SortForward
// halfway through a sort would give the sort contradictory answers.
bool MapsTuning::Manager::SortForward = true;
MapsTuning::StationReference MapsTuning::Manager::SortStation;

namespace
{
// Names in the order a reader expects: letters compare regardless of case first ("alpha" before
// "Beta"); names equal that way put the lower-case form first.
std::string FoldCase(std::string_view text)
{
    // The "C" locale's case folding (the game never sets another), without a library call per letter.
    std::string folded(text);
    // Only A to Z change; the bytes of accented letters in UTF-8 text pass through as they are, so
    // those compare by byte value.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Lists of at least this many managers read their map's records in one question.
constexpr std::size_t BULK_SORT_READ = 4;
constexpr const char* GET_MANAGER_SORT_RECORDS = "GetManagerSortRecords";

// Lines "<id>\t<station>\t<level>" (an empty level reads as a record without one); a line that does
// not read so is skipped, and its record is read node by node.
template <class Each>
void ReadSortRecords(std::string_view text, Each&& each)
{
    // The line "m1\tBar\t3" gives id "m1", station "Bar" and level 3, while "m1\t\t" gives an
    // empty station and no level. The views passed on point into the text, so the caller must keep
    // it alive as long as it keeps them.
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the rest is then set to empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        // Exactly two tabs are accepted. A third could mean that a field itself holds a tab, and
        // the split would then be a guess.
        if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view station = line.substr(first + 1, second - first - 1);
        const std::string_view levelText = line.substr(second + 1);
        std::optional<std::int64_t> level;
        if (!levelText.empty())
        {
            std::int64_t value = 0;
            const auto [at, error] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), value);
            // The whole field must be a number: "3x" stops before the end and a value too large
            // for 64 bits sets the error, so both lines are dropped.
            if (error != std::errc() || at != levelText.data() + levelText.size())
                continue;
            level = value;
        }
        if (!id.empty())
            each(id, station, level);
    }
}

int CompareNames(const std::string& a, const std::string& foldedA, const std::string& b,
                 const std::string& foldedB)
{
    // Folded once per name: a grid's sort compares names a few thousand times.
    if (const int folded = foldedA.compare(foldedB); folded != 0)
        return folded < 0 ? -1 : 1;
    // Lower-case letters have the higher byte values, hence the reversed sign: "alpha" against
    // "Alpha" compares greater and returns -1, which puts it first. Zero is left for identical
    // names only.
    const int exact = a.compare(b);
    return exact == 0 ? 0 : (exact > 0 ? -1 : 1);
}
} // namespace

double MapsTuning::Manager::ManagerStats::ManagerLevelProgress::Ratio() const
{
    // GetLevelProgress returns a zero requirement below level 1 and at the top level, so this case
    // is normal and must not reach the division.
    if (totalDupesRequired <= 0)
        return 0.0;
    return static_cast<double>(static_cast<float>(currentDupes) / static_cast<float>(totalDupesRequired));
}

bool MapsTuning::Manager::ManagerStats::BoostActive() const
{
    // The end time itself no longer counts as active. The default end time of 0 reads as inactive
    // too, so stats without an answer show no boost.
    return ServerTime::GetCurrentTime() < PowerEndTime;
}

bool MapsTuning::Manager::ManagerStats::CooldownActive() const
{
    return ServerTime::GetCurrentTime() < PowerCooldownEndTime;
}

MapsTuning::Manager::ManagerStats::ManagerLevelProgress
MapsTuning::Manager::ManagerStats::GetLevelProgress(int level, int dupeCount,
                                                    const std::vector<ManagerLevel>& levels)
{
    ManagerLevelProgress progress;
    // Level n sits at index n - 1, so index n is the next level and must exist. With five levels,
    // level 4 still reads index 4, while level 5 returns the empty progress.
    if (level < 1 || static_cast<std::size_t>(level) >= levels.size())
        return progress;
    // The dupes spent on reaching the current level are taken off the total. If level 2 has a
    // running total of 5 and level 3 requires 10, a count of 8 gives 3 of 10.
    progress.currentDupes =
        static_cast<int>(dupeCount - levels[static_cast<std::size_t>(level) - 1].TotalDupesRequired);
    progress.totalDupesRequired = static_cast<int>(levels[static_cast<std::size_t>(level)].DupesRequired);
    return progress;
}

MapsTuning::Manager::Manager(Map& map, std::string managerID, const QSDK::JSONNode& tuning)
    : m_ManagerID(std::move(managerID)), m_Map(&map)
{
    m_PortraitID = tuning.Get(PORTRAIT_ID).GetString();
    std::string powerID = tuning.Get(POWER).GetString();
    // The map's powers and rarities must be loaded before its managers are built, because both are
    // looked up here just once. The raw pointers refer to objects held by the map's tables, so
    // those must outlive this record.
    if (const auto* power = map.ManagerPowers().Find(powerID))
        m_Power = power->get();
    else
        Engine::Debug::LogError("Manager " + m_ManagerID + " names an unknown power: " + powerID);
    QSDK::JSONNode prefs = tuning.Get(PREFS);
    for (std::int64_t i = 0, count = prefs.GetChildCount(); i < count; ++i)
        m_Prefs.push_back(prefs.Get(i).GetString());
    std::string rarityID = tuning.Get(RARITY).GetString();
    if (const auto* rarity = map.ManagerRarities().Find(rarityID))
        m_Rarity = rarity->get();
    else
        Engine::Debug::LogError("Manager " + m_ManagerID + " names an unknown rarity: " + rarityID);
    m_Voice = tuning.Get(VOICE).GetString();
    // Ownership is checked through the id and the map, so both must be set by now, and the map
    // must already know its data id. A manager owned at this point does not start as new.
    m_New = !Owned();
}

std::string MapsTuning::Manager::Title() const
{
    return LocalizationManager::Get(TitleID());
}

std::string MapsTuning::Manager::Description() const
{
    return LocalizationManager::Get(DescriptionID());
}

std::string MapsTuning::Manager::FirstName() const
{
    std::string title = Title();
    const std::size_t blank = title.find(' ');
    // Only the first blank splits the name: "Anna Maria Lee" gives "Anna". A title without a blank
    // is returned whole.
    return blank == std::string::npos ? title : title.substr(0, blank);
}

std::string MapsTuning::Manager::NameNewLine() const
{
    std::string title = Title();
    const std::size_t blank = title.find(' ');
    if (blank == std::string::npos)
        return title;
    // Just the first blank becomes the break, so "Anna Maria Lee" turns into "Anna<br>Maria Lee".
    // The text must go to a label that understands this tag.
    return title.replace(blank, 1, "<br>");
}

const Vantor::FMODParameter* MapsTuning::Manager::AudioParameter() const
{
    return MapsTuning::VoiceParameter(m_Voice);
}

bool MapsTuning::Manager::Owned() const
{
    QSDK::JSONNode team = TeamDoc();
    // The cross-map records are checked first; a manager found there counts as owned on every map,
    // whatever the map's own records hold.
    if (team.Get(GLOBAL_MANAGER).Get(m_ManagerID).IsValid())
        return true;
    return team.Get(m_Map->MapDataID()).Get(MANAGERS_TEAMDOC).Get(DATA_TEAMDOC).Get(m_ManagerID).IsValid();
}

std::string MapsTuning::Manager::GetStation(int& stationIndex) const
{
    QSDK::JSONNode data =
        TeamDoc().Get(m_Map->MapDataID()).Get(MANAGERS_TEAMDOC).Get(DATA_TEAMDOC).Get(m_ManagerID);
    // Only the map's own records are consulted here, so a manager held solely in the cross-map
    // records is reported as standing nowhere although Owned is true.
    if (!data.IsValid())
    {
        stationIndex = -1;
        return "";
    }
    QSDK::JSONNode info = data.Get(STATION_INFO);
    // The station info is a pair: element 0 is the station id and element 1 the position at that
    // station.
    stationIndex = static_cast<int>(info.Get(std::int64_t{1}).GetLong());
    return info.Get(std::int64_t{0}).GetString();
}

double MapsTuning::Manager::PowerDurationAtIndex(std::int64_t levelIndex) const
{
    // A power may list fewer levels than the level table: the last level it has applies beyond it.
    if (m_Power == nullptr || levelIndex < 0)
        return 0.0;
    auto stats = m_Power->GetPowerStats(static_cast<std::size_t>(levelIndex));
    return stats ? stats->ActiveDuration : 0.0;
}

MapsTuning::Manager::ManagerStats MapsTuning::Manager::GetManagerStats() const
{
    // Stats kept by a scope are returned as they are, without a script call, so a caller that
    // needs the state after a command must not rely on an older kept copy.
    if (const ManagerStats* kept = ManagerStatsScope::Find(m_ManagerID))
        return *kept;
    ManagerStats stats;
    QSDK::JSONNode answer = CallScript(GET_MANAGER_STAT, {m_ManagerID}).GetJSONNode();
    // A missing answer yields the default stats, with level 0 and index -1. It is not handed to
    // the scope, so the next call asks the script again.
    if (answer == nullptr)
        return stats;
    stats.DupeCount = static_cast<int>(answer.Get(DUPES).GetLong());
    stats.Level = static_cast<int>(answer.Get(LEVEL).GetLong());
    stats.MaxLevel = static_cast<int>(answer.Get(MAX_LEVEL).GetLong());
    stats.PrefSatisfied = static_cast<int>(answer.Get(PREF_SATISFIED).GetLong());
    stats.Assigned = answer.Get(ASSIGNED).GetBool();
    stats.PowerStartTime = answer.Get(POWER_STARTTIME).GetLong();
    stats.PowerEndTime = answer.Get(POWER_ENDTIME).GetLong();
    stats.PowerCooldownStartTime = answer.Get(POWER_COOLDOWN_STARTTIME).GetLong();
    stats.PowerCooldownEndTime = answer.Get(POWER_COOLDOWN_ENDTIME).GetLong();
    QSDK::JSONNode info = answer.Get(STATION_INFO);
    stats.StationID = info.Get(std::int64_t{0}).GetString();
    stats.StationIndex = static_cast<int>(info.Get(std::int64_t{1}).GetLong());
    // At level 0 there is no level entry to read, so progress and duration keep their zeros.
    if (stats.Level >= 1)
    {
        stats.LevelProgress =
            ManagerStats::GetLevelProgress(stats.Level, stats.DupeCount, m_Map->ManagerLevels());
        // Levels count from 1 and the power's list from 0: level 3 reads index 2.
        stats.ActiveDuration = PowerDurationAtIndex(stats.Level - 1);
    }
    ManagerStatsScope::Keep(m_ManagerID, stats);
    return stats;
}

double MapsTuning::Manager::GetNextManagerDurationStats(int level) const
{
    const auto levelCount = static_cast<std::int64_t>(m_Map->ManagerLevels().size());
    // The level is passed without subtracting one, which already makes it the index of the next
    // level: level 3 reads index 3, the entry for level 4. At the top of a five-level table, level
    // 5 is held at index 4.
    return PowerDurationAtIndex(std::min<std::int64_t>(level, levelCount - 1));
}

double MapsTuning::Manager::GetMaxManagerDurationStats() const
{
    // The size is made signed before the subtraction, so an empty level table gives -1, which the
    // helper answers with 0, rather than a huge unsigned index.
    return PowerDurationAtIndex(static_cast<std::int64_t>(m_Map->ManagerLevels().size()) - 1);
}

std::unique_ptr<ServerTimer> MapsTuning::Manager::GetBoostTimer() const
{
    // The timer covers the start and end times of the moment; it is built from a copy of the
    // stats, so callers need a new one after the power is used again.
    if (!Owned())
        return nullptr;
    ManagerStats stats = GetManagerStats();
    return std::make_unique<ServerTimer>(stats.PowerStartTime, stats.PowerEndTime);
}

std::unique_ptr<ServerTimer> MapsTuning::Manager::GetCooldownTimer() const
{
    if (!Owned())
        return nullptr;
    ManagerStats stats = GetManagerStats();
    return std::make_unique<ServerTimer>(stats.PowerCooldownStartTime, stats.PowerCooldownEndTime);
}

int MapsTuning::Manager::LikesStation(const Station& station) const
{
    // The tag for all stations ends the search with 1, even where further tags match. Otherwise
    // each station tag found among the preferences adds one: preferences A and B against tags A, B
    // and C give 2.
    if (std::find(m_Prefs.begin(), m_Prefs.end(), AllStationsPref) != m_Prefs.end())
        return 1;
    int matches = 0;
    for (const std::string& tag : station.Prefs())
        if (std::find(m_Prefs.begin(), m_Prefs.end(), tag) != m_Prefs.end())
            ++matches;
    return matches;
}

void MapsTuning::Manager::LevelUp()
{
    // The script decides whether the level-up is allowed. On a refusal neither the command nor the
    // analytics report is sent.
    if (!CallScript(CAN_LEVEL_MANAGER, {m_ManagerID}).GetBool())
        return;
    CallScript("CommandLevelUpManager", {m_ManagerID});
    AnalyticsManager::OnPromoteManager(m_ManagerID);
}

void MapsTuning::Manager::RaiseAfterCommand(const QSDK::JSONNode& answer) const
{
    // The answer may be null when the command returned no node, so it is tested before any member
    // is read. A spawn rate is passed along only when the answer holds one; otherwise the event
    // goes out in its plain form.
    if (answer != nullptr && answer.Get("VIPPower").HasKey("SpawnRate"))
        EventManager::Raise(
            GameEvents::ManagersDataChanged(answer.Get({"VIPPower", "SpawnRate"}).GetDouble()));
    else
        EventManager::Raise(GameEvents::ManagersDataChanged());
    // Raised in both cases. Without an answer the null node itself is passed on, so listeners must
    // cope with an empty production rate.
    EventManager::Raise(
        GameEvents::CurrencyRateUpdated(answer != nullptr ? answer.Get("ProductionRateData") : answer));
}

void MapsTuning::Manager::AssignManager(const std::string& stationID, int stationIndex, bool autoAssigned)
{
    m_New = false;
    int previousIndex = -1;
    // Has to be read before the command, which is there to change the very record this comes from.
    // Afterwards the old position could no longer be found and cleared in the simulation.
    std::string previousStation = GetStation(previousIndex);

    QSDK::JSONNode answer =
        CallScript(COMMAND_ASSIGN_MANAGER, {m_ManagerID, stationID, stationIndex}).GetJSONNode();

    if (SimManager* sim = SimManager::Instance())
    {
        sim->AssignManager(stationID, stationIndex, m_ManagerID);
        // A manager who stood nowhere has no old position, and a blank station id would name
        // nothing in the simulation.
        if (!IsBlank(previousStation))
            sim->AssignManager(previousStation, previousIndex, "");
    }
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged(m_Map->MapTuningID(), m_ManagerID, stationID,
                                                               stationIndex, false));

    // The id may be unknown to this map; the analytics report then carries 0 matches.
    const Station* station = m_Map->GetStation(stationID);
    // A manager without tags reports an empty preference.
    AnalyticsManager::OnManagerAssigned(stationID, stationIndex, m_ManagerID,
                                        m_Prefs.empty() ? std::string() : m_Prefs.front(),
                                        station != nullptr ? LikesStation(*station) : 0, autoAssigned);
    RaiseAfterCommand(answer);
}

void MapsTuning::Manager::UnassignManager(const std::string& replacingManagerID)
{
    // Taken before the command for the same reason as in AssignManager: the simulation and the
    // analytics report below need the position being left.
    ManagerStats stats = GetManagerStats();
    QSDK::JSONNode answer =
        CallScript(COMMAND_UNASSIGN_MANAGER, {m_ManagerID, replacingManagerID}).GetJSONNode();
    if (SimManager* sim = SimManager::Instance())
        sim->AssignManager(stats.StationID, stats.StationIndex, "");
    // An empty station and index -1 tell listeners that the manager now stands nowhere.
    EventManager::Raise(
        GameEvents::ManagerAvailabilityChanged(m_Map->MapTuningID(), m_ManagerID, "", -1, false));
    AnalyticsManager::OnManagerUnAssigned(stats.StationID, stats.StationIndex, m_ManagerID);
    RaiseAfterCommand(answer);
}

int MapsTuning::Manager::CompareTo(const Manager& other) const
{
    // Each call builds two keys with fresh document reads. For a list, build the keys once with
    // GetSortKeys and compare those.
    return CompareKeys(GetSortKey(), other.GetSortKey());
}

MapsTuning::Manager::SortKey MapsTuning::Manager::GetSortKey() const
{
    // One manager gives exactly one key, so front() is valid. A list of one also stays below the
    // bulk limit and reads its own nodes.
    return GetSortKeys({this}).front();
}

std::vector<MapsTuning::Manager::SortKey>
MapsTuning::Manager::GetSortKeys(const std::vector<const Manager*>& managers)
{
    // A manager held across maps has its record under "GlobalManagers", not among the map's records:
    // it is owned though the map has no record of it, and its level is asked of the SDK.
    struct RecordFacts
    {
        std::string_view m_Station;
        std::optional<std::int64_t> m_Level;
    };
    // The views point into m_Keys and m_Answer, which live as long as the entry.
    struct MapRecords
    {
        QSDK::JSONNode m_Records;
        std::vector<std::string> m_Keys;
        std::unordered_set<std::string_view> m_IDs;
        std::string m_Answer;
        // The plain records' station and level, read in one question; a record missing here has its
        // nodes read one by one.
        std::unordered_map<std::string_view, RecordFacts> m_Facts;
    };
    // One question answers every record of a map at once; a single manager reads its own nodes.
    const bool bulk = managers.size() >= BULK_SORT_READ;
    const QSDK::JSONNode team = TeamDoc();
    std::unordered_set<std::string> global;
    // The key list is a temporary that lives until the loop ends, so its strings can be moved out
    // rather than copied.
    for (std::string& id : team.Get(GLOBAL_MANAGER).GetKeys())
        global.insert(std::move(id));
    // Managers of several maps may be mixed in one list, hence one entry per map. A
    // std::unordered_map does not move its elements when it grows, so the views inside an entry
    // stay valid as further maps are added.
    std::unordered_map<const Map*, MapRecords> maps;
    const std::shared_ptr<Map>& current = MapsTuning::CurrentMap();

    std::vector<SortKey> keys;
    keys.reserve(managers.size());
    for (const Manager* manager : managers)
    {
        SortKey& key = keys.emplace_back();
        // The empty key is already in the list at this point, which keeps key i matched to manager
        // i. It counts as not owned and so sorts behind the owned ones.
        if (manager == nullptr)
            continue;
        key.m_Manager = manager;
        auto [entry, added] = maps.try_emplace(manager->m_Map);
        if (added)
        {
            entry->second.m_Records =
                team.Get(manager->m_Map->MapDataID()).Get(MANAGERS_TEAMDOC).Get(DATA_TEAMDOC);
            MapRecords& records = entry->second;
            records.m_Keys = records.m_Records.GetKeys();
            records.m_IDs.reserve(records.m_Keys.size());
            // The set holds views of these strings, so m_Keys must not be changed from here on.
            for (const std::string& id : records.m_Keys)
                records.m_IDs.insert(id);
            if (bulk)
            {
                // The answer is stored in the entry before it is split, because the facts keep
                // views into it. Parsing a temporary string would leave them dangling.
                records.m_Answer =
                    CallScript(GET_MANAGER_SORT_RECORDS, {manager->m_Map->MapDataID()}).GetString();
                records.m_Facts.reserve(records.m_Keys.size());
                // A repeated id overwrites the earlier facts, so its last line counts.
                ReadSortRecords(records.m_Answer,
                                [&facts = records.m_Facts](std::string_view id, std::string_view station,
                                                           std::optional<std::int64_t> level)
                                { facts[id] = RecordFacts{station, level}; });
            }
        }
        const MapRecords& map = entry->second;
        const bool onMap = map.m_IDs.contains(manager->m_ManagerID);
        key.m_Owned = onMap || global.contains(manager->m_ManagerID);
        // The other fields keep their defaults, title included. That is enough, since CompareKeys
        // settles every pair with an unowned manager before it looks at them.
        if (!key.m_Owned)
            continue;
        // Three cases follow: a map record with facts from the bulk answer, a map record read node
        // by node, and a manager held only across maps, who has no station here.
        const auto facts = onMap ? map.m_Facts.find(manager->m_ManagerID) : map.m_Facts.end();
        const bool known = facts != map.m_Facts.end();
        const QSDK::JSONNode record =
            onMap && !known ? map.m_Records.Get(manager->m_ManagerID) : QSDK::JSONNode();
        const std::string read = onMap && !known ? record.Get(STATION_INFO).Get(0).GetString() : std::string();
        // The view refers either to the bulk answer or to the local string above, so that string
        // must stay in scope while the station is used.
        const std::string_view station = known ? facts->second.m_Station : std::string_view(read);
        key.m_StandsNowhere = IsBlank(station);
        if (!key.m_StandsNowhere)
        {
            // The station is looked up on the current map, not on the manager's own. With no
            // current map, or an id it does not know, the manager counts as not liking the
            // station.
            const Station* own = current != nullptr ? current->GetStation(station) : nullptr;
            key.m_LikesOwnStation = own != nullptr && manager->LikesStation(*own) > 0;
        }
        // A manager who already has a post gets no sort station, so both sort-station fields stay
        // false for him.
        const Station* sortStation = key.m_StandsNowhere ? SortStation.Get() : nullptr;
        key.m_HasSortStation = sortStation != nullptr;
        key.m_LikesSortStation = sortStation != nullptr && manager->LikesStation(*sortStation) > 0;
        // A bulk line without a level falls back to the stats, which may cost a script call for
        // that manager.
        if (known)
            key.m_Level = facts->second.m_Level ? static_cast<int>(*facts->second.m_Level)
                                                : manager->GetManagerStats().Level;
        else
        {
            // A cross-map manager has no record here and takes the level from the stats, as does a
            // map record whose level node is missing.
            const QSDK::JSONNode level = onMap ? record.Get(LEVEL) : QSDK::JSONNode();
            key.m_Level = level != nullptr && level.IsValid() ? static_cast<int>(level.GetLong())
                                                              : manager->GetManagerStats().Level;
        }
        key.m_Title = manager->Title();
        key.m_FoldedTitle = FoldCase(key.m_Title);
    }
    return keys;
}

int MapsTuning::Manager::CompareKeys(const SortKey& a, const SortKey& b)
{
    // Ownership comes first and ignores the sort direction: owned managers lead, and two unowned
    // ones are equal.
    if (!a.m_Owned && !b.m_Owned)
        return 0;
    if (a.m_Owned != b.m_Owned)
        return a.m_Owned ? -1 : 1;

    int stationOrder = 0;
    // With SortForward set, free managers come before placed ones, and among the placed those who
    // do not like their station come before those who do. Example: a is placed and b is free, so
    // the order is 1 and a goes after b.
    if (b.m_StandsNowhere)
        stationOrder = a.m_StandsNowhere ? 0 : 1;
    else if (a.m_StandsNowhere)
        stationOrder = -1;
    else
        stationOrder = a.m_LikesOwnStation == b.m_LikesOwnStation ? 0 : (a.m_LikesOwnStation ? 1 : -1);
    // The direction turns only this criterion around; rarity, sort station, level and name below
    // keep their order either way.
    if (stationOrder != 0)
        return SortForward ? stationOrder : -stationOrder;

    const ManagerRarity* rarity = a.m_Manager != nullptr ? a.m_Manager->m_Rarity : nullptr;
    const ManagerRarity* otherRarity = b.m_Manager != nullptr ? b.m_Manager->m_Rarity : nullptr;
    // A manager whose rarity was not found skips this step and is compared by the later ones.
    if (rarity != nullptr && otherRarity != nullptr)
        if (int rarityOrder = rarity->CompareTo(*otherRarity); rarityOrder != 0)
            return rarityOrder;

    // Both stand nowhere here or both stand somewhere: the sort station counts for the free ones.
    if (a.m_HasSortStation && a.m_LikesSortStation != b.m_LikesSortStation)
        return a.m_LikesSortStation ? -1 : 1;

    // The higher level goes first: level 5 against level 3 returns -1.
    if (a.m_Level != b.m_Level)
        return a.m_Level > b.m_Level ? -1 : 1;

    // The last tie-break; it returns 0 only for identical titles, so two managers with the same
    // title and equal facts have no order of their own.
    return CompareNames(a.m_Title, a.m_FoldedTitle, b.m_Title, b.m_FoldedTitle);
}
